/*
 * Admits characters to the chat server and passes their lines on. AssignToServer gives the
 * connection the role of a player on the logic server, and ChangeTroop then stores the guild's
 * name as its place. Relay uses both: it writes a line with the role's data, keeps it in the
 * channel's history and sends it to the peers of that channel.
 */
#include <ctime>

#include "server/local_server.h"

namespace Local {
namespace {

using namespace Chat;

constexpr int kGuildChannel = 2;
constexpr size_t kLongestHistory = 50;

// Leaves `way` unset, which puts the line in the world channel unless Relay names a guild.
Ref<ResChat> NewLine(const std::string& server, const std::string& name, int level, const std::string& text) {
  auto line = MakeRef<ResChat>();
  line->kind = 1;
  line->serverName = server;
  line->selfName = name;
  line->level = level;
  line->msg = text;
  line->time = std::time(nullptr);
  return line;
}

}  // namespace

void Server::ServeChat() {
  _history[""] = {NewLine("玉门春风", "霍青", 28, "羌笛何须怨杨柳，春风不度玉门关。"),
                  NewLine("阳关三叠", "驼铃", 5, "新来的少侠，记得去驿站收信。")};

  // The protocol brings no token here, so only a character that is in the game is let in.
  chat.On<ReqAssignToServer>(MsgId::AssignToServer, [this](Peer& peer, const ReqAssignToServer& request) {
    for (const auto& player : logic.Peers()) {
      if (player->role && std::to_string(player->role->info->uUID) == request.userId) peer.role = player->role;
    }
    // The result is dropped; the call is there to stop a connection for which the loop found no
    // player.
    peer.GetRole();
    auto reply = Succeeded<ResAssignToServer>();
    reply.serverTime = std::time(nullptr);
    reply.historyChat = _history[""];
    return reply;
  });

  chat.On<ReqChangeTroop>(MsgId::ChangeTroop, [this](Peer& peer, const ReqChangeTroop& request) {
    // The name becomes the key of the guild's history and of its listeners, so it must be the
    // character's own guild.
    if (request.troopId != peer.GetRole().info->guildName) throw Refusal("你不在这个行会");
    peer.place = request.troopId;
    auto reply = Succeeded<ResChangeTroop>();
    reply.historyChat = _history[peer.place];
    return reply;
  });

  chat.OnBody(static_cast<int32_t>(MsgId::Chat), [this](Peer& peer, std::span<const uint8_t> body) {
    auto request = MakeRef<ReqChat>();
    Serializer::Proto::Unmarshal(body, request);
    Relay(peer, *request);
  });
}

void Server::Relay(const Peer& sender, const ReqChat& request) {
  const LogicSer::AccountInfo& info = *sender.GetRole().info;
  const Ref<ResChat> line = NewLine(info.serverName, info.name, info.level, request.msg);
  line->selfUid = std::to_string(info.uUID);
  // A request of another kind goes to the world channel and keeps the kind set by NewLine.
  if (request.kind == kGuildChannel) {
    if (sender.place.empty()) throw Refusal("还没有进入行会频道");
    line->kind = kGuildChannel;
    line->way = sender.place;
  }

  auto& history = _history[line->way];
  history.push_back(line);
  // One line is added at a time, so dropping one is enough: the 51st pushes out the first.
  if (history.size() > kLongestHistory) history.erase(history.begin());
  for (const auto& peer : chat.Peers()) {
    // The sender is among these peers and gets its own line back this way.
    if (peer->role && (line->way.empty() || line->way == peer->place)) peer->Send(MsgId::Chat, *line);
  }
}

}  // namespace Local
