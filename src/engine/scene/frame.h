// One turn of the game loop, and the application's start and end.
#pragma once

#include <optional>

#include "engine/core/clock.h"

namespace Engine {

// Input, services, fixed steps, updates, delayed calls, routines, animation, late updates, routines that wait for the
// end of the frame, destruction, layout. Drawing is left to the caller.
void RunFrame(Clock::Duration elapsed = Clock::kFixedStep);

// Where the engine's other systems take their turn.
enum class FramePhase { Input, Services, Animation, Layout };

// At namespace scope: `const FrameStep kStep(FramePhase::Animation, StepTweens);`
struct FrameStep {
  FrameStep(FramePhase phase, void (*step)());
};

// Says that the picture has changed.
void RequestRedraw();
// True when it has since the last call.
bool TakeRedrawRequest();

// Asks for a frame by that game time, for something that is due then: the next picture of an animation, a delayed
// call, a routine's wait. While the picture stays as it is, the window's loop rests until the earliest of them.
void RequestFrameBy(Clock::Duration time);
// The earliest time asked for since the last call.
std::optional<Clock::Duration> TakeFrameRequest();

void NotifyFocus(bool focused);
void NotifyPause(bool paused);

// Asks the loop to end after this frame.
void RequestQuit();
bool QuitRequested();
// Tells the components that the application quits, then destroys every node.
void Shutdown();

}  // namespace Engine
