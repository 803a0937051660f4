// Two players on one server: world chat between their clients, a blocked sender, and the server's notices.
#include "wire/messages/chat.h"

#include "engine/widgets/scroll_view.h"
#include "journeys/journey.h"
#include "journeys/second_player.h"
#include "net/chat_service.h"

namespace {

class Chatting : public Journey {
 protected:
  Chatting() {
    EnterGame("traveller", "李青");
    other.EnterGame("wanderer", "霍去病");
  }

  // Waits until the chat client holds the line.
  void AwaitLine(const std::string& msg) {
    // Looks at this client's history but waits through the other player. Only the newest line is
    // compared, so call it before anything else is said.
    other.StepUntil([&] {
      const auto& lines = ChatService::GetInstance()->hisChat_world;
      return !lines.empty() && lines.back()->msg == msg;
    });
  }
  std::vector<std::string> Shown(std::string_view list) { return ChatWordsShown(*Await(list)); }

  // The second player is given a function that steps this client, so both move on while it acts or
  // waits. As a member it is ready before the constructor's body uses it.
  SecondPlayer other{[this] { Step(); }, server.Address()};
};

TEST_F(Chatting, PlayersTalkOnTheWorldChannelAndOneBlocksTheOther) {
  other.Fill("chatPanel/input", "有人吗？");
  other.Tap("chatPanel/send");
  AwaitLine("有人吗？");
  EXPECT_THAT(Shown("chatPanel/chatList/Viewport/Content"), testing::Contains("有人吗？"));
  Picture("battle-chat");

  Tap("topUI/chatBtn");
  Await("chat/chatList");
  Picture("chat");
  Fill("chat/input", "在的，少侠请讲");
  Tap("chat/send");
  other.StepUntil([&] { return !other.FindText("在的，少侠请讲").is_null(); });
  // The fallback "x" makes the check fail if the node reports no text at all; an emptied input
  // gives "".
  EXPECT_EQ(other.Find("chatPanel/input").value("text", "x"), "");

  Tap(FindText("有人吗？"));
  // The row answers after its feedback.
  Step(10);
  EXPECT_EQ(TextAt("chat/input_ban"), ",霍去病");
  other.Step(50 * 31);
  other.Fill("chatPanel/input", "还在吗");
  other.Tap("chatPanel/send");
  AwaitLine("还在吗");
  // The blocked sender's line still reaches the history, as the wait above shows, and is kept out
  // of the list alone. The player's own line stays, so the block goes by sender.
  const auto shown = Shown("chat/chatList/Viewport/Content");
  EXPECT_THAT(shown, testing::Contains("在的，少侠请讲"));
  EXPECT_THAT(shown, testing::Not(testing::Contains("有人吗？")));
  EXPECT_THAT(shown, testing::Not(testing::Contains("还在吗")));
  Picture("chat-blocked");
}

TEST_F(Chatting, GuildFellowsTalkOnTheirOwnChannel) {
  Tap("chatPanel/chatKind/guildBtn");
  other.Tap("chatPanel/chatKind/guildBtn");
  other.Step(20);
  other.Fill("chatPanel/input", "义军集合");
  other.Tap("chatPanel/send");
  ASSERT_TRUE(StepUntil([&] { return !!FindText("义军集合"); }));
  // Guild history is kept by guild name, and at() throws if nothing was stored under it.
  const auto& guild = ChatService::GetInstance()->hisChat_guild.at("玉门义军");
  ASSERT_FALSE(guild.empty());
  EXPECT_EQ(guild.back()->kind, 2);
  // The world channel never saw it.
  Tap("chatPanel/chatKind/worldBtn");
  EXPECT_FALSE(FindText("义军集合"));
  Picture("battle-chat-world-again");
}

// Lines that the chat server pushes to every client, as another player's would come.
class BattleChat : public Journey {
 protected:
  // `prepare` is handed on to EnterGame and receives the server's role; a derived fixture uses it
  // to change the character.
  explicit BattleChat(const std::function<void(Local::Role&)>& prepare = nullptr) {
    EnterGame("traveller", "李青", prepare);
    // Past the panel's own scroll when it is shown.
    Step(100);
  }

  // Numbers run on through the whole test, so no two lines are alike: after Push(12), Push(1)
  // sends the 13th. Lines go straight to the peers, and awaiting the last one covers those before
  // it.
  void Push(int count) {
    for (int i = 0; i < count; ++i) {
      Chat::ResChat line;
      line.kind = 1;
      line.serverName = "玉门春风";
      line.selfName = "驼铃";
      line.level = 5;
      line.msg = "第" + std::to_string(++_pushed) + "声驼铃";
      line.time = 1'700'000'000;
      for (const auto& peer : server.chat.Peers()) peer->Send(Chat::MsgId::Chat, line);
    }
    const std::string last = "第" + std::to_string(_pushed) + "声驼铃";
    ASSERT_TRUE(StepUntil([&] {
      const auto& lines = ChatService::GetInstance()->hisChat_world;
      return !lines.empty() && lines.back()->msg == last;
    }));
    // The list follows over a second.
    Step(60);
  }
  // 0 is the bottom, where the newest line stands, and 1 is the top.
  float Position() { return Await("chatPanel/chatList")->GetComponent<Engine::ScrollView>()->VerticalPosition(); }

 private:
  int _pushed = 0;
};

TEST_F(BattleChat, ThePanelFollowsNewLinesUnlessTheReaderHasScrolledUp) {
  Push(12);
  EXPECT_LT(Position(), 0.01f);
  EXPECT_TRUE(Pilot::Reaches(FindText("第12声驼铃")));
  Picture("battle-chat-follows");

  const Engine::Rect list = Await("chatPanel/chatList")->WorldRect();
  // The finger moves 460 down, which brings older lines into view.
  Drag(list.Center() + Engine::Vec2(0, 60), list.Center() - Engine::Vec2(0, 400));
  Step(60);
  ASSERT_GT(Position(), 0.5f);
  // The rows above the new one keep their places.
  const float readingAt = FindText("第3声驼铃")->WorldRect().Center().y;
  Push(1);
  EXPECT_GT(Position(), 0.5f);
  // The scroll position is a share of the content's height and shifts as a row is added, so the
  // place of a row on the screen is compared instead.
  EXPECT_FLOAT_EQ(FindText("第3声驼铃")->WorldRect().Center().y, readingAt);
}

TEST_F(BattleChat, WhatOneCharacterTypedIsGoneForTheNext) {
  Fill("chatPanel/input", "未发出的话");
  LogOut();
  EnterGame("wanderer", "王五");
  EXPECT_EQ(TextAt("chatPanel/input"), "");
}

// Its guild sends are refused, and so never come back as the line that the sending screen waits for.
class GuildlessBattleChat : public BattleChat {
 protected:
  GuildlessBattleChat() : BattleChat([](Local::Role& role) { role.info->guildName = ""; }) {}
};

TEST_F(GuildlessBattleChat, ASendLeftUnansweredAtALogOutLeavesTheNextCharactersWordsAlone) {
  // The refusal is expected here, so its error is allowed before the send that causes it.
  AllowErrors("还没有进入行会频道");
  Tap("chatPanel/chatKind/guildBtn");
  Fill("chatPanel/input", "有人吗");
  Tap("chatPanel/send");
  EXPECT_TRUE(AwaitText("还没有进入行会频道"));
  LogOut();
  EnterGame("wanderer", "王五");
  Fill("chatPanel/input", "半句话");
  // A world line arrives while the next character is typing. If the screen still waited for the
  // unanswered send, it might clear these words.
  Push(1);
  EXPECT_EQ(TextAt("chatPanel/input"), "半句话");
}

class Notices : public Journey {};

TEST_F(Notices, ANoticePassesAlongTheTopOfTheBattlePage) {
  EnterGame();
  server.Announce("霍去病：今夜子时攻打楼兰");
  ASSERT_TRUE(StepUntil([&] { return TextAt("broadcast/Message") == "霍去病：今夜子时攻打楼兰"; }));
  const float entry = Find("broadcast/Message")->LocalPosition().x;
  Step(100);
  // The notice runs to the left, so x falls: over 100 frames by more than 150.
  EXPECT_LT(Find("broadcast/Message")->LocalPosition().x, entry - 150);
  Picture("notice");
}

}  // namespace
