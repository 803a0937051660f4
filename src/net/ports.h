// What the connections and the role model ask of the screens above them. Each does nothing until it is plugged in.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/signal.h"
#include "wire/messages/chat_fwd.h"
#include "wire/messages/logic_fwd.h"

struct NetPorts {
  using Action = Engine::Action;
  using Line = const std::string&;
  // Given what was typed; says whether the window may close.
  using Answer = std::function<bool(Line)>;

  static NetPorts& Get();

  // A red floating message.
  std::function<void(Line line)> fly = kIgnore;
  // Only its button closes it. Here and below, an action may be empty.
  std::function<void(Line notice, Action call)> alert = kIgnore;
  std::function<void(Line notice, Action confirm, Action cancel)> confirm = kIgnore;
  // The result closes the window, and touches no other once that has closed.
  std::function<Action(Line notice, Line placeholder, Answer confirm)> input = [](Line, Line, Answer) {
    return Action();
  };
  // A window of items with one button.
  std::function<void(const std::vector<Ref<LogicSer::Item>>& items, Line line)> showItems = kIgnore;
  // Starts a loading mask. The result ends it, and must touch no other window once the mask has closed itself.
  std::function<Action(Line tips, float endTime)> loading = [](Line, float) { return Action(); };

  // Plays the shipped clip once, on the screen manager's audio source.
  std::function<void(Line path)> playSound = kIgnore;
  std::function<void()> flashTopStateBar = kIgnore;
  // For each chat screen that is registered.
  std::function<void(const std::vector<Ref<Chat::ResChat>>& chats, bool guild)> showChat = kIgnore;

 private:
  static constexpr auto kIgnore = [](const auto&...) {};
};
