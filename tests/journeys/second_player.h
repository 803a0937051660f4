// Another player on the same local server: the pilot program in a process of its own, played through its requests.
#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <string>

#include "support/folders.h"

// Every wait steps both clients in turn, since the server answers only in the journey's frames.
class SecondPlayer {
 public:
  using Json = nlohmann::json;

  // `stepJourney` runs one frame of the journey's own client.
  SecondPlayer(std::function<void()> stepJourney, const std::string& serverAddress);
  SecondPlayer(const SecondPlayer&) = delete;
  ~SecondPlayer();

  Json Ask(const Json& request);
  // Throws when the condition has not come true in 20 real seconds.
  void StepUntil(const std::function<bool()>& condition);
  void Step(int frames = 1);

  // The frontmost active node whose path ends in these names, as the tree describes it; null when there is none.
  Json Find(std::string_view path);
  Json FindText(std::string_view text);
  // These wait for the node first.
  void Tap(std::string_view path);
  void TapText(std::string_view text);
  void Fill(std::string_view path, const std::string& text);
  std::string TextAt(std::string_view path);

  // Logs in and creates the character, from the login screen to the main screen.
  void EnterGame(const std::string& account, const std::string& roleName);

 private:
  void TapNode(const Json& node);
  Json Await(const std::function<Json()>& find);

  std::function<void()> _stepJourney;
  TempFolder _home;
  int _pid = -1;
  int _requests = -1;
  std::FILE* _answers = nullptr;
};
