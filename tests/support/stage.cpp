/*
 * Drives the engine's frames by hand, so that game time passes as fast as the frames can run, and
 * spawns nodes from xml text.
 */
#include "support/stage.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <thread>
#include <utility>

#include "engine/assets/resources.h"
#include "engine/assets/template.h"
#include "engine/scene/frame.h"

using namespace Engine;

void StepFrames(int count) {
  for (int i = 0; i < count; ++i) RunFrame();
}

void StepSeconds(float seconds) { StepFrames(static_cast<int>(std::lround(seconds / Clock::kFixedStepSeconds))); }

void StepResting(float seconds) {
  using namespace std::chrono_literals;
  constexpr Clock::Duration kRest = 100ms;
  // Makes the first frame run, since the rest depend on its answers.
  bool changed = true;
  std::optional<Clock::Duration> asked;
  Clock::Duration skipped{0};
  for (int frame = 0, count = static_cast<int>(std::lround(seconds / Clock::kFixedStepSeconds)); frame < count;
       ++frame) {
    skipped += Clock::kFixedStep;
    // A frame is left out while the picture stands still, nothing asked for falls due and under
    // 100 ms have gathered. At 20 ms each, four are skipped and the fifth runs with all 100 ms.
    if (!changed && !(asked && *asked <= Clock::Now() + skipped) && skipped < kRest) continue;
    RunFrame(std::exchange(skipped, Clock::Duration(0)));
    changed = TakeRedrawRequest();
    asked = TakeFrameRequest();
  }
}

void StepUntil(const std::function<bool()>& condition) {
  using namespace std::chrono_literals;
  // Measured in real time, as game time runs ahead by 20 ms a frame.
  const auto deadline = std::chrono::steady_clock::now() + 20s;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) throw std::runtime_error("the condition did not come true");
    StepFrames();
    std::this_thread::sleep_for(100us);
  }
}

Handle<Node> Spawn(std::string xml, Handle<Node> parent) {
  return Template({Resources(), "test.xml", std::move(xml)}).Instantiate(parent);
}
