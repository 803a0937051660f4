// The world and guild chat: the chat screen, and its twin inside the battle page. Both draw the chat client's
// histories and send through it; neither keeps lines of its own.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "ui/ui_manager.h"
#include "wire/messages/chat_fwd.h"

namespace Engine {
class InputField;
class ScrollView;
}  // namespace Engine

// What the two screens share. Each finds its widgets by path in its own template.
class ChatScreen : public Engine::Component {
 public:
  using Chats = std::vector<Ref<Chat::ResChat>>;

  static constexpr int32_t kWorld = 1;
  static constexpr int32_t kGuild = 2;
  // In UTF-16 units, after the blanks have gone.
  static constexpr size_t kLongestMessage = 40;
  // A send needs more than this since the screen's last world send.
  static constexpr int64_t kSendGapSec = 30;

  // Redraws the list when `guild` names the channel of the tab that is shown. A missing list only clears it. The rows
  // change at the end of the frame, once however many lists came in it, and a hidden screen waits until it shows.
  void Show(const Chats& chats, bool guild);
  // "MM/dd hh:mm" in local time, on the 12-hour clock without a mark for the afternoon.
  static std::string timeStamp(int64_t timeStampSec);

  int32_t chatType = kWorld;
  bool guildEnter = false;

 protected:
  // Finds "input", "send", the list and the two tabs.
  void Wire();
  Handle<Engine::ScrollView> rect;
  Handle<Engine::Node> content;

 private:
  void LateUpdate() override;
  void Redraw(const Chats& chats);
  void Send();
  void ShowWorld();
  void ChooseGuild();
  void JoinGuild(const std::string& guild);
  void FillRow(Handle<Engine::Node> row, const Chat::ResChat& line);
  // The field "input_ban" under this screen, when there is one.
  void BlockSender(const std::string& name);

  Handle<Engine::InputField> input;
  UIManager::Gate check;
  int64_t lastSendTime = 0;
  // The chat client's join that `guildEnter` belongs to: after a new one the guild channel is joined again.
  int32_t guildJoinedAs = -1;
  // The list that the end of the frame draws.
  std::optional<Chats> _toDraw;
  // Each row that shows a line, in their order. A line that stays keeps its row, and only new lines fill rows.
  std::vector<std::pair<Handle<Engine::Node>, Ref<Chat::ResChat>>> _rows;
};

class ChatPage final : public ChatScreen {
 public:
  // While the chat screen is enabled.
  static bool openPage;
  // Shared by both screens for the rest of the run.
  static std::set<std::string>& banChatList_();
  static constexpr const char* kBanKey = "屏蔽玩家";

  // The stored text, "" when there is none. Writing it stores it and rebuilds the blocked set from its pieces
  // between ","; no text at all only empties the set.
  static std::string GetBanChatList();
  static void SetBanChatList(const std::optional<std::string>& names);

 private:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
};

class ChatPageBattle final : public ChatScreen {
 private:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
};
