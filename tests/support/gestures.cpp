/*
 * Queues pointer and key events and steps frames after them, so that the effects are there when a
 * call returns.
 */
#include "support/gestures.h"

#include "engine/input/input_queue.h"
#include "support/stage.h"

using namespace Engine;

Vec2 MiddleOf(Handle<Node> node) { return node->WorldRect().Center(); }

void PressAt(Vec2 point) {
  InputQueue::PointerDown(point);
  StepFrames();
}

void MoveTo(Vec2 point) {
  InputQueue::PointerMove(point);
  StepFrames();
}

void ReleaseAt(Vec2 point) {
  InputQueue::PointerUp(point);
  StepFrames();
}

void ClickAt(Vec2 point) {
  PressAt(point);
  ReleaseAt(point);
}

void DragBy(Vec2 from, Vec2 way) {
  PressAt(from);
  MoveTo(from + way / 2.0f);
  MoveTo(from + way);
  StepSeconds(0.4f);
  ReleaseAt(from + way);
}

void TypeText(std::string text) {
  InputQueue::Type(std::move(text));
  StepFrames();
}

// Down and up reach the queue before the same step, unlike a click, which steps frames between
// press and release.
void TapKey(Key key) {
  InputQueue::KeyDown(key);
  InputQueue::KeyUp(key);
  StepFrames();
}
