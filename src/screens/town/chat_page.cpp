/*
 * Draws the world and guild chat lists and sends what the player types. Show only stores a list
 * for the channel on view; LateUpdate hands it to Redraw, which keeps the rows of lines that stay
 * and fills spare rows for new ones. The world list comes straight from the chat client, while the
 * guild list needs a join whose reply is merged into the client's history before it is drawn. Both
 * screens share one set of blocked names, applied when rows are built. Wire has to run before
 * anything is drawn, since it finds the content node.
 */
#include "screens/town/chat_page.h"

#include <fmt/format.h>

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/describe.h"
#include "engine/core/utf8.h"
#include "engine/draw/text.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/toggle.h"
#include "foundation/buttons.h"
#include "foundation/children.h"
#include "foundation/clocks.h"
#include "foundation/event_center.h"
#include "foundation/lookup.h"
#include "foundation/platform.h"
#include "foundation/strings.h"
#include "foundation/texts.h"
#include "foundation/widget_tweens.h"
#include "net/chat_service.h"
#include "net/player_cache.h"
#include "net/server_data.h"
#include "ui/tips/tips_manager.h"
#include "wire/messages/chat.h"
#include "wire/messages/logic.h"

using namespace Engine;
using namespace Chat;

namespace {

constexpr float kSentScrollSeconds = 0.5f;
constexpr float kScrollSeconds = 1;
// Near enough to the bottom to follow new lines there.
constexpr float kFollowBelow = 0.1f;
// The end of the year 9999.
constexpr int64_t kLastCalendarSecond = 253402300799;

// The level and the server name do not count: two lines that differ in nothing else are one line.
bool SameLine(const ResChat& a, const ResChat& b) {
  return a.time == b.time && a.selfUid == b.selfUid && a.selfName == b.selfName && a.msg == b.msg && a.way == b.way &&
         a.kind == b.kind;
}

// Adds the lines of a joined guild's history that the list does not hold yet: the other screen may have joined first,
// and lines may have come in since.
void Merge(ChatService::History& list, const ChatService::History& history) {
  for (const Ref<ResChat>& line : ChatService::Newest(history)) {
    bool illegal = false;
    // Masked before the comparison, because the lines an earlier merge kept are masked too; a raw
    // text would not match its masked copy and would be added again.
    if (!line->msg.empty()) line->msg = ChatService::maskWords(line->msg, illegal);
    const auto same = [&](const Ref<ResChat>& kept) { return SameLine(*kept, *line); };
    if (std::ranges::none_of(list, same)) list.push_back(line);
  }
  list = ChatService::Newest(std::move(list));
}

// Empty when there is no role data yet, which callers treat like a role without a guild.
std::string GuildName() {
  const Ref<LogicSer::AccountInfo> role = ServerData::GetRoleData();
  return role ? std::string(role->guildName) : std::string();
}

// The battle panel may have none.
Handle<InputField> BanField(Handle<Node> screen) {
  const Handle<Node> field = screen ? screen->Find("input_ban") : nullptr;
  return field ? field->GetComponent<InputField>() : nullptr;
}

// Ends a scroll that is still running first, so that two tweens do not pull the list at once.
void Scroll(Handle<ScrollView> list, float seconds) {
  Tween::KillAllOf(list);
  Utils::ScrollToY(list, 1, seconds);
}

}  // namespace

// ---- Both screens

std::string ChatScreen::timeStamp(int64_t timeStampSec) {
  // A server's time beyond any calendar must not cost the rest of the list.
  // Compared on each side, since the smallest number has no magnitude of its own type.
  if (timeStampSec < -kLastCalendarSecond || timeStampSec > kLastCalendarSecond) return "";
  return Utils::FormatLocalTime(timeStampSec, "%m/%d %I:%M");
}

void ChatScreen::Wire() {
  input = Utils::FindType<InputField>(GetNode(), "input");
  lastSendTime = 0;
  const Handle<Node> send = GetNode()->At("send");
  check = UIManager::CheckUnlockSystem(send, UIManager::SystemType::Chat, false);
  Utils::ButtonEvent(send, [this] { Send(); });

  // Hidden rows stay under the content as stock: Redraw refills them and copies the first child
  // when they run out, so the template needs at least one row.
  content = GetNode()->At("chatList/Viewport/Content");
  Utils::CloseAllChild(content);
  const Handle<Toggle> world = Utils::FindType<Toggle>(GetNode(), "chatKind/worldBtn");
  world->onValueChanged.Add([this](bool on) {
    if (on) ShowWorld();
  });
  // A new role, maybe of another guild, starts on the world channel, and what the last one typed is gone.
  EventCenter::EM::Singleton().Add(UIManager::kGameEntered, this, [this, world] {
    input->SetText("");
    // ShowWorld is also called outright, so the reset does not depend on the toggle changing
    // state. The second Show merely replaces the stored list and costs no second redraw.
    world->SetOn(true);
    ShowWorld();
  });
  Utils::FindType<Toggle>(GetNode(), "chatKind/guildBtn")->onValueChanged.Add([this](bool on) {
    if (on) ChooseGuild();
  });
}

void ChatScreen::Send() {
  if (!check()) return;
  std::string text = input->GetText();
  // Blanks go from the middle as well: "hello all" is sent as "helloall". The length is measured
  // after this.
  std::erase_if(text, [](char c) { return c == '\n' || c == '\r' || c == ' '; });
  if (text.empty()) return ExtentOfTips::Fly("无法发送空消息");
  if (Utf8::Length(text) > kLongestMessage) return ExtentOfTips::Fly("消息过长");
  const int64_t now = Utils::CurTimeOfSeconds();
  // The gap itself is still too soon: after a world line at second 1000, second 1030 is refused
  // and 1031 passes.
  if (now - lastSendTime <= kSendGapSec) return ExtentOfTips::Fly("发送太频繁啦");

  const Handle<ChatService> chat = ChatService::GetInstance();
  const int32_t kind = chatType == kWorld ? kWorld : kGuild;
  // The filler borrows the locals by reference, so it must have run by the time Send returns.
  chat->SendChatMsg([&](ReqChat& req) {
    req.kind = kind;
    req.msg = text;
    req.level = ServerData::GetRoleLv();
  });
  // Guild lines do not start the wait, yet they are held back by it after a world line.
  if (kind == kWorld) lastSendTime = now;

  // The callback may outlast the screen, hence the handle. The typed text stays in the field until
  // the callback runs. The client is given one callback at a time, so a send from the other screen
  // replaces this one.
  const Handle<ChatScreen> self = this;
  chat->chatcall = [self] {
    if (!self) return;
    Utils::ScrollToY(self->rect, 1, kSentScrollSeconds);
    self->input->SetText("");
  };
}

void ChatScreen::ShowWorld() {
  // Set before Show, which drops a list whose channel is not the current one.
  chatType = kWorld;
  Show(ChatService::GetInstance()->hisChat_world, false);
}

void ChatScreen::ChooseGuild() {
  chatType = kGuild;
  const std::string guild = GuildName();
  if (guild.empty()) return ExtentOfTips::Fly("你还没有工会");

  const Handle<ChatService> chat = ChatService::GetInstance();
  // Having joined once is not enough: the join must belong to the client's present count. If so,
  // the history is drawn without a request, and find is used so that a guild without lines gets no
  // empty entry.
  if (guildEnter && guildJoinedAs == chat->joinCount) {
    const auto found = chat->hisChat_guild.find(guild);
    return found == chat->hisChat_guild.end() ? Show({}, true) : Show(found->second, true);
  }
  JoinGuild(guild);
}

void ChatScreen::JoinGuild(const std::string& guild) {
  const Handle<ChatService> chat = ChatService::GetInstance();
  // Nothing is marked as joined here, so choosing the tab again makes another attempt.
  if (!chat->net) return;
  const Handle<ChatScreen> self = this;
  // Taken when the request leaves, not when the reply comes. If the count goes from 3 to 4 in
  // between, 3 is recorded, and the next choice of the guild tab joins again.
  const int32_t join = chat->joinCount;
  const auto fill = [guild](ReqChangeTroop& req) { req.troopId = guild; };
  const auto joined = [self, chat, guild, join](const Ref<ResChangeTroop>& res) {
    if (!self || !chat) return;
    self->guildEnter = true;
    self->guildJoinedAs = join;
    ChatService::History& list = chat->hisChat_guild[guild];
    Merge(list, res->historyChat);
    // Should the player have gone back to the world tab meanwhile, Show ignores this list, but the
    // merged history is kept for the next visit.
    self->Show(list, true);
  };
  chat->net->SendAndListen<ReqChangeTroop, ResChangeTroop>(MsgId::ChangeTroop, fill, joined, false);
}

void ChatScreen::Show(const Chats& chats, bool guild) {
  if (chatType == (guild ? kGuild : kWorld)) _toDraw = chats;
}

void ChatScreen::LateUpdate() {
  // The stored list is taken out before the drawing starts, so a list that Show stores during the
  // redraw survives for the next frame.
  if (_toDraw) Redraw(*std::exchange(_toDraw, std::nullopt));
}

// Showing A, B, C and given B, C, D, it leaves the rows of B and C as they are, fills A's row with
// D and moves that row to the end. Lines are matched by object, not by content, so a line changed
// in place keeps its old text on the screen. The addresses are sound as keys because _rows holds a
// reference to each line.
void ChatScreen::Redraw(const Chats& chats) {
  std::unordered_map<const ResChat*, Handle<Node>> showing;
  for (const auto& [row, line] : _rows) {
    if (row && row->Parent() == content) showing.emplace(line.Get(), row);
  }
  std::vector<std::pair<Handle<Node>, Ref<ResChat>>> rows;
  std::unordered_set<Handle<Node>> taken;
  for (const Ref<ResChat>& line : chats) {
    // Blocking hides lines here and leaves the histories whole, so an unblocked sender's lines
    // come back with a later redraw.
    if (!line || ChatPage::banChatList_().contains(line->selfName)) continue;
    // Extracting uses the row up: a line that stands twice in the list gets a second row instead
    // of claiming the same one twice.
    const auto kept = showing.extract(line.Get());
    rows.emplace_back(kept ? kept.mapped() : nullptr, line);
    if (kept) taken.insert(kept.mapped());
  }
  // The new lines go into the rows that are hidden or whose lines have gone, and then into copies of a row.
  std::vector<Handle<Node>> spare;
  for (const Handle<Node> row : content->ChildrenView()) {
    if (!taken.contains(row)) spare.push_back(row);
  }
  auto nextSpare = spare.begin();
  for (auto& [row, line] : rows) {
    if (row) continue;
    // Copies are added to the content here, which is why the spare rows were gathered into a
    // vector beforehand.
    row = nextSpare != spare.end() ? *nextSpare++ : content->ChildAt(0)->Instantiate(content);
    FillRow(row, *line);
  }
  for (size_t i = 0; i < rows.size(); ++i) {
    // Going upward from 0, each move shifts only rows that are not placed yet; the spare ones end
    // up behind.
    rows[i].first->SetSiblingIndex(static_cast<int>(i));
    rows[i].first->SetActive(true);
  }
  for (; nextSpare != spare.end(); ++nextSpare) (*nextSpare)->SetActive(false);
  _rows = std::move(rows);

  // A reader near the newest line follows the new ones; one further up, or one dragging the list, keeps the place.
  if (!rect) rect = Utils::FindType<ScrollView>(GetNode(), "chatList");
  if (rect && !rect->IsDragging() && rect->VerticalPosition() < kFollowBelow) Scroll(rect, kScrollSeconds);
}

void ChatScreen::FillRow(Handle<Node> row, const ResChat& line) {
  // Server S1, level 12 and the name Moon give "[S1] 03/05 09:07 Moon Lv.12: hi", with colour tags
  // round the server and the sender.
  const std::string who = Utils::ColorText(fmt::format("{} Lv.{}", std::string(line.selfName), line.level), "yellow");
  // A time beyond the calendar leaves no gap of its own.
  std::string when = timeStamp(line.time);
  if (!when.empty()) when += ' ';
  const std::string text = fmt::format("{} {}{}: {}", Utils::ColorText("[" + line.serverName + "]", "green"), when, who,
                                       std::string(line.msg));
  row->GetComponentInChildren<Text>(true)->SetText(text);
  const Handle<ChatScreen> self = this;
  // The name is copied into the handler, since the line may leave the history before the click.
  Utils::ButtonEvent(row, [self, name = std::string(line.selfName)] {
    if (self) self->BlockSender(name);
  });
}

void ChatScreen::BlockSender(const std::string& name) {
  if (ChatPage::banChatList_().contains(name)) return;
  // Each field shows the list that is stored, which the click changes at once.
  const Handle<InputField> own = BanField(GetNode());
  const Handle<InputField> shared = BanField(UIManager::GetUI(UIManager::UIType::ChatPage));
  const Handle<InputField> shown = shared ? shared : own;
  // Builds on the text in a field rather than the stored one, so an edit not yet finished there is
  // kept: "A,B" and a click on C give "A,B,C". Without a field the stored text serves.
  const std::string names = (shown ? shown->GetText() : ChatPage::GetBanChatList()) + "," + name;
  for (const Handle<InputField> field : {own, shared}) {
    if (field) field->SetTextSilently(names);
  }
  ChatPage::SetBanChatList(names);
  Utils::CopyToClibord(name);
}

// ---- The chat screen

bool ChatPage::openPage = false;

std::set<std::string>& ChatPage::banChatList_() {
  // Deliberately not destroyed, so code that runs while the program shuts down can still look up
  // names.
  static std::set<std::string>& names = *new std::set<std::string>;
  return names;
}

std::string ChatPage::GetBanChatList() { return PlayerCache::RestoreSetting<std::string>(kBanKey); }

void ChatPage::SetBanChatList(const std::optional<std::string>& names) {
  // The set is emptied and rebuilt whole, so a name removed from the text is unblocked.
  banChatList_().clear();
  if (!names) return PlayerCache::StoreSetting(kBanKey, nullptr);
  PlayerCache::StoreSetting(kBanKey, *names);
  for (std::string& name : Strings::SplitOld(*names, ",")) banChatList_().insert(std::move(name));
}

void ChatPage::Awake() {
  Wire();
  Utils::HideOnClick(GetNode()->At("bg"), GetNode());
  if (const Handle<Node> close = GetNode()->Find("panel/close")) Utils::HideOnClick(close, GetNode());

  // Before the first lines are drawn, so that the stored blocks hold for them too.
  const Handle<InputField> ban = Utils::FindType<InputField>(GetNode(), "input_ban");
  const std::string names = GetBanChatList();
  ban->SetTextSilently(names);
  // Stores the same text again; what matters is that it fills the blocked set from it.
  SetBanChatList(names);
  ban->onEndEdit.Add([](const std::string& text) { SetBanChatList(text); });
  Show(ChatService::GetInstance()->hisChat_world, false);
  rect = Utils::FindType<ScrollView>(GetNode(), "chatList");
}

void ChatPage::OnEnable() {
  if (rect) Scroll(rect, kScrollSeconds);
  openPage = true;
}

void ChatPage::OnDisable() { openPage = false; }

// ---- The battle page's panel

void ChatPageBattle::Awake() {
  rect = Utils::FindType<ScrollView>(GetNode(), "chatList");
  Wire();
  UIManager::SetUI(GetNode(), UIManager::UIType::ChatPageBattle, false);
}

// Awake has found the content by now, and the list is drawn at the end of the frame.
void ChatPageBattle::Start() { Show(ChatService::GetInstance()->hisChat_world, false); }

void ChatPageBattle::OnEnable() {
  if (rect) Scroll(rect, kScrollSeconds);
}

DESCRIBE(ChatScreen) {
  type.Method("Show", &ChatScreen::Show).Static("timeStamp", &ChatScreen::timeStamp);
  type.Property("chatType", &ChatScreen::chatType).Property("guildEnter", &ChatScreen::guildEnter);
}
DESCRIBE(ChatPage) {
  type.Base<ChatScreen>();
  type.StaticProperty("openPage", [] { return ChatPage::openPage; });
  // Scripts read and write the stored text here; writing goes through SetBanChatList, so the set
  // follows.
  type.StaticProperty("banChatList", &ChatPage::GetBanChatList, &ChatPage::SetBanChatList);
}
DESCRIBE(ChatPageBattle) { type.Base<ChatScreen>(); }
