// The whole client and a local server in one process, talking over real sockets.
#pragma once

#include <gmock/gmock.h>

#include "pilot/pilot.h"
#include "server/local_server.h"
#include "support/folders.h"
#include "support/log_capture.h"
#include "support/picture.h"

// What a journey needs before its client starts.
class JourneyGround {
 protected:
  // What the home folder holds before the client first looks into it.
  using HomeSetup = std::function<void(const TempFolder& home)>;

  explicit JourneyGround(const HomeSetup& setUp = nullptr);
  ~JourneyGround();

  TempFolder home;
  LogCapture log;
  Local::Server server;
};

// The server answers once a frame. A journey fails on any error in the log that it has not allowed.
class Journey : public testing::Test, protected JourneyGround, protected Pilot {
 protected:
  explicit Journey(const HomeSetup& setUp = nullptr);
  ~Journey() override;

  // A request made while the login link still connects is taken for a lost link, and the player is asked. Quicker
  // than any player, a journey waits for the link before it asks the login server anything.
  void AwaitLoginLink();
  // Fills the login panel and taps its button, once the login link stands.
  void LogIn(const std::string& account = "traveller", const std::string& password = "secret");
  // From the login screen to the main screen, creating the character if the account has none. Returns the server's
  // side of it. `prepare` may change a new character before the client first sees it.
  Local::Role& EnterGame(const std::string& account = "traveller", const std::string& roleName = "李青",
                         const std::function<void(Local::Role&)>& prepare = nullptr);

  // From the main screen back to the login screen, through the settings.
  void LogOut();

  // The text of the active node at the path.
  std::string TextAt(std::string_view path);
  // The words of the chat rows that show in a list's content, in their order, without their senders.
  static std::vector<std::string> ChatWordsShown(const Engine::Node& content);
  // Every screen that a journey looks at leaves what a player reads or taps uncovered; then its picture is taken.
  void Picture(const std::string& name);
  // Errors that hold this text are expected.
  void AllowErrors(std::string text) { _allowedErrors.push_back(std::move(text)); }

 private:
  // The chat client tells of its successful login at error level.
  std::vector<std::string> _allowedErrors{"聊天服登录成功"};
};
