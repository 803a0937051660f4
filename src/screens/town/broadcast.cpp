/*
 * Scrolls notices one after another from right to left, over a ground that fades in before the
 * first and out after the last. PlayBroadcast moves the waiting lines into the page's own list and
 * opens the bar; Update then moves the current line, starts the next one or closes the bar.
 */
#include "screens/town/broadcast.h"

#include "engine/core/clock.h"
#include "engine/core/describe.h"
#include "engine/draw/image.h"
#include "engine/draw/text.h"
#include "engine/tween/tweens.h"
#include "foundation/event_center.h"
#include "foundation/lookup.h"
#include "net/logic_service.h"
#include "ui/ui_manager.h"

using namespace Engine;

namespace {

constexpr float kFadeSeconds = 0.4f;
// Where every line enters, right of the screen, and the room it leaves behind it on its way out.
constexpr float kEntryX = 750;
constexpr float kTrail = 60;

}  // namespace

void Broadcast::Awake() {
  EventCenter::EM::Singleton().Add(kNewBroadcast, this, &Broadcast::PlayBroadcast);
  // The notices that came for the last role are not for the next one.
  EventCenter::EM::Singleton().Add(UIManager::kGameEntered, this, [self = Handle(this)] {
    // With the list empty and the state stopped, the next Update closes a bar that is still open.
    self->_broadcastList.clear();
    self->_playState = PlayState::Stoped;
  });
  _textMsg = Utils::FindType<Text>(GetNode(), "Message");
  _textPosotion = _textMsg->GetNode();
}

void Broadcast::PlayBroadcast() {
  auto& waiting = LogicService::lineMsg();
  // Drained even while a line is running, so new lines queue up behind it.
  for (; !waiting.empty(); waiting.pop()) _broadcastList.push_back(std::move(waiting.front()));
  if (!_closed) return;
  Fade(Alpha);
  _closed = false;
}

void Broadcast::Update() {
  if (_closed) return;
  if (_playState == PlayState::Playing) {
    if (_textOffset <= 0) {
      _playState = PlayState::Stoped;
      return;
    }
    // _textOffset is the distance still to go; scaling by the frame time keeps the pace
    // independent of the frame rate.
    _textOffset -= Clock::DeltaSeconds() * static_cast<float>(Speed);
    _textPosotion->SetLocalPosition2D({_textStart + _textOffset, 0});
    return;
  }
  if (!_broadcastList.empty()) return StartNext();
  Fade(0);
  _textMsg->SetText("");
  _closed = true;
}

void Broadcast::StartNext() {
  _currentMsg = std::move(_broadcastList.front());
  _broadcastList.pop_front();
  _textPosotion->SetLocalPosition2D({kEntryX, 0});
  _textMsg->SetText(_currentMsg);
  // For a text 200 wide and a screen 1000 wide, the offset is 1260 and the start -510, so the line
  // runs from 750 down to about -510.
  _textOffset = _textMsg->PreferredWidth() + kScreenWidth + kTrail;
  _textStart = kEntryX - _textOffset;
  _playState = PlayState::Playing;
}

void Broadcast::Fade(float alpha) {
  if (const Handle<Image> ground = GetNode()->GetComponent<Image>()) {
    // An earlier fade may still be running and would pull the alpha the other way.
    Tween::KillAllOf(ground);
    Tweens::Fade(ground, alpha, kFadeSeconds);
  }
}

DESCRIBE(Broadcast) {
  type.Field("Alpha", &Broadcast::Alpha).Field("Speed", &Broadcast::Speed);
  type.Method("PlayBroadcast", &Broadcast::PlayBroadcast);
}
