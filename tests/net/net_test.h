// What the tests of this folder start from: the sample settings, a log, and ports that note what they are asked.
#pragma once

#include <gmock/gmock.h>

#include <memory>

#include "engine/scene/node.h"
#include "net/ports.h"
#include "peer/peer.h"
#include "support/log_capture.h"
#include "support/stage.h"

class NetTest : public testing::Test {
 protected:
  NetTest();
  ~NetTest() override;

  // What was shown or played since the last call, such as "fly 验证成功".
  std::vector<std::string> TakeShown() { return std::exchange(_shown, {}); }
  // Steps frames until there is something.
  std::vector<std::string> AwaitShown();

  LogCapture log;
  Handle<Engine::Node> node;
  // The buttons of the last window.
  Engine::Action yes;
  Engine::Action no;
  NetPorts::Answer answer;
  int openMasks = 0;

 private:
  std::vector<std::string> _shown;
  std::shared_ptr<int> _alive = std::make_shared<int>();
};
