// The client of the chat server and the keeper of the chat histories.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "net/socket_tcp.h"
#include "wire/messages/chat_fwd.h"

class ChatService final : public Engine::Component {
 public:
  // Oldest first, with no line missing.
  using History = std::vector<Ref<Chat::ResChat>>;
  // Each channel keeps its newest lines, however many a server sends.
  static constexpr ptrdiff_t kLinesKept = 50;

  static Handle<ChatService> GetInstance();
  static void InitSer(std::string addr, int32_t port);
  // `WordFilter::Mask` with the words of the design table.
  static std::string maskWords(std::string_view msg, bool& illegal);
  // What is kept of a history that a server sent: of the lines present, the newest `kLinesKept` by time, oldest first
  // and in the server's order among equal times, still unmasked.
  static History Newest(History lines);

  // Joins as the installed role, and again after every loss. Does nothing without an address.
  void StartServer();
  // The line comes back like anyone else's. Without a connection nothing is sent.
  void SendChatMsg(const Fill<Chat::ReqChat>& req);
  void ListenSelfChat(Engine::Action call) { chatcall = std::move(call); }

  // Missing until a start with an address.
  Ref<Socket_Tcp> net;
  History hisChat_world;
  std::map<std::string, History> hisChat_guild;
  // Runs once, when the next line of any channel arrives.
  Engine::Action chatcall;
  // How many times the role has joined the server. A new join, after a loss or a log-in, leaves every guild channel.
  int32_t joinCount = 0;

 private:
  void Awake() override;

  void Assign();
  void OnHistory(const Chat::ResAssignToServer& res);
  void OnLine(const Ref<Chat::ResChat>& line);
};
