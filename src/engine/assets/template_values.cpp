/*
 * Gives the text of template attributes its meaning, either by applying it to a node's layout or
 * by parsing it into a `Value` of a property's type. Both ways share the small readers for
 * numbers, points and flags, which throw through `Refuse` with the offending text. `Parse` calls
 * itself for the elements of lists and optionals. Assets are looked up in the given source and
 * then among the shipped ones, and objects by their path from the node.
 */
#include "engine/assets/template_values.h"

#include <fmt/format.h>

#include <charconv>

#include "engine/assets/resources.h"
#include "engine/core/color.h"

namespace Engine::TemplateValues {
namespace {

// Corners as fractions of the parent, with y = 1 at the top. Where `min` and `max` are equal the
// node is pinned, and where they differ it stretches.
struct AnchorPreset {
  std::string_view name;
  Vec2 min, max;
};

constexpr AnchorPreset kAnchorPresets[] = {
    {"top-left", {0, 1}, {0, 1}},     {"top", {0.5f, 1}, {0.5f, 1}},          {"top-right", {1, 1}, {1, 1}},
    {"left", {0, 0.5f}, {0, 0.5f}},   {"center", {0.5f, 0.5f}, {0.5f, 0.5f}}, {"right", {1, 0.5f}, {1, 0.5f}},
    {"bottom-left", {0, 0}, {0, 0}},  {"bottom", {0.5f, 0}, {0.5f, 0}},       {"bottom-right", {1, 0}, {1, 0}},
    {"fill", {0, 0}, {1, 1}},         {"fill-top", {0, 1}, {1, 1}},           {"fill-bottom", {0, 0}, {1, 0}},
    {"fill-left", {0, 0}, {0, 1}},    {"fill-right", {1, 0}, {1, 1}},         {"fill-x", {0, 0.5f}, {1, 0.5f}},
    {"fill-y", {0.5f, 0}, {0.5f, 1}},
};

[[noreturn]] void Refuse(std::string_view text, std::string_view expected) {
  throw std::invalid_argument(fmt::format("\"{}\" is not {}", text, expected));
}

// Empty pieces and leading spaces are dropped: "1, 2,,3" split at commas gives "1", "2" and "3".
// The pieces are views into `text`.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  while (!text.empty()) {
    std::string_view piece = text.substr(0, text.find(separator));
    // The last piece has no separator after it, and removing more than is left would be undefined.
    text.remove_prefix(std::min(piece.size() + 1, text.size()));
    piece.remove_prefix(std::min(piece.find_first_not_of(' '), piece.size()));
    if (!piece.empty()) pieces.push_back(piece);
  }
  return pieces;
}

template <class T>
T Number(std::string_view text) {
  T number{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // The whole text must be used up, so "12px" is refused. `from_chars` also reads "inf" and "nan",
  // hence the check for finite numbers.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(number)) Refuse(text, "a number");
  return number;
}

// One number stands for all of them.
std::vector<float> Numbers(std::string_view text, size_t count) {
  std::vector<float> numbers;
  for (const std::string_view piece : Split(text, ' ')) numbers.push_back(Number<float>(piece));
  // An inset of "8" becomes 8 on all four sides.
  if (numbers.size() == 1) numbers.resize(count, numbers.front());
  if (numbers.size() != count) Refuse(text, fmt::format("{} numbers", count));
  return numbers;
}

Vec2 Point(std::string_view text) {
  const auto numbers = Numbers(text, 2);
  return {numbers[0], numbers[1]};
}

bool Flag(std::string_view text) {
  if (text != "true" && text != "false") Refuse(text, "true or false");
  return text == "true";
}

void Anchor(Node& node, Vec2 min, Vec2 max) {
  node.SetAnchors(min, max);
  // Along a stretched axis the size is relative to the anchors, so 0 fills them exactly. A pinned
  // axis keeps its size: "fill-top" resets the width and leaves the height.
  node.SetSizeDelta({min.x == max.x ? node.SizeDelta().x : 0, min.y == max.y ? node.SizeDelta().y : 0});
}

void ApplyAnchor(Node& node, std::string_view text) {
  for (const AnchorPreset& preset : kAnchorPresets) {
    if (preset.name != text) continue;
    // The pivot goes to the middle of the anchors, (0.5, 1) for "fill-top". Anchors given as
    // numbers leave the pivot alone.
    node.SetPivot((preset.min + preset.max) / 2.0f);
    return Anchor(node, preset.min, preset.max);
  }
  // Anything but four parts is read as one point for both corners, so a misspelt preset ends as
  // "not a number".
  if (Split(text, ' ').size() != 4) return Anchor(node, Point(text), Point(text));
  const auto corners = Numbers(text, 4);
  Anchor(node, {corners[0], corners[1]}, {corners[2], corners[3]});
}

// Left, top, right and bottom, on the axes along which the node stretches.
void ApplyInset(Node& node, std::string_view text) {
  const auto sides = Numbers(text, 4);
  // The text starts at the left and goes over the top, but y grows upwards, so the low corner is
  // left and bottom.
  const Vec2 low{sides[0], sides[3]};
  const Vec2 high{sides[2], sides[1]};
  Vec2 size = node.SizeDelta();
  Vec2 position = node.AnchoredPosition();
  for (const int axis : {0, 1}) {
    if (node.AnchorMin()[axis] == node.AnchorMax()[axis]) continue;
    // "10 20 30 40" on a node that fills its parent, with its pivot at 0.5, gives a size of (-40,
    // -60) and a position of (-10, 10).
    size[axis] = -low[axis] - high[axis];
    position[axis] = low[axis] + size[axis] * node.Pivot()[axis];
  }
  node.SetSizeDelta(size);
  node.SetAnchoredPosition(position);
}

Value ParseStruct(std::string_view text, const Type& type) {
  if (&type == &TypeOf<Color>()) {
    const auto color = Color::Parse(text);
    if (!color) Refuse(text, "a colour");
    return ToValue(*color);
  }
  auto fields = type.Properties();
  // One number for each stored property, in the order of `Properties()`. Those that are not stored
  // take no number.
  std::erase_if(fields, [](const Property* property) { return !property->stored; });
  const auto numbers = Numbers(text, fields.size());
  Value value = type.Create();
  for (size_t i = 0; i < fields.size(); ++i) fields[i]->Set(value, ToValue(numbers[i]));
  return value;
}

Value LoadAsset(std::string_view path, const Type& type, AssetSource& source) {
  Ref<Asset> asset = source.Load(path, type);
  if (!asset) asset = Resources().Load(path, type);
  if (!asset) throw MissingAsset(fmt::format("no {} at \"{}\"", type.Name(), path));
  return ToValue(asset);
}

Value FindObject(std::string_view path, const Type& type, const Node& from) {
  const Handle<Node> node = from.At(path);
  // A property of type `Node` takes the node itself, any other the component of its type on that
  // node.
  if (&type == &TypeOf<Node>()) return ToValue(node);
  const Handle<Component> component = node->GetComponent(type);
  if (!component) Refuse(path, "a node with a " + type.Name());
  return ToValue(component);
}

}  // namespace

// A name that matches no line does nothing, so an addition to `kNodeAttributes` needs its line
// here too.
void ApplyToNode(Node& node, std::string_view attribute, std::string_view text) {
  if (attribute == "tag") node.SetTag(std::string(text));
  if (attribute == "active") node.SetActive(Flag(text));
  if (attribute == "anchor") ApplyAnchor(node, text);
  if (attribute == "pivot") node.SetPivot(Point(text));
  if (attribute == "size") node.SetSizeDelta(Point(text));
  if (attribute == "pos") node.SetAnchoredPosition(Point(text));
  if (attribute == "inset") ApplyInset(node, text);
  if (attribute == "scale") node.SetLocalScale({Point(text), 1});
  if (attribute == "rotation") node.SetRotation(Number<float>(text));
}

Value Parse(std::string_view text, const Type& type, const Node& node, AssetSource& source) {
  switch (type.GetKind()) {
    case Type::Kind::Bool: return Value(Flag(text));
    case Type::Kind::Integer: return Value(Number<int64_t>(text));
    case Type::Kind::Real: return Value(Number<double>(text));
    case Type::Kind::Struct: return ParseStruct(text, type);
    case Type::Kind::Shared: return text.empty() ? Value() : LoadAsset(text, type, source);
    case Type::Kind::Tracked: return text.empty() ? Value() : FindObject(text, type, node);
    case Type::Kind::Optional: return text.empty() ? Value() : Parse(text, *type.Element(), node, source);
    case Type::Kind::List: {
      Value::List list;
      // Commas part the elements and spaces the numbers within one: "0 1, 2 3" is a list of two
      // points. Empty text is an empty list.
      for (const auto piece : Split(text, ',')) list.push_back(Parse(piece, *type.Element(), node, source));
      return Value(std::move(list));
    }
    // Other kinds get the plain text. An enum, for one, can be read from its name by `Convert`.
    default: return ToValue(text);
  }
}

bool RefersToNodes(const Type& type) {
  // Looks into elements, so a list or an optional of handles waits as well.
  return type.GetKind() == Type::Kind::Tracked || (type.Element() && RefersToNodes(*type.Element()));
}

}  // namespace Engine::TemplateValues
