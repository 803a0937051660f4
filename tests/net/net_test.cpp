/*
 * Builds the stage the network tests share: an engine with the sample data, a node for the
 * services, and ports that write what they are asked into `_shown` instead of drawing it. Buttons
 * and answers are kept as actions, so a test plays the player by calling them.
 */
#include "net_test.h"

#include <fmt/format.h>

#include "engine/assets/resources.h"
#include "engine/scene/frame.h"
#include "support/folders.h"

using Engine::Action;
using Line = NetPorts::Line;

NetTest::NetTest() {
  Engine::SetDataFolder(SampleDataFolder());
  node = Engine::Node::Create("services");

  NetPorts& ports = NetPorts::Get();
  ports.fly = [this](Line line) { _shown.push_back("fly " + line); };
  ports.playSound = [this](Line path) { _shown.push_back(path); };
  ports.flashTopStateBar = [this] { _shown.push_back("top bar"); };
  ports.showItems = [this](const auto& items, Line line) {
    _shown.push_back(fmt::format("{} {}", line, items.size()));
  };
  // Replaces `yes` alone; `no` stays that of the last `confirm`.
  ports.alert = [this](Line notice, Action call) {
    _shown.push_back("alert " + notice);
    yes = std::move(call);
  };
  ports.confirm = [this](Line notice, Action confirm, Action cancel) {
    _shown.push_back("confirm " + notice);
    yes = std::move(confirm);
    no = std::move(cancel);
  };
  ports.input = [this](Line notice, Line, NetPorts::Answer confirm) -> Action {
    _shown.push_back("input " + notice);
    answer = std::move(confirm);
    // The client may keep it past this test.
    return [this, alive = std::weak_ptr(_alive), notice = std::string(notice)] {
      // `_alive` ends with the fixture, so a late call leaves `_shown` alone.
      if (alive.lock()) _shown.push_back("closed input " + notice);
    };
  };
  ports.loading = [this](Line, float) -> Action {
    // Counted down by the returned action, so zero means that no mask is left open.
    ++openMasks;
    return [this] { --openMasks; };
  };
}

NetTest::~NetTest() { Engine::Shutdown(); }

std::vector<std::string> NetTest::AwaitShown() {
  StepUntil([this] { return !_shown.empty(); });
  return TakeShown();
}
