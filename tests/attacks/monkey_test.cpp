// A player who taps, drags, types and presses back at random while the links drop at random moments.
#include <fmt/format.h>

#include "attacks/attack.h"
#include "engine/scene/scene.h"
#include "journeys/journey.h"

using namespace Engine;

namespace {

// The middles of what is shown, where a player's finger goes most.
void CollectMiddles(const Handle<Node>& node, std::vector<Vec2>& found) {
  if (!node->IsActiveInTree()) return;
  const Vec2 middle = node->WorldRect().Center();
  if (kScreenRect.Contains(middle)) found.push_back(middle);
  for (const Handle<Node>& child : node->ChildrenView()) CollectMiddles(child, found);
}

class Monkey : public Journey, protected Seeded {
 protected:
  // A tap may start a video advert, whose stand-in tells of its loading at error level.
  Monkey() { AllowErrors("视频加载完成"); }

  Vec2 AnyPoint() {
    return {static_cast<float>(dice.Between(0, kScreenWidth - 1)),
            static_cast<float>(dice.Between(0, kScreenHeight - 1))};
  }

  Vec2 SomethingToTap() {
    std::vector<Vec2> middles;
    for (const Handle<Node>& root : Scene::Roots()) CollectMiddles(root, middles);
    return middles.empty() ? AnyPoint() : dice.Pick(middles);
  }

  void Act() {
    static const std::string kTexts[] = {"李青",
                                         "a",
                                         "12345678901234567890",
                                         "<color=#ff0000>红</color>",
                                         "\n",
                                         " ",
                                         "玉门春风玉门春风玉门春风玉门春风",
                                         "%s%d{}",
                                         "😀"};
    static const Key kKeys[] = {Key::Backspace, Key::Enter, Key::End, Key::Left, Key::Right, Key::Delete, Key::Home};
    // Each with its weight.
    const std::pair<int, std::function<void()>> kActions[] = {
        {8, [&] { Tap(SomethingToTap()); }},
        {2, [&] { Tap(AnyPoint()); }},
        {2, [&] { Drag(dice.Chance(0.5) ? SomethingToTap() : AnyPoint(), AnyPoint()); }},
        {1, [&] { Type(dice.Pick(kTexts)); }},
        {1, [&] { Press(dice.Pick(kKeys)); }},
        {1, [&] { Press(Key::Back); }},
        {1, [&] { DropALink(); }},
        {1, [&] { TowardsTheGame(); }},
        {3, [&] { Step(static_cast<int>(dice.Between(1, 30))); }},
    };
    int64_t roll = dice.Between(0, 19);
    for (const auto& [weight, action] : kActions) {
      if ((roll -= weight) < 0) return action();
    }
  }

  void DropALink() {
    Local::Service* services[] = {&server.login, &server.logic, &server.chat};
    const auto peers = dice.Pick(services)->Peers();
    if (!peers.empty()) dice.Pick(peers)->Close();
    ++drops;
  }

  // A monkey that has fallen back to the login screen would stay there: this leads it on, one button at a time.
  void TowardsTheGame() {
    for (const char* path : {"prelogin/account", "prelogin/pwd"}) {
      const Handle<Node> field = Find(path);
      if (!field || TextOf(*field) != "") continue;
      Tap(field->WorldRect().Center());
      Type("traveller");
    }
    for (const char* path : {"prelogin/loginBtn", "serverList/startBtn", "btnGroup/yesBtn", "createRole/check"}) {
      if (const Handle<Node> button = Find(path)) return Tap(button->WorldRect().Center());
    }
  }

  int64_t drops = 0;
};

TEST_F(Monkey, RandomPlayAndDroppedLinksBreakNothing) {
  const int64_t actions = Knob("JADEGATE_ACTIONS", 400);
  EnterGame();
  for (int64_t done = 0; done < actions; ++done) Act();
  std::cerr << fmt::format("{} actions, {} links dropped; {}\n", actions, drops, TakeCensus().Describe());
}

}  // namespace
