// One parsed template file, able to say where in it something is wrong.
#pragma once

#include <pugixml.hpp>

#include <map>
#include <string>

namespace Engine {

class TemplateDocument {
 public:
  using Parameters = std::map<std::string, std::string, std::less<>>;

  // Throws `TemplateError` for what is not XML.
  TemplateDocument(std::string path, std::string text);

  pugi::xml_node Root() const { return _xml.document_element(); }
  // The root's <param name default> elements.
  Parameters Defaults() const;
  // Throws `TemplateError`.
  [[noreturn]] void Fail(pugi::xml_node where, std::string_view what) const { FailAt(where.offset_debug(), what); }
  // Logs a warning that names the file and the line.
  void Warn(pugi::xml_node where, std::string_view what) const;

 private:
  [[noreturn]] void FailAt(ptrdiff_t offset, std::string_view what) const;
  std::string Place(ptrdiff_t offset) const;

  std::string _path;
  std::string _text;
  pugi::xml_document _xml;
};

}  // namespace Engine
