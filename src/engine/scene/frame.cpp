/*
 * Runs one turn of the game loop in a fixed order and holds the loop's shared state: the
 * registered steps, the time reached by fixed steps, and the requests for a redraw, a frame or the
 * end. Other systems register their steps through FrameStep. The Take functions hand a request
 * over and reset it.
 */
#include "engine/scene/frame.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/scene/delayed_calls.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene.h"

namespace Engine {
namespace {

struct Loop {
  std::vector<std::pair<FramePhase, void (*)()>> steps;
  Clock::Duration fixedTime{0};
  std::optional<Clock::Duration> frameBy;
  bool redraw = true;
  bool quit = false;
};

Loop& TheLoop() {
  // Made at first use and never destroyed: FrameStep objects in other files may register before
  // this file's own globals exist.
  static Loop& loop = *new Loop;
  return loop;
}

void RunPhase(FramePhase wanted) {
  for (const auto& [phase, step] : TheLoop().steps) {
    if (phase == wanted) Guard("frame", step);
  }
}

}  // namespace

void RunFrame(Clock::Duration elapsed) {
  Clock::BeginFrame(elapsed);
  RunPhase(FramePhase::Input);
  RunPhase(FramePhase::Services);
  // Catches up in whole steps and carries the rest over. If a step were 20 ms, with fixedTime at 0
  // and the clock at 50, two would run and 10 ms would wait.
  for (auto& time = TheLoop().fixedTime; time + Clock::kFixedStep <= Clock::Now(); time += Clock::kFixedStep) {
    Lifecycle::FixedUpdate();
  }
  Lifecycle::Update();
  DelayedCalls::RunDue();
  RoutineRun::StepAll();
  RunPhase(FramePhase::Animation);
  Lifecycle::LateUpdate();
  RoutineRun::StepEndOfFrame();
  Lifecycle::DestroyDoomed();
  RunPhase(FramePhase::Layout);
  Tracked::Sweep();
}

FrameStep::FrameStep(FramePhase phase, void (*step)()) { TheLoop().steps.emplace_back(phase, step); }

void RequestRedraw() { TheLoop().redraw = true; }

bool TakeRedrawRequest() { return std::exchange(TheLoop().redraw, false); }

void RequestFrameBy(Clock::Duration time) {
  std::optional<Clock::Duration>& frameBy = TheLoop().frameBy;
  frameBy = std::min(frameBy.value_or(time), time);
}

std::optional<Clock::Duration> TakeFrameRequest() { return std::exchange(TheLoop().frameBy, std::nullopt); }

void NotifyFocus(bool focused) { Lifecycle::ApplicationFocus(focused); }

void NotifyPause(bool paused) { Lifecycle::ApplicationPause(paused); }

void RequestQuit() { TheLoop().quit = true; }

bool QuitRequested() { return TheLoop().quit; }

void Shutdown() {
  Lifecycle::ApplicationQuit();
  for (const Handle<Node> root : Scene::Roots()) {
    // Destroying an earlier root may have destroyed this one too.
    if (root) root->DestroyNow();
  }
  Tracked::Sweep();
}

}  // namespace Engine
