#include "support/stage.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <thread>

#include "engine/assets/resources.h"
#include "engine/assets/template.h"
#include "engine/scene/frame.h"

using namespace Engine;

void StepFrames(int count) {
  for (int i = 0; i < count; ++i) RunFrame();
}

void StepSeconds(float seconds) { StepFrames(static_cast<int>(std::lround(seconds / Clock::kFixedStepSeconds))); }

void StepUntil(const std::function<bool()>& condition) {
  using namespace std::chrono_literals;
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
