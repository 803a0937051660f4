/*
 * Turns the XML of a template into a detached tree of nodes and components. `Template` hands its
 * parsed document to a `Builder`, which walks the elements recursively and expands "$name" in the
 * `Scope` of the file being read. A widget is laid on the node that uses it before that element's
 * own attributes and children, so the user of a widget has the last word. Values that refer to
 * nodes are queued and set once the whole tree stands.
 */
#include "engine/assets/template.h"

#include <fmt/format.h>

#include <algorithm>
#include <set>

#include "engine/assets/resources.h"
#include "engine/assets/template_document.h"
#include "engine/assets/template_values.h"
#include "engine/core/describe.h"
#include "engine/draw/graphic.h"

namespace Engine {
namespace {

using Parameters = TemplateDocument::Parameters;

// Also what ends a widget that uses itself.
constexpr int kDeepestNesting = 64;
constexpr unsigned kMostRepeats = 1000;

// The named colours and sizes that every template may use.
const Parameters& Theme() {
  // Read at the first use and then kept. Without a theme.xml the theme is empty. Its values are
  // taken as written, so a "$" within one is not expanded.
  static const Parameters& theme = *new Parameters([] {
    const auto text = Resources().ReadFile("theme.xml");
    return text ? TemplateDocument("theme.xml", *text).Defaults() : Parameters();
  }());
  return theme;
}

// One use of one file.
struct Scope {
  // "$name" is the value of that parameter, or of that entry of the theme. A path may be made of them: "$a/$b".
  std::string Expand(pugi::xml_node element, std::string_view text) const {
    // Only text that begins with "$" is expanded: "icons/$a" stays as it is, while "$a/b" with a =
    // "ui" becomes "ui/b".
    if (text.size() < 2 || !text.starts_with('$')) return std::string(text);
    if (const size_t slash = text.find('/'); slash != std::string_view::npos) {
      return Expand(element, text.substr(0, slash)) + '/' + Expand(element, text.substr(slash + 1));
    }
    // The file's own parameters come first, so a parameter hides a theme entry of the same name.
    for (const Parameters* names : {&parameters, &Theme()}) {
      if (const auto found = names->find(text.substr(1)); found != names->end()) return found->second;
    }
    document.Fail(element, fmt::format("unknown parameter {}", text));
  }

  // Only a reference, so the document must outlive the scope.
  const TemplateDocument& document;
  Parameters parameters;
};

Scope OpenScope(const TemplateDocument& document) {
  Scope scope{document, {}};
  // Defaults are expanded in the order of their names, each seeing those before it: with a = "4",
  // a default of "$a" for b gives "4". The value is computed before its own entry exists, so "$a"
  // as the default of a means the theme's a.
  for (const auto& [name, text] : document.Defaults()) scope.parameters[name] = scope.Expand(document.Root(), text);
  return scope;
}

// Errors from a step know neither file nor line. This rethrows them as a `TemplateError` that has
// both, and the name of what was being set.
void Attempt(const TemplateDocument& document, pugi::xml_node element, std::string_view name, const Action& step) {
  try {
    step();
  } catch (const std::exception& error) {
    document.Fail(element, fmt::format("{}: {}", name, error.what()));
  }
}

// These are handled by the builder itself and never passed to a widget, so a widget parameter with
// such a name keeps its default.
bool IsNodeAttribute(std::string_view name) {
  return name == "name" || name == "use" || name == "repeat" ||
         std::ranges::count(TemplateValues::kNodeAttributes, name) != 0;
}

class Builder {
 public:
  explicit Builder(AssetSource& source) : _source(source) {}

  void Build(const TemplateDocument& document, Node& root) {
    const pugi::xml_node element = document.Root();
    const std::string_view kind = element.name();
    if (kind != "node" && kind != "scene") document.Fail(element, fmt::format("<{}> is not <node> or <scene>", kind));
    root.SetName(element.attribute("name").value());
    Fill(root, OpenScope(document), element, 0);
    // Last, because a link may point to a node that comes later in the file. The documents that
    // the links refer to are still alive here.
    for (const Action& link : _links) link();
  }

 private:
  void Fill(Node& node, const Scope& scope, pugi::xml_node element, int depth) {
    if (depth > kDeepestNesting) scope.document.Fail(element, "nested too deeply");
    // First, so that what follows overrides the widget. A widget that uses itself comes back here
    // with a greater depth until the limit stops it.
    UseWidget(node, scope, element, depth);
    for (const std::string_view name : TemplateValues::kNodeAttributes) {
      // `data()` serves as a C string only because the names are views of whole literals.
      const pugi::xml_attribute attribute = element.attribute(name.data());
      if (!attribute) continue;
      const std::string text = scope.Expand(element, attribute.value());
      Attempt(scope.document, element, name, [&] { TemplateValues::ApplyToNode(node, name, text); });
    }

    // An element that names what the widget brought changes it instead of adding another.
    std::set<uint64_t> brought;
    // Taken before this element adds anything. Two sibling elements with one new name therefore
    // make two nodes, instead of the second changing the first.
    for (const Handle<Node> child : node.ChildrenView()) brought.insert(child.Id());
    for (const Handle<Component> component : node.ComponentsView()) brought.insert(component.Id());
    for (const pugi::xml_node child : element.children()) {
      const std::string_view kind = child.name();
      if (kind == "node") {
        AddChild(node, scope, child, brought, depth + 1);
      } else if (kind != "param") {
        AddComponent(node, scope, child, brought);
      }
    }
  }

  void UseWidget(Node& node, const Scope& scope, pugi::xml_node element, int depth) {
    const std::string path = scope.Expand(element, element.attribute("use").value());
    // Without a widget there are no parameters, so an attribute that is not a node attribute is
    // refused below.
    Scope widget = path.empty() ? Scope{scope.document, {}} : OpenScope(Widget(path, scope, element));
    for (const pugi::xml_attribute attribute : element.attributes()) {
      if (IsNodeAttribute(attribute.name())) continue;
      const auto parameter = widget.parameters.find(attribute.name());
      if (parameter == widget.parameters.end()) {
        scope.document.Fail(element, fmt::format("unknown attribute {}", attribute.name()));
      }
      // The value is expanded in the user's scope, not the widget's. Defaults are already expanded
      // by now: if b defaults to "$a" and a to "4", passing a = "8" leaves b at "4".
      parameter->second = scope.Expand(element, attribute.value());
    }
    // The widget's root element fills this same node and adds no level to the tree. Its "name" is
    // not applied.
    if (!path.empty()) Fill(node, widget, widget.document.Root(), depth + 1);
  }

  const TemplateDocument& Widget(const std::string& path, const Scope& scope, pugi::xml_node element) {
    if (const auto known = _widgets.find(path); known != _widgets.end()) return known->second;
    const std::string file = path + ".xml";
    std::optional<std::string> text = _source.ReadFile(file);
    // The template's own source goes first, so its widget takes the place of a shipped one with
    // the same path.
    if (!text) text = Resources().ReadFile(file);
    if (!text) scope.document.Fail(element, "unknown widget " + path);
    return _widgets.try_emplace(path, file, std::move(*text)).first->second;
  }

  void AddChild(Node& parent, const Scope& scope, pugi::xml_node element, const std::set<uint64_t>& brought,
                int depth) {
    const unsigned count = element.attribute("repeat").as_uint(1);
    if (count > kMostRepeats) scope.document.Fail(element, "repeat is too large");
    for (unsigned i = 0; i < count; ++i) {
      std::string name = scope.Expand(element, element.attribute("name").value());
      // With repeat = 3, "slot{}" gives slot0, slot1 and slot2.
      if (const size_t at = name.find("{}"); at != std::string::npos) name.replace(at, 2, std::to_string(i));
      Handle<Node> child = name.empty() ? nullptr : parent.Find(name);
      const bool isPath = name.find('/') != std::string::npos;
      // A path such as "panel/title" can only change a node that is already there, whereas a plain
      // name may create one.
      if (isPath && !child) scope.document.Fail(element, "unknown node " + name);
      if (!isPath && !brought.contains(child.Id())) child = Node::Create(name, &parent);
      Fill(*child, scope, element, depth);
    }
  }

  void AddComponent(Node& node, const Scope& scope, pugi::xml_node element, const std::set<uint64_t>& brought) {
    const TemplateDocument& document = scope.document;
    const Type* type = FindType(element.name());
    if (!type) document.Fail(element, fmt::format("unknown component {}", element.name()));
    Handle<Component> component = node.GetComponent(*type);
    if (!brought.contains(component.Id())) {
      Attempt(document, element, element.name(), [&] { component = node.AddComponent(*type); });
    }

    for (const pugi::xml_attribute attribute : element.attributes()) {
      const Property* property = type->FindProperty(attribute.name());
      if (!property) document.Fail(element, fmt::format("{} has no property {}", element.name(), attribute.name()));
      // The text is expanded now and copied, since the scope is gone when a link runs. The
      // document is held by reference and must live until then.
      const Action assign = [this, &document, element, component, property,
                             text = scope.Expand(element, attribute.value())] {
        Attempt(document, element, property->name, [&] {
          try {
            // Caught within `Attempt`, which would otherwise turn a missing asset into a failure
            // of the whole template.
            property->Set(ToValue(component),
                          TemplateValues::Parse(text, *property->type, *component->GetNode(), _source));
          } catch (const TemplateValues::MissingAsset& missing) {
            document.Warn(element, fmt::format("{}: {}", property->name, missing.what()));
            // What would have shown it draws nothing, rather than a blank in its place.
            if (const Handle<Graphic> graphic = component.As<Graphic>()) graphic->SetEnabled(false);
          }
        });
      };
      if (TemplateValues::RefersToNodes(*property->type)) {
        _links.push_back(assign);
      } else {
        assign();
      }
    }
  }

  // An element's name cannot hold a namespace.
  static const Type* FindType(std::string_view name) {
    const auto isComponent = [](const Type* type) { return type && type->GetKind() == Type::Kind::Tracked; };
    // An exact name wins. Otherwise the first described type with that short name is taken.
    if (isComponent(Type::Find(name))) return Type::Find(name);
    for (const Type* type : Type::AllDescribed()) {
      if (isComponent(type) && type->ShortName() == name) return type;
    }
    return nullptr;
  }

  AssetSource& _source;
  // Scopes and links refer to these documents. A `std::map` does not move its elements when others
  // are added.
  std::map<std::string, TemplateDocument> _widgets;
  std::vector<Action> _links;
};

const AssetFormat kFormat(TypeOf<Template>(), {".xml"},
                          [](AssetFile file) -> Ref<Asset> { return MakeRef<Template>(file); });

}  // namespace

Template::Template(const AssetFile& file) : _root(Node::CreateDetached("")) {
  try {
    Builder(file.source).Build(TemplateDocument(file.path, file.content), *_root);
  } catch (const std::exception&) {
    // The destructor does not run when a constructor throws, so the half-built tree has to be
    // ended here.
    _root->DestroyNow();
    throw;
  }
  // An unnamed root is called after its file: "ui/menu.xml" gives "menu".
  if (_root->Name().empty()) _root->SetName(std::filesystem::path(file.path).stem());
}

Template::~Template() {
  if (_root) _root->DestroyNow();
}

DESCRIBE(Template) { type.Property("root", &Template::Root).Method("Instantiate", &Template::Instantiate); }

}  // namespace Engine
