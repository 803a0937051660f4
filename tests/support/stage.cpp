#include "support/stage.h"

#include <cmath>

#include "engine/assets/resources.h"
#include "engine/assets/template.h"
#include "engine/scene/frame.h"

using namespace Engine;

void StepFrames(int count) {
  for (int i = 0; i < count; ++i) RunFrame();
}

void StepSeconds(float seconds) { StepFrames(static_cast<int>(std::lround(seconds / Clock::kFixedStepSeconds))); }

Handle<Node> Spawn(std::string xml, Handle<Node> parent) {
  return Template({Resources(), "test.xml", std::move(xml)}).Instantiate(parent);
}
