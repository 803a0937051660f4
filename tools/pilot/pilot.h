// The whole client without a window, played as a player would: by pointing, typing and waiting.
#pragma once

#include <chrono>
#include <optional>

#include "app/client.h"
#include "engine/input/key.h"
#include "engine/scene/node.h"

// Points are screen units, y up. What cannot be done throws, saying what was in the way.
class Pilot {
 public:
  // It keeps a remembered password in memory, and leaves the desktop's secrets alone.
  explicit Pilot(const Options& options);

  // Frames of 1/50 s, without waiting or drawing.
  void Step(int frames = 1);
  // Leaves real time between the frames, for sockets and workers to answer. False when its patience ran out.
  [[nodiscard]] bool StepUntil(const std::function<bool()>& condition,
                               std::chrono::seconds patience = std::chrono::seconds(20));

  // The frontmost active node whose path ends in these names, such as "prelogin/loginBtn"; empty when there is none.
  static Handle<Engine::Node> Find(std::string_view path);
  // The same for a node whose text is `text` or, when none is, holds it. Markup counts as part of a text.
  static Handle<Engine::Node> FindText(std::string_view text);
  // These step until there is one.
  Handle<Engine::Node> Await(std::string_view path);
  Handle<Engine::Node> AwaitText(std::string_view text);

  // Each of these steps until its input has been delivered.
  void Tap(Engine::Vec2 point);
  void Drag(Engine::Vec2 from, Engine::Vec2 to);
  void Type(std::string text);
  void Press(Engine::Key key);
  // These tap the node's middle, once it is there, stands still and has nothing in front of it.
  void Tap(Handle<Engine::Node> node);
  void Tap(std::string_view path) { Tap(Await(path)); }
  void TapText(std::string_view text) { Tap(AwaitText(text)); }
  // Replaces what an input field holds.
  void Fill(std::string_view path, std::string text);

  void Shot(const std::filesystem::path& file) const;

  // Whether a tap on the node's middle would reach it, nothing standing in front.
  static bool Reaches(Handle<Engine::Node> node);

  // A label's or an input field's.
  static std::optional<std::string> TextOf(const Engine::Node& node);
  // A toggle's.
  static std::optional<bool> IsOn(const Engine::Node& node);

 private:
  Handle<Engine::Node> AwaitNode(std::string_view wanted, const std::function<Handle<Engine::Node>()>& find);

  Client _client;
};
