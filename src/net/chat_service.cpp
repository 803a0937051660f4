#include "net/chat_service.h"

#include <algorithm>

#include "content/tables/config_manager.h"
#include "engine/core/describe.h"
#include "engine/core/log.h"
#include "foundation/event_center.h"
#include "foundation/log.h"
#include "net/link_policy.h"
#include "net/mend_records.h"
#include "net/ports.h"
#include "net/server_address.h"
#include "net/server_data.h"
#include "net/word_filter.h"
#include "wire/messages/chat.h"

using namespace Chat;

namespace {

constexpr int32_t kGuildKind = 2;

// What outlives the live service: the address that the login server gave.
struct Remembered {
  Handle<ChatService> instance;
  ServerAddress server;
};

Remembered& Kept() {
  static Remembered& kept = *new Remembered;
  return kept;
}

std::vector<std::string> MaskedWords() {
  auto& tables = PlanTable::ConfigManager::GetInstance();
  std::vector<std::string> words;
  for (const auto& row : tables.GetConfigList<PlanTable::MaskWord>()) words.push_back(row->Words);
  return words;
}

void KeepNewest(ChatService::History& lines) {
  if (std::ssize(lines) > ChatService::kLinesKept) lines.erase(lines.begin(), lines.end() - ChatService::kLinesKept);
}

void Mask(ResChat& line) {
  bool illegal = false;
  if (!line.msg.empty()) line.msg = ChatService::maskWords(line.msg, illegal);
}

}  // namespace

Handle<ChatService> ChatService::GetInstance() { return Kept().instance; }

void ChatService::InitSer(std::string addr, int32_t port) { Kept().server = {std::move(addr), port}; }

std::string ChatService::maskWords(std::string_view msg, bool& illegal) {
  static const WordFilter& filter = *new WordFilter(MaskedWords());
  return filter.Mask(msg, illegal);
}

ChatService::History ChatService::Newest(History lines) {
  lines = Mended(std::move(lines));
  std::ranges::stable_sort(lines, {}, [](const Ref<ResChat>& line) { return line->time; });
  KeepNewest(lines);
  return lines;
}

void ChatService::Awake() { Kept().instance = this; }

void ChatService::StartServer() {
  const ServerAddress& server = Kept().server;
  if (server.addr.empty() || server.port == 0) return;
  if (net) net->CloseAll();
  if (!server.CanConnect()) return Log::Warning("the chat server's address " + server.Describe() + " is unusable");
  // A send of the last link that was never answered must not act on a line of this one, maybe another character's.
  chatcall = {};

  const Handle<ChatService> self = this;
  net = Socket_Tcp::NewNamed("chat", server.addr, server.port, GetNode(), [self] {
    Log::Error("聊天服登录成功");
    self->Assign();
  });
  const auto reassign = [self] { self->Assign(); };
  Extend::RegisterErrorMsg(net, reassign, false);
  // Not left to the connected action, which never runs when the first attempt fails.
  net->RegistAnswer<ResAssignToServer>(MsgId::AssignToServer, [self](const auto& res) { self->OnHistory(*res); });
  net->RegistFunc<ResChat>(MsgId::Chat, [self](const auto& line) { self->OnLine(line); });
}

void ChatService::Assign() {
  ++joinCount;
  const auto fill = [](ReqAssignToServer& req) { req.userId = std::to_string(ServerData::GetRoleUid()); };
  net->SendDataToServer<ReqAssignToServer>(MsgId::AssignToServer, fill);
}

// The line comes back as everyone's do, so a server that never sends it back has stopped serving the link.
void ChatService::SendChatMsg(const Fill<ReqChat>& req) {
  if (!net) return;
  net->SendDataToServer<ReqChat>(MsgId::Chat, req);
  net->AwaitAnswer(MsgId::Chat);
}

void ChatService::OnHistory(const ResAssignToServer& res) {
  // Cut before anything else, so that a long one costs no more than the lines kept.
  hisChat_world = Newest(res.historyChat);
  for (const Ref<ResChat>& line : hisChat_world) Mask(*line);
  NetPorts::Get().showChat(hisChat_world, false);
}

void ChatService::OnLine(const Ref<ResChat>& line) {
  // A screen that has gone since it sent its line must not cost everyone else's.
  if (const Engine::Action call = std::exchange(chatcall, {})) Engine::Guard("chatcall", call);

  Mask(*line);
  const bool guild = line->kind == kGuildKind;
  History& history = guild ? hisChat_guild[line->way] : hisChat_world;
  history.push_back(line);
  KeepNewest(history);
  NetPorts::Get().showChat(history, guild);
  EventCenter::EM::Singleton().Invoke(EventCenter::EType::NewChat);
}

DESCRIBE(ChatService) {}
