/*
 * Keeps game time and Unix time, both moved forward by `BeginFrame` alone. Game time limits how
 * far one frame can take it, while Unix time takes the full elapsed time.
 */
#include "engine/core/clock.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/core/describe.h"

namespace Engine::Clock {
namespace {

using std::chrono::duration_cast;

constexpr Duration kLongestFrame{333'333};

struct State {
  Duration now{0};
  Duration delta{0};
  int64_t frames = 0;
  // Atomic because other threads may read it. The other fields are plain and belong to the thread
  // that runs the frames.
  std::atomic<int64_t> unixMicroseconds =
      duration_cast<Duration>(std::chrono::system_clock::now().time_since_epoch()).count();
};

State& TheState() {
  static State state;
  return state;
}

}  // namespace

Duration Now() { return TheState().now; }
float Seconds() { return std::chrono::duration<float>(Now()).count(); }
float DeltaSeconds() { return std::chrono::duration<float>(TheState().delta).count(); }
int64_t FrameCount() { return TheState().frames; }
int64_t UnixMilliseconds() { return TheState().unixMicroseconds / 1000; }

Duration After(double seconds) {
  // The cap keeps the microseconds, 3.2e15 at most, well within 64 bits. NaN fails `seconds > 0`
  // and counts as 0.
  constexpr double kCentury = 3.2e9;
  return Now() + Duration(seconds > 0 ? std::llround(std::min(seconds, kCentury) * 1e6) : 0);
}

void BeginFrame(Duration elapsed) {
  State& state = TheState();
  // After a stall of 2 s this grows by 2,000,000, but `now` by 333,333.
  state.unixMicroseconds += elapsed.count();
  state.delta = std::min(elapsed, kLongestFrame);
  state.now += state.delta;
  ++state.frames;
}

DESCRIBE_NAMESPACE("Time") {
  type.StaticProperty("time", Seconds).StaticProperty("deltaTime", DeltaSeconds);
  type.StaticProperty("frameCount", FrameCount).Constant("fixedDeltaTime", kFixedStepSeconds);
}

}  // namespace Engine::Clock
