// Something loaded from a file by its path, and the file formats that give one.
#pragma once

#include <string>
#include <vector>

#include "engine/core/ref.h"

namespace Engine {

class AssetSource;
class Type;

class Asset : public Shared {
 public:
  using Family = Asset;

  // The file's name without folder and extension.
  std::string name;
};

class TextAsset final : public Asset {
 public:
  std::string text;
};

struct AssetFile {
  AssetSource& source;
  // With its extension.
  std::string path;
  std::string content;
};

// At namespace scope: `const AssetFormat kFormat(TypeOf<Sprite>(), {".svg", ".png"}, ReadSprite);`
// A format without extensions reads a folder, and is given no content.
struct AssetFormat {
  // Throws when the content is bad.
  using Reader = Ref<Asset> (*)(AssetFile file);

  AssetFormat(const Type& type, std::vector<std::string> extensions, Reader read);
  static const std::vector<AssetFormat>& All();

  const Type* type;
  std::vector<std::string> extensions;
  Reader read;
};

}  // namespace Engine
