// A change spread over time, stepped once a frame after the routines. tweens.h makes the usual ones.
#pragma once

#include "engine/core/clock.h"
#include "engine/core/handle.h"
#include "engine/core/signal.h"
#include "engine/tween/ease.h"

namespace Engine {

enum class LoopKind { Restart, Yoyo };

// It plays from the moment it is made. Its handle is false once it has ended: by completing, by being killed, or
// silently with its target. A callback may do anything to any tween, and one that fails is logged.
class Tween final : public Tracked {
 public:
  // Shows the eased progress, from 0 to 1. One that fails ends the tween.
  using Show = std::function<void(double progress)>;
  // Runs once the delay is over, which is the time to read a start value.
  using Begin = std::function<Show()>;
  static constexpr int kForever = -1;

  // The target may be empty.
  static Handle<Tween> Create(Handle<Tracked> target, float seconds, Begin begin);
  // Returns how many there were.
  static int KillAllOf(Handle<Tracked> target, bool complete = false);
  static void StepAll();

  // The default is `Ease::OutQuad`.
  Handle<Tween> SetEase(Ease ease);
  Handle<Tween> SetDelay(float seconds);
  // The number of passes; a negative one never ends.
  Handle<Tween> SetLoops(int passes, LoopKind kind = LoopKind::Restart);
  // Off keeps the tween after its completion, to be restarted.
  Handle<Tween> SetAutoKill(bool autoKill);
  // The tween still ends with the target it was made for, too.
  Handle<Tween> SetTarget(Handle<Tracked> target);

  // Each replaces the earlier callback of its kind.
  // At the first step after the delay, and after each pause.
  Handle<Tween> OnPlay(Action action);
  Handle<Tween> OnPause(Action action);
  Handle<Tween> OnUpdate(Action action);
  // In each frame in which a pass has ended.
  Handle<Tween> OnStepComplete(Action action);
  Handle<Tween> OnComplete(Action action);

  bool IsPlaying() const { return _state == State::Playing; }
  bool IsComplete() const { return _state == State::Complete; }
  Handle<Tween> Play();
  Handle<Tween> Pause();
  // Plays again from the first start value.
  void Restart();
  // Jumps to the end and completes. An endless tween has no end and is left alone.
  void Complete();
  void Kill(bool complete = false);

 private:
  enum class State { Playing, Paused, Complete };

  Tween(Handle<Tracked> target, float seconds, Begin begin);
  void Step(Clock::Duration delta);
  bool IsOrphan() const;
  bool IsAtEnd() const;
  int64_t PassesDone() const;
  // False when the tween has not survived it.
  bool ShowProgress();
  void Finish();

  Handle<Tracked> _subject;
  Handle<Tracked> _target;
  Begin _begin;
  Show _show;
  Clock::Duration _passLength;
  Clock::Duration _delay{0};
  // The delay included.
  Clock::Duration _elapsed{0};
  Ease _ease = Ease::OutQuad;
  int _passes = 1;
  LoopKind _loopKind = LoopKind::Restart;
  State _state = State::Playing;
  bool _autoKill = true;
  bool _playAnnounced = false;
  Action _onPlay, _onPause, _onUpdate, _onStepComplete, _onComplete;
};

}  // namespace Engine
