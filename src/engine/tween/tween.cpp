/*
 * Keeps a list of tweens and moves them on in the animation phase of each frame. A step adds the
 * frame's time to what has elapsed, derives the pass and the progress within it, and hands the
 * eased value to the function that shows it. Callbacks run in the midst of this and may pause,
 * restart or kill the tween, so its state is asked again between them. Killed tweens stay in the
 * list as false handles until the end of a step.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/describe.h"
#include "engine/core/log.h"
#include "engine/scene/frame.h"

namespace Engine {
namespace {

// In the order they were made. Ended ones leave after a step, so an index stays good while callbacks run.
std::vector<Handle<Tween>>& AllTweens() {
  // Never freed, so it is still there for whatever runs while the program exits.
  static auto& tweens = *new std::vector<Handle<Tween>>;
  return tweens;
}

Clock::Duration Lasting(double seconds) { return Clock::After(seconds) - Clock::Now(); }

// By value, because the callback may replace itself.
void Notify(Action action) {
  if (action) Guard("tween callback", action);
}

const FrameStep kStep(FramePhase::Animation, Tween::StepAll);

}  // namespace

// A pass lasts at least one tick, because progress is found by dividing by its length. Subject and
// target start out the same, but SetTarget replaces only the target.
Tween::Tween(Handle<Tracked> target, float seconds, Begin begin)
    : _subject(target),
      _target(target),
      _begin(std::move(begin)),
      _passLength(std::max(Lasting(seconds), Clock::Duration(1))) {}

Handle<Tween> Tween::Create(Handle<Tracked> target, float seconds, Begin begin) {
  return AllTweens().emplace_back(new Tween(target, seconds, std::move(begin)));
}

int Tween::KillAllOf(Handle<Tracked> target, bool complete) {
  // Without this, an empty handle would match the tweens that have no target.
  if (!target) return 0;
  int killed = 0;
  // The count is fixed beforehand, so tweens that a callback makes for the same target are spared.
  // An index outlasts the growth of the list, which an iterator would not.
  for (size_t index = 0, count = AllTweens().size(); index < count; ++index) {
    Tween* tween = AllTweens()[index].Get();
    if (!tween || tween->_target != target) continue;
    tween->Kill(complete);
    ++killed;
  }
  return killed;
}

void Tween::StepAll() {
  const Clock::Duration delta = Lasting(Clock::DeltaSeconds());
  // A tween made by a callback during this loop takes its first step in the next frame.
  for (size_t index = 0, count = AllTweens().size(); index < count; ++index) {
    if (Tween* tween = AllTweens()[index].Get()) tween->Step(delta);
  }
  std::erase_if(AllTweens(), [](Handle<Tween> tween) { return !tween; });
  // At the display's rate while one plays, its delay included.
  if (std::ranges::any_of(AllTweens(), [](Handle<Tween> tween) { return tween->IsPlaying(); })) {
    RequestFrameBy(Clock::Now());
  }
}

Handle<Tween> Tween::SetEase(Ease ease) {
  _ease = ease;
  return this;
}

Handle<Tween> Tween::SetDelay(float seconds) {
  _delay = Lasting(seconds);
  return this;
}

Handle<Tween> Tween::SetLoops(int passes, LoopKind kind) {
  _passes = passes < 0 ? kForever : std::max(passes, 1);
  _loopKind = kind;
  return this;
}

Handle<Tween> Tween::SetAutoKill(bool autoKill) {
  _autoKill = autoKill;
  return this;
}

Handle<Tween> Tween::SetTarget(Handle<Tracked> target) {
  _target = target;
  return this;
}

Handle<Tween> Tween::OnPlay(Action action) {
  _onPlay = std::move(action);
  return this;
}

Handle<Tween> Tween::OnPause(Action action) {
  _onPause = std::move(action);
  return this;
}

Handle<Tween> Tween::OnUpdate(Action action) {
  _onUpdate = std::move(action);
  return this;
}

Handle<Tween> Tween::OnStepComplete(Action action) {
  _onStepComplete = std::move(action);
  return this;
}

Handle<Tween> Tween::OnComplete(Action action) {
  _onComplete = std::move(action);
  return this;
}

Handle<Tween> Tween::Play() {
  // A completed tween is not revived by this; that takes Restart.
  if (_state == State::Paused) _state = State::Playing;
  return this;
}

Handle<Tween> Tween::Pause() {
  if (IsPlaying()) {
    // The state changes before the callback, so a Play called from it is not overwritten.
    _state = State::Paused;
    _playAnnounced = false;
    Notify(_onPause);
  }
  return this;
}

void Tween::Restart() {
  // The delay is part of the elapsed time, so it is waited for again.
  _elapsed = {};
  _state = State::Playing;
  _playAnnounced = false;
}

void Tween::Complete() {
  if (IsComplete() || _passes == kForever || IsOrphan()) return;
  // Set before the progress is shown, because IsAtEnd then holds whatever time has elapsed, and
  // the last pass is shown at its end.
  _state = State::Complete;
  if (!ShowProgress()) return;
  Notify(_onStepComplete);
  Finish();
}

void Tween::Kill(bool complete) {
  if (complete) Complete();
  // Completing may already have killed it. An endless tween, which Complete leaves alone, still
  // ends here.
  if (Exists()) Retire();
}

void Tween::Step(Clock::Duration delta) {
  // Tested before the state, so that a paused tween also goes with its target.
  if (IsOrphan()) return Kill();
  if (!IsPlaying()) return;
  const int64_t passesBefore = PassesDone();
  _elapsed += delta;
  if (_elapsed <= _delay) return;

  const auto goesOn = [this] { return Exists() && !IsComplete() && !IsOrphan(); };
  if (!std::exchange(_playAnnounced, true)) Notify(_onPlay);
  if (goesOn() && ShowProgress()) Notify(_onUpdate);
  // A long frame reports once: with passes of 0.1 seconds, a first step of 0.25 ends two of them
  // and makes one call.
  if (goesOn() && PassesDone() > passesBefore) Notify(_onStepComplete);
  if (goesOn() && IsAtEnd()) {
    _state = State::Complete;
    Finish();
  }
}

// An id with a false handle means a target that has gone, while an id of 0 means there never was
// one.
bool Tween::IsOrphan() const { return (_subject.Id() != 0 && !_subject) || (_target.Id() != 0 && !_target); }

bool Tween::IsAtEnd() const { return _passes != kForever && (IsComplete() || PassesDone() >= _passes); }

// During the delay the difference is negative, hence the lower bound of 0.
int64_t Tween::PassesDone() const { return std::max<int64_t>((_elapsed - _delay) / _passLength, 0); }

bool Tween::ShowProgress() {
  // At the end the division already points to the next pass at time 0, so the last pass is shown
  // at time 1 instead. With two Yoyo passes that is pass 1, backwards, which ends at the start
  // value.
  const int64_t pass = IsAtEnd() ? _passes - 1 : PassesDone();
  const double time = IsAtEnd() ? 1 : 1.0 * ((_elapsed - _delay) % _passLength) / _passLength;
  const bool backwards = _loopKind == LoopKind::Yoyo && pass % 2 == 1;
  const bool shown = Guard("tween", [&] {
    // Emptied as it is called, so the start value is read once and a restart uses the same one.
    if (_begin) _show = std::exchange(_begin, nullptr)();
    if (_show) _show(Eased(_ease, backwards ? 1 - time : time));
  });
  if (!shown) Kill();
  return Exists();
}

void Tween::Finish() {
  Notify(_onComplete);
  // The callback may have restarted it.
  if (_autoKill && IsComplete()) Kill();
}

DESCRIBE(LoopKind) { type.Enumerator("Restart", LoopKind::Restart).Enumerator("Yoyo", LoopKind::Yoyo); }

DESCRIBE(Tween) {
  type.Static("KillAllOf", &Tween::KillAllOf);
  type.Property("isPlaying", &Tween::IsPlaying).Property("isComplete", &Tween::IsComplete);
  type.Method("SetEase", &Tween::SetEase).Method("SetDelay", &Tween::SetDelay).Method("SetLoops", &Tween::SetLoops);
  // A default argument is lost through a function pointer, so the form with one argument is given
  // separately.
  type.Method("SetLoops", [](Tween& self, int passes) { return self.SetLoops(passes); });
  type.Method("SetAutoKill", &Tween::SetAutoKill).Method("SetTarget", &Tween::SetTarget);
  type.Method("OnPlay", &Tween::OnPlay).Method("OnPause", &Tween::OnPause).Method("OnUpdate", &Tween::OnUpdate);
  type.Method("OnStepComplete", &Tween::OnStepComplete).Method("OnComplete", &Tween::OnComplete);
  type.Method("Play", &Tween::Play).Method("Pause", &Tween::Pause).Method("Restart", &Tween::Restart);
  type.Method("Complete", &Tween::Complete).Method("Kill", &Tween::Kill);
}

}  // namespace Engine
