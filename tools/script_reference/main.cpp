// Writes the reference of what scripts can see, from the member tables themselves: the host's globals, the types
// registered under a short name, and every type that their members take or give, each member with the file that
// describes it.
//
//   jadegate-script-reference [FILE]   to the file, or to standard output

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>

#include "app/script_types.h"
#include "engine/core/type.h"
#include "script/binder.h"
#include "script/lua_globals.h"
#include "script/lua_script.h"

using Engine::Method;
using Engine::Property;
using Engine::Type;
using Kind = Type::Kind;
using Register::LuaGlobals;

namespace {

// Both folders must end in a slash. Names are cut off right behind them and joined to them again
// without one, and a name left with a leading slash would count as an absolute path.
constexpr std::string_view kSourceFolder = JADEGATE_SOURCE_DIR;
constexpr std::string_view kBuildFolder = JADEGATE_BINARY_DIR;

// A source file as the project names it. A generated one stands for the schema it is generated from.
std::string FileName(std::string_view origin) {
  // Tested before the source folder, because a build folder may lie inside it and its files would
  // then pass for sources.
  if (origin.starts_with(kBuildFolder)) {
    const std::filesystem::path generated(origin.substr(kBuildFolder.size()));
    std::string stem = generated.stem().string();
    // Drops one underscore part after another until a schema fits: role_bag_types.cpp tries
    // role_bag_types.schema, role_bag.schema and role.schema, in the same subfolder of the
    // sources. When the last one is missing too, it throws.
    for (;; stem.erase(stem.rfind('_'))) {
      const std::filesystem::path schema = generated.parent_path() / (stem + ".schema");
      if (std::filesystem::exists(std::filesystem::path(kSourceFolder) / schema)) return schema.generic_string();
      if (stem.find('_') == std::string::npos) break;
    }
    throw std::runtime_error("no schema makes " + generated.string());
  }
  if (origin.starts_with(kSourceFolder)) return std::string(origin.substr(kSourceFolder.size()));
  // An object out of the shared compiler cache names the file where another checkout compiled it: the same file is
  // the longest end of that path found here.
  for (size_t slash = origin.find('/'); slash != std::string_view::npos; slash = origin.find('/', slash + 1)) {
    // Goes from the left, so the first hit is the longest end: "/other/tree/src/a.cpp" tries
    // "other/tree/src/a.cpp", then "tree/src/a.cpp", then "src/a.cpp".
    const std::string here = std::string(kSourceFolder) + std::string(origin.substr(slash + 1));
    // The call ends at once, as `here` begins with the source folder. Going through FileName again
    // lets a generated file found this way become its schema.
    if (std::filesystem::is_regular_file(here)) return FileName(here);
  }
  // A file that belongs to neither folder keeps the path it came with.
  return std::string(origin);
}

// The file that defines the host's own globals, which must name each of them.
std::string HostGlobalsFile(std::string_view name) {
  constexpr const char* kFile = "src/script/lua_globals.cpp";
  std::ifstream file(std::string(kSourceFolder) + kFile);
  const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  // The doubled brace stands for a single one, so the global "print" is looked for as {"print",
  // with its comma. A file that cannot be read gives an empty text and ends in the same error.
  if (text.find(fmt::format("{{\"{}\",", name)) == std::string::npos) {
    throw std::runtime_error(fmt::format("{} no longer defines the global {}", kFile, name));
  }
  return kFile;
}

// The words in lines of the project's width.
std::string Wrapped(std::string_view paragraph) {
  constexpr size_t kWidth = 118;
  std::string text, line;
  for (size_t start = 0; start < paragraph.size();) {
    // After the last word there is no space to find; the end is then the paragraph's own, and the
    // start behind it ends the loop.
    const size_t end = std::min(paragraph.find(' ', start), paragraph.size());
    const std::string_view word = paragraph.substr(start, end - start);
    // The 1 is the space between. A line of 110 still takes a word of 7, which makes 118, while a
    // word of 8 begins the next line. A word wider than a line is left whole.
    if (!line.empty() && line.size() + 1 + word.size() > kWidth) text += std::exchange(line, {}) + "\n";
    line += (line.empty() ? "" : " ") + std::string(word);
    start = end + 1;
  }
  return text + line + "\n";
}

// Gathers the types that scripts can name, then follows their members to every further type and
// writes a section for each that has members. Whatever reaches the page is sorted by its text: the
// containers ordered by `Type*` serve only for look-ups, since addresses may differ from run to
// run and would shuffle the page.
class Reference {
 public:
  // The registered types, and the described ones that are globals under their short name without being registered.
  Reference() : _globals(LuaGlobals::Iterator()) {
    for (const Type* type : Type::AllDescribed()) {
      const std::string name = type->ShortName();
      // Asking the script for the global makes sure that the short name really leads to this type,
      // and not to nothing or to something else.
      if (!_globals.contains(name) && LuaAdapter::LuaScript::Globals(name) == Engine::Value(type)) {
        _globals.emplace(name, type);
      }
    }
    // A type with several global names keeps the first in alphabetical order, because emplace does
    // not replace an entry.
    for (const auto& [name, type] : _globals) _globalNames.emplace(type, name);
  }

  std::string Write() {
    std::string text = kPreface;
    WriteGlobals(text);
    std::set<const Type*> written;
    std::vector<const Type*> waiting;
    for (const auto& [name, type] : _globals) waiting.push_back(type);
    std::map<std::string, std::string> sections;
    while (!waiting.empty()) {
      const Type* type = waiting.back();
      waiting.pop_back();
      // Types mention each other in circles, so without this test the walk would never end.
      if (!written.insert(type).second) continue;
      // Followed even when the type gets no section: a list has none, but leads to its element.
      for (const Type* reached : Reached(*type)) waiting.push_back(reached);
      if (HasMembers(*type)) sections[NameOf(*type)] = Section(*type);
    }
    for (const auto& [name, section] : sections) text += section;
    return text;
  }

 private:
  static constexpr const char* kPreface =
      "# What scripts can see\n"
      "\n"
      "Written by the program jadegate-script-reference from the member tables of the host; `./check reference`\n"
      "writes it anew, and `./check` fails while it differs from them. First the globals, then every type that\n"
      "scripts reach, by the global name it has or by its name in the host: those registered under a short name,\n"
      "and those that their members take or give. Each member is named with the file whose description adds it.\n"
      "\n"
      "An instance member is reached as `object.name` or `object:name(...)`, a static one as `Type.name`. An\n"
      "extension of a namespace marked so is also a method of the objects its first parameter takes.\n";

  void WriteGlobals(std::string& text) const {
    text += "\n## Globals\n\n| global | what it is | described in |\n|---|---|---|\n";
    std::map<std::string, std::string> rows;
    for (const LuaGlobals::Function& function : LuaGlobals::HostFunctions()) {
      // Functions and types share one map, so that the table is in order of name across both.
      rows[function.name] =
          fmt::format("| `{}` | {} | {} |\n", function.name, function.summary, HostGlobalsFile(function.name));
    }
    for (const auto& [name, type] : _globals) {
      // A row has room for two origins. A type with three says "3 files, named below", and its
      // section lists them.
      const size_t files = type->Origins().size();
      const std::string origins = files > 2 ? fmt::format("{} files, named below", files) : Origins(*type);
      rows[name] = fmt::format("| `{}` | {} | {} |\n", name, WhatItIs(*type), origins);
    }
    for (const auto& [name, row] : rows) text += row;
  }

  // The types whose members scripts may reach through this one.
  static std::vector<const Type*> Reached(const Type& type) {
    std::vector<const Type*> reached;
    const auto add = [&reached](const Type* part) {
      // A missing base, key or result is null and is left out here, so the callers need not test
      // for it.
      if (part) reached.push_back(part);
    };
    // A list, a map or an optional value has no members of its own.
    if (type.Element()) {
      add(type.Element());
      add(type.Key());
      return reached;
    }
    // Only a type's own members are walked and written; inherited ones are in the section of the
    // base, which is why the base has to be reached too.
    add(type.Base());
    for (const Property& property : type.Own().properties) add(property.type);
    for (const Method& method : type.Own().methods) {
      add(method.result);
      for (const Type* parameter : method.parameters) add(parameter);
    }
    return reached;
  }

  static bool HasMembers(const Type& type) {
    if (type.Element()) return false;
    const Type::Members& own = type.Own();
    // A base is enough for a section, even without members of its own: the section then tells
    // whose members the type has.
    return own.base || !own.properties.empty() || !own.methods.empty() || !own.enumerators.empty();
  }

  std::string WhatItIs(const Type& type) const {
    switch (type.GetKind()) {
      case Kind::Namespace:
        return LuaAdapter::Binder::IsExtensionClass(type) ? "namespace, with extensions" : "namespace";
      case Kind::Enum: return "enumeration";
      case Kind::List: return "list of " + NameOf(*type.Element());
      default: return "type";
    }
  }

  static std::string Origins(const Type& type) {
    // A set, because several origins can end in one name, as when two generated files come from
    // the same schema.
    std::set<std::string> files;
    for (const std::string_view origin : type.Origins()) files.insert(FileName(origin));
    if (type.Element() && !type.Element()->Origins().empty()) files.insert(Origins(*type.Element()));
    return fmt::format("{}", fmt::join(files, ", "));
  }

  // As scripts know it: by its global name, or its name in the host.
  std::string NameOf(const Type& type) const {
    // The global name goes before all others, so that signatures use the word a script would
    // write.
    if (const auto global = _globalNames.find(&type); global != _globalNames.end()) return global->second;
    if (&type == &Engine::TypeOf<Engine::Bytes>()) return "bytes";
    if (&type == &Engine::TypeOf<Engine::Tracked>()) return "object";
    switch (type.GetKind()) {
      case Kind::Any: return "any";
      case Kind::Bool: return "boolean";
      case Kind::Integer: return "integer";
      case Kind::Real: return "number";
      case Kind::Text: return "string";
      case Kind::Function: return "function";
      case Kind::TypeObject: return "type";
      case Kind::Rest: return "...";
      case Kind::Optional: return NameOf(*type.Element()) + " or nil";
      case Kind::List: return NameOf(*type.Element()) + "[]";
      // The outer braces are doubled to be printed: a map from text to lists of integers reads
      // {string: integer[]}.
      case Kind::Map: return fmt::format("{{{}: {}}}", NameOf(*type.Key()), NameOf(*type.Element()));
      default: return type.Name();
    }
  }

  std::string Parameters(const Method& method) const {
    std::vector<std::string> names;
    // The first parameter of an instance method is the object before the colon, so it is left out.
    // An extension keeps it, since it can be called as `Type.name` with the object as an argument.
    const size_t first = method.form == Method::Form::Instance ? 1 : 0;
    for (size_t i = first; i < method.parameters.size(); ++i) names.push_back(NameOf(*method.parameters[i]));
    std::string signature = fmt::format("({})", fmt::join(names, ", "));
    if (method.result) signature += " → " + NameOf(*method.result);
    return signature;
  }

  static const char* FormOf(const Method& method) {
    switch (method.form) {
      // There is no default, so that a compiler can warn when a new form is added; the return
      // below the switch is for the language only.
      case Method::Form::Instance: return "method";
      case Method::Form::Static: return "static function";
      case Method::Form::Extension: return "extension";
    }
    return "";
  }

  static const char* FormOf(const Property& property) {
    // Being static is tested first, so a static property is called that even if it is also stored.
    // In all three cases a missing setter means read-only.
    if (property.isStatic) return property.setter ? "static property" : "static, read-only";
    if (property.stored) return property.setter ? "field" : "field, read-only";
    return property.setter ? "property" : "property, read-only";
  }

  std::string Section(const Type& type) const {
    const std::string kind = WhatItIs(type);
    // "enumeration" gets "An", while "list of ..." and "namespace" get "A". Taking the first
    // letter is possible because WhatItIs returns some word for every kind.
    std::string about =
        fmt::format("{} {}", std::string_view("aeiou").find(kind.front()) == std::string_view::npos ? "A" : "An", kind);
    if (type.Base()) about += fmt::format(", with the members of {}", NameOf(*type.Base()));
    about += fmt::format("; described in {}.", Origins(type));
    std::string text = fmt::format("\n## {}\n\n", NameOf(type)) + Wrapped(about);

    const Type::Members& own = type.Own();
    // By name, and overloads by their form and signature.
    std::multimap<std::string, std::string> rows;
    for (const Property& property : own.properties) {
      rows.emplace(property.name, fmt::format("| `{}` | {} | `{}` | {} |\n", property.name, FormOf(property),
                                              NameOf(*property.type), FileName(property.origin)));
    }
    for (const Method& method : own.methods) {
      rows.emplace(method.name, fmt::format("| `{}` | {} | `{}` | {} |\n", method.name, FormOf(method),
                                            Parameters(method), FileName(method.origin)));
    }
    if (!rows.empty()) {
      text += "\n| member | form | type | described in |\n|---|---|---|---|\n";
      // A multimap orders by name only and leaves overloads as they were inserted. Sorting the
      // pairs compares the rows too, so the page does not depend on the order of registration.
      std::vector<std::pair<std::string, std::string>> sorted(rows.begin(), rows.end());
      std::ranges::sort(sorted);
      for (const auto& [name, row] : sorted) text += row;
    }
    if (const std::string extensions = ExtensionsOf(type); !extensions.empty()) {
      text += "\n" + Wrapped("Also its methods, from extensions: " + extensions + ".");
    }
    if (!own.enumerators.empty()) {
      text += "\n| member | number |\n|---|---|\n";
      for (const auto& [name, number] : own.enumerators) text += fmt::format("| `{}` | {} |\n", name, number);
    }
    return text;
  }

  // Those whose first parameter takes the type, as `Namespace.Name`.
  std::string ExtensionsOf(const Type& type) const {
    // A set, since overloads of one extension would otherwise be named once each.
    std::set<std::string> names;
    for (const auto& [global, extensions] : _globals) {
      if (extensions->GetKind() != Kind::Namespace || !LuaAdapter::Binder::IsExtensionClass(*extensions)) continue;
      for (const Method& method : extensions->Own().methods) {
        // The test for parameters has to come before front(), which needs at least one.
        if (method.form != Method::Form::Extension || method.parameters.empty()) continue;
        // IsA also accepts a type derived from the parameter's, so an extension of a base is
        // listed with each type below it.
        if (type.IsA(*method.parameters.front())) names.insert(global + "." + method.name);
      }
    }
    std::vector<std::string> quoted;
    for (const std::string& name : names) quoted.push_back("`" + name + "`");
    return fmt::format("{}", fmt::join(quoted, ", "));
  }

  // By global name, which gives the table its order. Filled in the constructor and only read
  // afterwards.
  std::map<std::string, const Type*> _globals;
  // The way back, from a type to the name that scripts use for it; a type without an entry goes by
  // its name in the host.
  std::map<const Type*, std::string> _globalNames;
};

}  // namespace

int main(int argc, char** argv) {
  // At most one argument is taken, and one that begins with a dash is no file name: "--help"
  // prints the usage as well, with exit code 2.
  if (argc > 2 || (argc == 2 && std::string_view(argv[1]).starts_with('-'))) {
    std::cerr << "Writes what scripts can see, from the host's member tables: jadegate-script-reference [FILE]\n";
    return 2;
  }
  try {
    // Has to come before Reference, whose constructor already reads the script's globals.
    PlugScriptHost();
    // The text is complete before the file is opened, so an error on the way leaves an earlier
    // reference as it was.
    const std::string text = Reference().Write();
    if (argc == 1) {
      std::cout << text;
    } else {
      // Binary mode keeps the line ends as "\n" on platforms that would translate them.
      std::ofstream(argv[1], std::ios::binary) << text;
    }
  } catch (const std::exception& error) {
    std::cerr << "jadegate-script-reference: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
