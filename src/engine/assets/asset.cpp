/*
 * Keeps the list of formats that `AssetSource` searches, and adds the one that reads texts. A
 * format enters the list when its `AssetFormat` is constructed.
 */
#include "engine/assets/asset.h"

#include "engine/core/describe.h"

namespace Engine {
namespace {

std::vector<AssetFormat>& Formats() {
  // Made on first use, so that formats at namespace scope can register whatever the order in which
  // files are initialized.
  static auto& formats = *new std::vector<AssetFormat>;
  return formats;
}

Ref<Asset> ReadText(AssetFile file) {
  auto asset = MakeRef<TextAsset>();
  asset->text = std::move(file.content);
  return asset;
}

const AssetFormat kTextFormat(TypeOf<TextAsset>(), {".txt", ".json", ".lua", ".bytes"}, ReadText);

}  // namespace

AssetFormat::AssetFormat(const Type& type, std::vector<std::string> extensions, Reader read)
    : type(&type), extensions(std::move(extensions)), read(read) {
  Formats().push_back(*this);
}

const std::vector<AssetFormat>& AssetFormat::All() { return Formats(); }

DESCRIBE(Asset) { type.Property("name", &Asset::name); }

DESCRIBE(TextAsset) {
  type.Property("text", [](TextAsset& self) { return self.text; });
  type.Property("bytes", [](TextAsset& self) { return Bytes(self.text.begin(), self.text.end()); });
}

}  // namespace Engine
