/*
 * Parses one request, picks the handler that its "op" names from a table and runs it on the pilot;
 * what the handler returns becomes the answer, with "ok" added. Handlers report trouble by
 * throwing, and Answer turns a standard exception into an answer with the error's text, so that
 * the next request can still be served. The pointer, text and key handlers only queue input and
 * run no frames: a "step" request has to follow before the client acts on it.
 */
#include "pilot/requests.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/input/input_queue.h"
#include "engine/scene/scene.h"
#include "pilot/pilot.h"
#include "pilot/records.h"
#include "script/lua_script.h"

using namespace Engine;

namespace {

using Json = nlohmann::json;

// Points are pixels of the picture, from its top left.
Vec2 FlipY(Vec2 point) { return {point.x, kScreenHeight - point.y}; }

template <class T, size_t Count>
T Choose(const Json& request, const char* member, const std::pair<std::string_view, T> (&choices)[Count]) {
  // A member that is missing or is no text throws here already, from the JSON library; only an
  // unknown name gets as far as the message below.
  const std::string chosen = request.at(member);
  for (const auto& [name, choice] : choices) {
    if (name == chosen) return choice;
  }
  throw std::invalid_argument(fmt::format("unknown {} \"{}\"", member, chosen));
}

// Declared ahead because the two overloads call each other, one for a node and one for its
// children.
Json Describe(std::span<const Handle<Node>> nodes);

Json Describe(const Node& node) {
  Json components = Json::array();
  for (const Handle<Component> component : node.ComponentsView()) {
    // Through a reference to the object, typeid gives the component's actual class rather than the
    // base.
    const Component& object = *component;
    const std::string name = ClassName(typeid(object));
    // The first colon of "Engine::Text" is at 6, so the name is cut at 8 and leaves "Text".
    components.push_back(name.starts_with("Engine::") ? name.substr(name.find(':') + 2) : name);
  }
  const Rect rect = node.WorldRect();
  // With y up, the top edge is the greatest y. On a screen 640 high, a rectangle from y 100 to 150
  // has its corner at 490 in the picture.
  const Vec2 corner = FlipY({rect.x, rect.Max().y});
  Json described = {{"name", node.Name()},
                    {"components", std::move(components)},
                    {"rect", {corner.x, corner.y, rect.width, rect.height}},
                    {"children", Describe(node.ChildrenView())}};
  if (const auto text = Pilot::TextOf(node)) described["text"] = *text;
  if (const auto on = Pilot::IsOn(node)) described["on"] = *on;
  return described;
}

Json Describe(std::span<const Handle<Node>> nodes) {
  Json described = Json::array();
  for (const Handle<Node> node : nodes) {
    if (node->IsActiveInTree()) described.push_back(Describe(*node));
  }
  return described;
}

// Each operation returns what it adds to the answer.
using Handler = Json (*)(Pilot&, const Json& request);

Json Step(Pilot& pilot, const Json& request) {
  const int frames = request.value("frames", 1);
  if (frames < 0) throw std::invalid_argument("frames cannot be negative");
  pilot.Step(frames);
  return {};
}

Json Point(Pilot&, const Json& request) {
  constexpr std::pair<std::string_view, void (*)(Vec2)> kPhases[] = {
      {"down", InputQueue::PointerDown}, {"move", InputQueue::PointerMove}, {"up", InputQueue::PointerUp}};
  Choose(request, "phase", kPhases)(FlipY({request.at("x").get<float>(), request.at("y").get<float>()}));
  return {};
}

Json TypeText(Pilot&, const Json& request) {
  InputQueue::Type(request.at("text"));
  return {};
}

Json PressKey(Pilot&, const Json& request) {
  constexpr std::pair<std::string_view, Key> kKeys[] = {
      {"backspace", Key::Backspace}, {"end", Key::End}, {"enter", Key::Enter}, {"back", Key::Back}};
  const Key key = Choose(request, "key", kKeys);
  InputQueue::KeyDown(key);
  InputQueue::KeyUp(key);
  return {};
}

Json Tree(Pilot&, const Json&) { return {{"roots", Describe(Scene::Roots())}}; }

Json Shot(Pilot& pilot, const Json& request) {
  pilot.Shot(request.at("file").get<std::string>());
  return {};
}

Json Decode(Pilot&, const Json& request) {
  const std::string type = request.at("type");
  // The record comes as JSON text; parsing it puts it into the answer as a value rather than as a
  // quoted string.
  return {{"value", Json::parse(DecodeRecord(type, request.at("hex").get<std::string>()))}};
}

Json Encode(Pilot&, const Json& request) {
  const std::string type = request.at("type");
  return {{"hex", EncodeRecord(type, request.at("value").dump())}};
}

// Only a flag, a number or a text comes back from a script.
struct ScriptAnswer {
  Json operator()(bool flag) const { return {{"value", flag}}; }
  Json operator()(int64_t number) const { return {{"value", number}}; }
  Json operator()(uint64_t number) const { return {{"value", number}}; }
  // JSON has no infinity and no NaN, so such a number leaves the answer without a "value".
  Json operator()(double number) const { return std::isfinite(number) ? Json{{"value", number}} : Json::object(); }
  Json operator()(const std::string& text) const { return {{"value", text}}; }
  // Takes whatever has no overload of exactly its type. It is a template, so it also wins over a
  // conversion: a float would land here and not in the overload for double.
  Json operator()(const auto&) const { return Json::object(); }
};

Json Lua(Pilot&, const Json& request) {
  const Value result = LuaAdapter::LuaScript::Execute(request.at("code").get<std::string>(), "pilot");
  return std::visit(ScriptAnswer{}, result.GetData());
}

constexpr std::pair<std::string_view, Handler> kOperations[] = {
    {"step", Step}, {"pointer", Point}, {"text", TypeText}, {"key", PressKey}, {"tree", Tree},
    {"shot", Shot}, {"decode", Decode}, {"encode", Encode}, {"lua", Lua},
};

}  // namespace

std::string Answer(Pilot& pilot, std::string_view request) {
  // Written out again, a deeper request would exhaust the stack.
  constexpr int kDeepest = 256;
  // The parser calls this as it goes, so a request that is too deep is given up midway. The throw
  // happens inside the try below and becomes an ordinary error answer; returning true keeps the
  // value just parsed.
  const auto bounded = [](int depth, Json::parse_event_t, const Json&) {
    if (depth > kDeepest) throw std::invalid_argument("the request is nested too deeply");
    return true;
  };
  Json answer;
  try {
    const Json parsed = Json::parse(request, bounded);
    answer = Choose(parsed, "op", kOperations)(pilot, parsed);
    // A handler with nothing to add returns null, which becomes an object at this first member. A
    // handler must therefore return null or an object, as an array or a number would throw here.
    answer["ok"] = true;
  } catch (const std::exception& error) {
    answer = {{"ok", false}, {"error", error.what()}};
  }
  // An indent of -1 keeps the answer on one line, as the protocol needs. Invalid UTF-8, from a
  // script for one, is replaced instead of throwing, since no handler for exceptions is around
  // this line.
  return answer.dump(-1, ' ', false, Json::error_handler_t::replace);
}
