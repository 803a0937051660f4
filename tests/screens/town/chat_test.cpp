/*
 * Runs the real chat client against a server played by the test, with the full chat page and the
 * battle panel as its two screens. The fixture joins the server with two world lines, and its
 * callback passes histories from the client to whichever screens are open. Tests type and tap on a
 * screen, take the request from the peer, and answer with Send, which waits until the client has
 * handled the record. Blocks, the channel tab, guild joins and the sending clock are checked
 * through the names and messages that show.
 */
#include "wire/messages/chat.h"

#include <cstdlib>
#include <ctime>

#include "content/tables/config_manager.h"
#include "engine/device/device.h"
#include "engine/scene/frame.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/toggle.h"
#include "foundation/event_center.h"
#include "net/chat_service.h"
#include "net/player_cache.h"
#include "net/ports.h"
#include "net/server_data.h"
#include "peer/peer.h"
#include "screens/town/chat_page.h"
#include "ui/on_canvas.h"
#include "wire/messages/logic.h"

using namespace Engine;
using Chat::MsgId;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

Ref<Chat::ResChat> Line(std::string name, std::string msg, int64_t time = 1700000000, int32_t kind = 1) {
  auto line = MakeRef<Chat::ResChat>();
  line->selfName = std::move(name);
  line->msg = std::move(msg);
  line->time = time;
  line->kind = kind;
  line->serverName = "玉门春风";
  line->level = 7;
  // A guild line names its guild in way; the client files it under that name, as the history of 玉门
  // shows later.
  if (kind == ChatScreen::kGuild) line->way = "玉门";
  return line;
}

// Both chat screens on a chat client that has joined a server played by the test.
class Chatting : public OnCanvas {
 protected:
  Chatting() {
    PlanTable::ConfigManager::GetInstance().Init();
    role->uUID = 42;
    role->level = 30;
    role->guildName = "玉门";
    ServerData::SetRoleData(role);
    // Set before the client connects, so the history that comes with the join has somewhere to go.
    // The handles are empty until a test opens the screens, hence the check.
    NetPorts::Get().showChat = [this](const ChatService::History& lines, bool guild) {
      for (const Handle<ChatScreen> screen : {Handle<ChatScreen>(page), Handle<ChatScreen>(panel)}) {
        if (screen) screen->Show(lines, guild);
      }
    };
    ChatService::InitSer(peer.Host(), peer.Port());
    chat->StartServer();
    Join({Line("甲", "早"), Line("乙", "好")});
  }
  // The connection goes before the process does.
  ~Chatting() override { Shutdown(); }

  // The chat client's join, as after every connection.
  void Join(std::vector<Ref<Chat::ResChat>> history) {
    // The order is that of the protocol: the client connects, asks to be assigned to a server, and
    // gets the history in the reply. Tests that drop the connection call this again.
    peer.Accept();
    peer.Expect<Chat::ReqAssignToServer>(MsgId::AssignToServer);
    Chat::ResAssignToServer reply;
    reply.historyChat = std::move(history);
    Send(MsgId::AssignToServer, reply);
    // The chat client tells of its login at error level.
    log.Clear();
  }
  void Send(MsgId id, const Serializer::ISerializable& record) {
    peer.Send(id, record);
    peer.Settle(*chat->net);
  }

  void OpenPage() {
    page = Spawn(R"(<node use="prefab/chat/chat"/>)", canvas)->GetComponent<ChatPage>();
    UIManager::SetUI(page->GetNode(), UIManager::UIType::ChatPage, false);
    StepFrames();
  }
  void OpenPanel() {
    // Under the chat screen, as in the game.
    const Handle<Node> battlePage = Spawn(R"(<node use="prefab/battle/battlePage"/>)", canvas);
    // Moves the battle page behind its siblings; a chat page that is open then lies over the
    // panel, and tests hide it before they tap there.
    battlePage->SetAsFirstSibling();
    panel = battlePage->GetComponentInChildren<ChatPageBattle>();
    StepFrames();
  }

  // The rows that show, as their senders' names.
  static std::vector<std::string> Senders(Handle<ChatScreen> screen) {
    std::vector<std::string> names;
    for (const Handle<Node> row : screen->GetNode()->At("chatList/Viewport/Content")->Children()) {
      if (!row->IsActive()) continue;
      const std::string text = row->GetComponentInChildren<Text>()->GetText();
      // The 14 is the length of the colour tag, so the name is what stands between the tag and the
      // level: a row with <color=yellow>甲 Lv.7 gives 甲.
      const size_t start = text.find("<color=yellow>") + 14;
      names.push_back(text.substr(start, text.find(" Lv.") - start));
    }
    return names;
  }
  static void Say(Handle<ChatScreen> screen, const std::string& text) {
    screen->GetNode()->At("input")->GetComponent<InputField>()->SetText(text);
    Tap(screen->GetNode()->At("send"));
  }
  static void Choose(Handle<ChatScreen> screen, const char* tab) {
    Tap(screen->GetNode()->At(std::string("chatKind/") + tab));
  }
  Ref<Chat::ReqChat> Sent() { return peer.Expect<Chat::ReqChat>(MsgId::Chat); }
  // As the server does with every line, which the client waits for.
  Ref<Chat::ReqChat> Echoed() {
    // Takes the request and returns its text to the client as a line of the same kind. Sent alone
    // leaves the message without an echo.
    const auto sent = Sent();
    Send(MsgId::Chat, *Line("李青", sent->msg, 1700000000, sent->kind));
    return sent;
  }

  Ref<LogicSer::AccountInfo> role = MakeRef<LogicSer::AccountInfo>();
  Peer peer;
  Handle<ChatService> chat = Node::Create("chat")->AddComponent<ChatService>();
  Handle<ChatPage> page;
  Handle<ChatPageBattle> panel;
};

TEST_F(Chatting, ASendIsStrippedOfBlanksAndChecked) {
  OpenPage();
  const std::string forty(40, 'a');
  // Nothing is left of this text once the blanks and line breaks are taken out, so it counts as
  // empty; the next one has 41 characters, one over the limit.
  Say(page, " \r\n  ");
  Say(page, forty + "a");
  EXPECT_THAT(FloatingLines(), ElementsAre("无法发送空消息", "消息过长"));
  EXPECT_TRUE(peer.HeardNothing());

  // With its space and line break the text has 42 characters, but 5 + 35 = 40 after stripping,
  // which just passes. The limit counts characters, as the five Chinese ones alone take 15 bytes
  // in UTF-8.
  Say(page, "一二三 四五\n" + forty.substr(5));
  const auto sent = Sent();
  EXPECT_EQ(sent->msg, "一二三四五" + forty.substr(5));
  EXPECT_EQ(sent->kind, 1);
  EXPECT_EQ(sent->level, 30);
  // The field empties when the next line comes in.
  EXPECT_EQ(page->GetNode()->At("input")->GetComponent<InputField>()->GetText(), "一二三 四五\n" + forty.substr(5));
  Send(MsgId::Chat, *Line("李青", "一二三四五"));
  EXPECT_EQ(page->GetNode()->At("input")->GetComponent<InputField>()->GetText(), "");
}

TEST_F(Chatting, OnlyWorldSendsStartTheClockThatHoldsEverySendBack) {
  OpenPage();
  // The clock counts whole seconds.
  Say(page, "第一句");
  Echoed();
  // At 29.5 seconds the send is still refused; 1.5 seconds later, at 31, it goes through.
  StepSeconds(29.5f);
  Say(page, "太快");
  EXPECT_THAT(FloatingLines(), ElementsAre("发送太频繁啦"));
  StepSeconds(1.5f);
  Say(page, "第二句");
  EXPECT_EQ(Echoed()->msg, "第二句");

  Choose(page, "guildBtn");
  peer.Expect<Chat::ReqChangeTroop>(MsgId::ChangeTroop);
  Send(MsgId::ChangeTroop, Chat::ResChangeTroop());
  // The world send 10 seconds ago holds back the guild channel too; after 35 seconds it no longer
  // does.
  StepSeconds(10);
  Say(page, "行会太快");
  EXPECT_THAT(FloatingLines(), ElementsAre("发送太频繁啦"));
  StepSeconds(25);
  Say(page, "行会");
  EXPECT_EQ(Sent()->kind, 2);
  Choose(page, "worldBtn");
  // Five seconds after the guild send a world send passes, which shows that guild sends do not
  // start the clock.
  StepSeconds(5);
  Say(page, "世界");
  EXPECT_EQ(Sent()->kind, 1);
  EXPECT_TRUE(peer.HeardNothing());
}

TEST_F(Chatting, ALowRoleIsToldByTheGateAndSendsNothing) {
  // The role is shared with ServerData, so this change reaches the gate, which opens at level 1.
  role->level = 0;
  OpenPage();
  Say(page, "你好");
  EXPECT_THAT(FloatingLines(), ElementsAre("1级解锁聊天"));
  EXPECT_TRUE(peer.HeardNothing());
}

TEST_F(Chatting, EachScreenShowsOnlyTheChannelOfItsTab) {
  OpenPage();
  OpenPanel();
  EXPECT_THAT(Senders(page), ElementsAre("甲", "乙"));
  EXPECT_THAT(Senders(panel), ElementsAre("甲", "乙"));

  // Without a guild the tab still switches and the player is told. The page keeps its old rows and
  // ignores the world line, while the panel, still on the world tab, takes it.
  role->guildName = "";
  Choose(page, "guildBtn");
  EXPECT_THAT(FloatingLines(), ElementsAre("你还没有工会"));
  EXPECT_EQ(page->chatType, ChatScreen::kGuild);
  Send(MsgId::Chat, *Line("丙", "世界的话"));
  EXPECT_THAT(Senders(page), ElementsAre("甲", "乙"));
  EXPECT_THAT(Senders(panel), ElementsAre("甲", "乙", "丙"));
}

TEST_F(Chatting, AGuildIsJoinedOncePerScreenAndItsHistoryIsMaskedAndNotDoubled) {
  OpenPage();
  OpenPanel();
  Chat::ResChangeTroop history;
  history.historyChat = {Line("丁", "有外挂", 1700000000, 2), Line("戊", "集合", 1700000100, 2)};

  Choose(page, "guildBtn");
  EXPECT_EQ(peer.Expect<Chat::ReqChangeTroop>(MsgId::ChangeTroop)->troopId, "玉门");
  Send(MsgId::ChangeTroop, history);
  // This line arrives live, after the history. It comes again in the history that the panel's join
  // returns, so the client has to recognise it to keep three lines and not four.
  Send(MsgId::Chat, *Line("己", "新来的", 1700000200, 2));
  // Hidden so that the tap on the panel's tab is not covered by the page.
  page->GetNode()->SetActive(false);
  Choose(panel, "guildBtn");
  peer.Expect<Chat::ReqChangeTroop>(MsgId::ChangeTroop);
  history.historyChat.push_back(Line("己", "新来的", 1700000200, 2));
  Send(MsgId::ChangeTroop, history);
  page->GetNode()->SetActive(true);

  EXPECT_THAT(Senders(page), ElementsAre("丁", "戊", "己"));
  EXPECT_THAT(Senders(panel), ElementsAre("丁", "戊", "己"));
  Picture("chat-guild");
  // The histories are kept by guild name and hold the masked text, so 有外挂 is stored as 有*.
  const auto& lines = chat->hisChat_guild.at("玉门");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]->msg, "有*");

  // Leaving the guild tab and returning must not send a second join from the same screen.
  Choose(page, "worldBtn");
  Choose(page, "guildBtn");
  EXPECT_TRUE(peer.HeardNothing());
  EXPECT_THAT(Senders(page), ElementsAre("丁", "戊", "己"));
}

TEST_F(Chatting, AGuildIsJoinedAgainAfterTheChatClientHasJoinedAgain) {
  OpenPage();
  Choose(page, "guildBtn");
  peer.Expect<Chat::ReqChangeTroop>(MsgId::ChangeTroop);
  Send(MsgId::ChangeTroop, Chat::ResChangeTroop());
  Choose(page, "worldBtn");

  // The server side drops the connection and the client joins afresh. What the page remembers of
  // its guild join no longer counts, so the tab has to ask again.
  peer.HangUp();
  Join({});
  Choose(page, "guildBtn");
  EXPECT_EQ(peer.Expect<Chat::ReqChangeTroop>(MsgId::ChangeTroop)->troopId, "玉门");
}

TEST_F(Chatting, EveryEntryIntoTheGameStartsBothScreensOnTheWorldChannel) {
  OpenPage();
  OpenPanel();
  Choose(page, "guildBtn");
  peer.Expect<Chat::ReqChangeTroop>(MsgId::ChangeTroop);
  Chat::ResChangeTroop history;
  history.historyChat = {Line("丁", "旧行会的话", 1700000000, 2)};
  Send(MsgId::ChangeTroop, history);
  EXPECT_THAT(Senders(page), ElementsAre("丁"));

  // Stands for a new entry into the game, perhaps with another role: the page must leave the guild
  // tab and the old guild's line and fall back to the world history, which is still there.
  EventCenter::EM::Singleton().Invoke(UIManager::kGameEntered);
  StepFrames();
  EXPECT_EQ(page->chatType, ChatScreen::kWorld);
  EXPECT_TRUE(page->GetNode()->At("chatKind/worldBtn")->GetComponent<Toggle>()->IsOn());
  EXPECT_THAT(Senders(page), ElementsAre("甲", "乙"));
  EXPECT_THAT(Senders(panel), ElementsAre("甲", "乙"));
}

TEST_F(Chatting, StoredBlocksHideTheirSendersOnBothScreens) {
  PlayerCache::StoreSetting(ChatPage::kBanKey, "甲,,丙");
  // The text 甲,,丙 has an empty part between its commas, and that part blocks this line, whose
  // sender has no name.
  chat->hisChat_world.push_back(Line("", "无名"));
  OpenPage();
  OpenPanel();
  // The parts come back sorted by their bytes, so the empty name is first and 丙 comes before 甲.
  EXPECT_THAT(ChatPage::banChatList_(), ElementsAre("", "丙", "甲"));
  EXPECT_THAT(Senders(page), ElementsAre("乙"));
  EXPECT_THAT(Senders(panel), ElementsAre("乙"));
  EXPECT_EQ(page->GetNode()->At("input_ban")->GetComponent<InputField>()->GetText(), "甲,,丙");

  const Handle<InputField> field = page->GetNode()->At("input_ban")->GetComponent<InputField>();
  field->Focus();
  TypeText(",乙");
  // Enter commits the edited text to the stored list; the typed part is added at the end, so the
  // earlier blocks remain.
  TapKey(Key::Enter);
  EXPECT_EQ(ChatPage::GetBanChatList(), "甲,,丙,乙");
  // A new line makes the screen redraw. With 乙 now blocked as well, no sender of the history is
  // left to show.
  Send(MsgId::Chat, *Line("乙", "还在吗"));
  EXPECT_THAT(Senders(page), IsEmpty());

  // No text at all blocks no one, not even the empty name.
  ChatPage::SetBanChatList(std::nullopt);
  EXPECT_THAT(ChatPage::banChatList_(), IsEmpty());
  EXPECT_EQ(ChatPage::GetBanChatList(), "");
}

TEST_F(Chatting, ATapOnALineBlocksItsSenderAtOnceFromEitherScreen) {
  OpenPage();
  OpenPanel();
  page->GetNode()->SetActive(false);
  Tap(panel->GetNode()->At("chatList/Viewport/Content")->ChildAt(0));
  // The name is appended after a comma even when the list was empty, which explains the leading
  // one. The tap also copies the name to the clipboard.
  EXPECT_EQ(ChatPage::GetBanChatList(), ",甲");
  EXPECT_EQ(Device::ClipboardText(), "甲");
  // The lines already shown stay until the next redraw.
  EXPECT_THAT(Senders(panel), ElementsAre("甲", "乙"));
  page->GetNode()->SetActive(true);

  Tap(page->GetNode()->At("chatList/Viewport/Content")->ChildAt(1));
  EXPECT_EQ(ChatPage::GetBanChatList(), ",甲,乙");
  EXPECT_EQ(page->GetNode()->At("input_ban")->GetComponent<InputField>()->GetText(), ",甲,乙");
  // The new line redraws both screens, and the block made on the panel and the one made on the
  // page now apply to both.
  Send(MsgId::Chat, *Line("丙", "嗯"));
  EXPECT_THAT(Senders(page), ElementsAre("丙"));
  EXPECT_THAT(Senders(panel), ElementsAre("丙"));
}

TEST_F(Chatting, ShowingTheScreenFollowsTheNewestLine) {
  OpenPage();
  // These lines go straight into the client's history, so no screen hears of them until Show is
  // called below.
  for (int i = 0; i < 30; ++i) chat->hisChat_world.push_back(Line("甲", "第" + std::to_string(i) + "句"));
  page->GetNode()->SetActive(false);
  EXPECT_FALSE(ChatPage::openPage);
  page->GetNode()->SetActive(true);
  page->Show(chat->hisChat_world, false);
  EXPECT_TRUE(ChatPage::openPage);
  // The time lets the list scroll to its end; a vertical position of 0 is the bottom, where the
  // newest line is.
  StepSeconds(1.2f);
  EXPECT_NEAR(page->GetNode()->At("chatList")->GetComponent<ScrollView>()->VerticalPosition(), 0, 0.01f);
}

TEST_F(Chatting, LinesOfAnyLengthScriptOrMarkupStayInsideTheirRows) {
  // The history is replaced before the page opens, so the first drawing already has to cope with
  // wide letters, markup in names and messages, mixed scripts and a long verse.
  chat->hisChat_world = {
      Line("一个名字长得出奇的侠客们之首领大人", std::string(40, 'W')),
      Line("<size=96>大</size>", "<color=red><size=96>大字</size>"),
      Line("Ali", "مرحبا بكم في البوابة اليشمية ✓ 🐉 ᚠᚢᚦ"),
      Line("甲", "羌笛何须怨杨柳，春风不度玉门关。黄河远上白云间，一片孤城万仞山。"),
  };
  OpenPage();
  for (const Handle<Node> row : page->GetNode()->At("chatList/Viewport/Content")->Children()) {
    if (!row->IsActive()) continue;
    const Handle<Text> text = row->GetComponentInChildren<Text>();
    const Rect inRow = text->GetNode()->WorldRect();
    const Rect box = row->WorldRect();
    // The wrapped text has to fit the height of its own box at that box's width, and the checks
    // after it keep the box inside the row on all four sides.
    EXPECT_LE(text->PreferredHeightAt(inRow.width), inRow.height) << text->GetText();
    EXPECT_GE(inRow.x, box.x) << text->GetText();
    EXPECT_GE(inRow.y, box.y) << text->GetText();
    EXPECT_LE(inRow.x + inRow.width, box.x + box.width) << text->GetText();
    EXPECT_LE(inRow.y + inRow.height, box.y + box.height) << text->GetText();
  }
  Picture("chat-world");
}

TEST(ChatTime, ReadsAsMonthDayAndTheTwelveHourClock) {
  // The expected texts are in UTC, and tzset makes the C library take up the new zone before a
  // time is converted.
  setenv("TZ", "UTC", 1);
  tzset();
  // Midnight and noon are both written as 12, so second 0 reads 12:00. 1700000000 is 22:13 and
  // reads 10:13, as does the moment twelve hours before it, since nothing marks morning or
  // evening. The two extreme values cannot be turned into a date and give an empty text.
  const std::pair<int64_t, const char*> cases[] = {{0, "01/01 12:00"},
                                                   {1700000000, "11/14 10:13"},
                                                   {1709251199, "02/29 11:59"},
                                                   {1700000000 - 12 * 3600, "11/14 10:13"},
                                                   {INT64_MAX, ""},
                                                   {INT64_MIN, ""}};
  for (const auto& [seconds, text] : cases) EXPECT_EQ(ChatScreen::timeStamp(seconds), text) << seconds;
}

}  // namespace
