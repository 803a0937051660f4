// What the client does on the way into the game and once it is there, against the local server.
#include "engine/core/convert.h"
#include "engine/draw/image.h"
#include "foundation/event_center.h"
#include "journeys/journey.h"
#include "script/lua_script.h"
#include "ui/animation/player_animation_controller.h"
#include "ui/markers.h"
#include "ui/ui_manager.h"
#include "wire/messages/common.h"
#include "wire/messages/logic.h"

namespace {

using GameEntry = Journey;

constexpr auto kQuestion = "链接断开，是否重新链接";

void HangUpOnEveryone(Local::Service& service) {
  for (const auto& peer : service.Peers()) peer->Close();
}

// A new role's loading page, while the server keeps the storage to itself.
class Loading : public Journey {
 protected:
  Loading() {
    server.logic.OnBody(static_cast<int32_t>(LogicSer::MsgId::GetStorageData), [this](auto&, auto) { ++storageAsked; });
    server.logic.On<LogicSer::ReqEnterGame>(LogicSer::MsgId::EnterGame, [this](auto&, const auto&) {
      ++entries;
      return LogicSer::ResEnterGame();
    });
    LogIn();
    TapText("玉门春风");
    Tap("serverList/startBtn");
    Tap("btnGroup/yesBtn");
    Fill("roleName", "李青");
    Tap("createRole/check");
    // Past the last of the screens.
    if (!StepUntil([&] { return storageAsked == 1 && Find("battlePage"); })) throw std::runtime_error("no loading");
    Step(10);
  }

  void ExpectStillLoading() {
    Step(50);
    EXPECT_TRUE(Find("loadingPage"));
    EXPECT_EQ(entries, 0);
  }
  void AnswerTheStorageAndEnter() {
    for (const auto& peer : server.logic.Peers()) {
      peer->Send(LogicSer::MsgId::GetStorageData, LogicSer::ResGetStorageData());
    }
    ASSERT_TRUE(StepUntil([&] { return !Find("loadingPage"); }));
    Step(50);
    EXPECT_EQ(entries, 1);
  }

  int storageAsked = 0;
  int entries = 0;
};

// The logic server goes away meanwhile, and the player reconnects.
TEST_F(Loading, AReconnectEntersTheGameOnceEveryAnswerHasCome) {
  HangUpOnEveryone(server.logic);
  AwaitText(kQuestion);
  Tap("btnGroup/yesBtn");
  ASSERT_TRUE(StepUntil([&] { return storageAsked == 2; }));
  ExpectStillLoading();
  AnswerTheStorageAndEnter();
  EXPECT_EQ(storageAsked, 2);
}

// As from a server gone wrong.
TEST_F(Loading, ALoginAnsweredTwiceStartsNoSecondLoading) {
  LogicSer::ResLogin again;
  again.info = server.FindRole("李青")->info;
  for (const auto& peer : server.logic.Peers()) peer->Send(LogicSer::MsgId::Login, again);
  ExpectStillLoading();
  AnswerTheStorageAndEnter();
  EXPECT_EQ(storageAsked, 1);
}

// Notices that pile up over the question only hide it until the player has read them.
TEST_F(GameEntry, AFloodOfNoticesLeavesTheQuestionToReconnect) {
  EnterGame();
  HangUpOnEveryone(server.logic);
  AwaitText(kQuestion);
  CommonProtocol::ErrorCode notice;
  notice.level = 2;
  for (int i = 0; i < 40; ++i) {
    notice.info = "通知" + std::to_string(i % 20);
    for (const auto& peer : server.chat.Peers())
      peer->Send(CommonProtocol::MsgIdCommonProtocol::MsgIdErrorInfo, notice);
  }
  AwaitText("通知19");
  Step(5);
  Picture("notices-over-the-question");
  int read = 0;
  for (Handle<Engine::Node> button; (button = Find("btnGroup/confirmBtn")); ++read) {
    Tap(button);
    ASSERT_TRUE(StepUntil([&] { return !button->IsActiveInTree(); }));
  }
  EXPECT_EQ(read, 15);
  Tap("btnGroup/yesBtn");
  EXPECT_TRUE(AwaitText("重连成功"));
}

// The screens that show instances redraw on this event, however the answer was asked for.
TEST_F(GameEntry, EveryAnswerAboutTheInstancesAsksTheScreensToRedrawThem) {
  EnterGame();
  int refreshes = 0;
  EventCenter::EM::Singleton().Add(UIManager::kInstanceRefresh, [&] { ++refreshes; });

  const auto peers = server.logic.Peers();
  ASSERT_EQ(peers.size(), 1u);
  for (int i = 0; i < 2; ++i) peers.front()->Send(LogicSer::MsgId::GameInstanceData, LogicSer::ResGameInstanceData{});
  EXPECT_TRUE(StepUntil([&] { return refreshes == 2; }));
  Step(5);
  EXPECT_EQ(refreshes, 2);
}

// Scripts place characters through the same loader as their other assets; each call is a character of its own.
TEST_F(GameEntry, ACharacterForTheWorldStandsInWhateverAsksForOne) {
  EnterGame();
  const Handle<Engine::Node> battle = UIManager::GetUI(UIManager::UIType::BattlePage);
  const Handle<Engine::Node> first = Extend::getRoleInstance(battle);
  const Handle<Engine::Node> second = Extend::getRoleInstance(battle);
  Step();
  EXPECT_NE(first, second);
  for (const Handle<Engine::Node> role : {first, second}) {
    EXPECT_EQ(role->Parent(), battle);
    EXPECT_TRUE(role->GetComponent<PlayerAnimationController>());
    EXPECT_TRUE(role->GetComponent<Engine::Image>()->GetSprite());
  }
}

// A rename costs more than the price: exactly the price is not enough, and the window stays for another try.
TEST_F(GameEntry, ARenameNeedsMoreDiamondsThanItsPrice) {
  const Local::Role& role =
      EnterGame("traveller", "李青", [](Local::Role& made) { made.info->package->diamondCount = 1000; });
  Tap("topUI/nameBtn");
  Fill("tipPage/input", "飞将军");
  Tap("btnGroup/yesBtn");
  EXPECT_TRUE(AwaitText("元宝不足"));
  Step(10);
  EXPECT_EQ(std::string(role.info->name), "李青");
  EXPECT_EQ(TextAt("tipPage/input"), "飞将军");
}

// Scripts animate with the same player as the host, from a folder or from frames of their own.
TEST_F(GameEntry, AScriptPlaysFramesItHasGathered) {
  EnterGame();
  const Engine::Value speeds = LuaAdapter::LuaScript::Execute(R"(
    local node = NewObject("Node", "spark")
    local player = node:AddComponent(typeof("SrcAnimator"))
    local frames = {Resources.Load("animation/orange/1", Sprite), Resources.Load("animation/orange/2", Sprite)}
    player:SetClips(frames, 10, true)
    local fromFrames = player.speed
    player:SetClips("animation/orange", 0, true)
    return fromFrames * 100 + player.speed)",
                                                              "frames");
  // Ten frames a second is five steps a frame; the folder's eight frames at speed 0 take sixteen steps each.
  EXPECT_EQ(Engine::FromValue<double>(speeds), 516);
}

}  // namespace
