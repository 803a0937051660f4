/*
 * Parses a template's XML and keeps the text beside it, so that the offset of an element or a
 * parse error can be turned into "path:line" for exceptions and warnings.
 */
#include "engine/assets/template_document.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/assets/template.h"
#include "engine/core/log.h"

namespace Engine {

TemplateDocument::TemplateDocument(std::string path, std::string text)
    : _path(std::move(path)), _text(std::move(text)) {
  // pugixml parses a copy, so `_text` stays intact for counting lines. As the input is UTF-8,
  // nothing is converted and the offsets fit it.
  const auto result = _xml.load_buffer(_text.data(), _text.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!result) FailAt(result.offset, result.description());
}

TemplateDocument::Parameters TemplateDocument::Defaults() const {
  Parameters defaults;
  for (const pugi::xml_node parameter : Root().children("param")) {
    defaults[parameter.attribute("name").value()] = parameter.attribute("default").value();
  }
  return defaults;
}

void TemplateDocument::Warn(pugi::xml_node where, std::string_view what) const {
  LogWarning(fmt::format("{}: {}", Place(where.offset_debug()), what));
}

void TemplateDocument::FailAt(ptrdiff_t offset, std::string_view what) const {
  throw TemplateError(fmt::format("{}: {}", Place(offset), what));
}

std::string TemplateDocument::Place(ptrdiff_t offset) const {
  const auto end = _text.begin() + std::clamp<ptrdiff_t>(offset, 0, std::ssize(_text));
  return fmt::format("{}:{}", _path, 1 + std::count(_text.begin(), end, '\n'));
}

}  // namespace Engine
