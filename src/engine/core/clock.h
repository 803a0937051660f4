// The one clock. It moves only when a frame begins, so tests and the pilot step it.
#pragma once

#include <chrono>
#include <cstdint>

namespace Engine::Clock {

using Duration = std::chrono::microseconds;

inline constexpr Duration kFixedStep{20'000};
inline constexpr float kFixedStepSeconds = 0.02f;

// Game time since the start. After a stall it has moved by a third of a second at most.
Duration Now();
float Seconds();
float DeltaSeconds();
int64_t FrameCount();
// Unix time: the real time at the start plus everything that frames have been told has passed. Any thread may ask.
int64_t UnixMilliseconds();

// The game time `seconds` from now, whatever a script passes for them.
Duration After(double seconds);

void BeginFrame(Duration elapsed);

}  // namespace Engine::Clock
