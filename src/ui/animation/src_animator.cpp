/*
 * Steps through a set of sprites on the fixed update and puts each one into the node's Image or
 * SpriteRenderer. SetClips turns a frame rate into steps per frame, goes back to the first sprite
 * and drops the bound events, so OnEvent and OnComplete must come after it. FixedUpdate counts
 * steps, shows the sprite that is due, runs the event bound to its index and moves on, then asks
 * the frame loop to wake for the next one.
 */
#include "ui/animation/src_animator.h"

#include <cmath>

#include "engine/core/describe.h"
#include "engine/core/log.h"
#include "engine/draw/image.h"
#include "engine/draw/sprite_renderer.h"
#include "engine/scene/frame.h"
#include "engine/scene/node.h"
#include "foundation/texts.h"
#include "script/script_helpers.h"

using namespace Engine;

bool EventFrame::Invoke() const {
  if (a) {
    a();
  } else {
    LogError("enmpty");
  }
  return invokeDel;
}

int32_t SrcAnimator::NameNumber(const Asset& asset) { return Utils::FindDigit(asset.name); }

void SrcAnimator::Awake() {
  render = GetNode()->GetComponent<SpriteRenderer>();
  if (!render) {
    image = GetNode()->GetComponent<Image>();
    if (!image) image = GetNode()->AddComponent<Image>();
  }
  // Until here `speed` is in frames a second, cut to a whole number; SetClips then overwrites it
  // with steps per frame, so 10 becomes 5.
  if (!path.empty()) SetClips(path, static_cast<int32_t>(speed), true);
}

Handle<SrcAnimator> SrcAnimator::SetClips(const std::vector<Ref<Sprite>>& sprites, int32_t frameRate, bool looping) {
  clips = sprites;
  everGiven = true;
  if (clips.empty()) {
    LogError("clips length is 0");
  } else {
    setSprite(clips.front());
  }
  loop = looping;
  // A rate of 10 gives 50 / 10 = 5 steps a frame; a rate of 0 with 8 sprites gives 16.
  speed = frameRate != 0 ? static_cast<float>(kStepsPerSecond) / static_cast<float>(frameRate)
                         : 2.0f * static_cast<float>(clips.size());
  keyFramePool.clear();
  curFrame = 0;
  shownFrame = -1;
  return this;
}

Handle<SrcAnimator> SrcAnimator::SetClips(const std::string& folder, int32_t frameRate, bool looping) {
  if (folder.find("item_p") != std::string::npos) {
    const auto sprite = Utils::loadByType<Sprite>(folder);
    return sprite ? SetClips(std::vector{sprite}, frameRate, looping) : this;
  }
  // A folder of sprites, from the scripts' loader, which looks in the packages before the shipped resources.
  const auto atlas = Utils::loadByType<SpriteAtlas>(folder);
  return atlas ? SetClips(Sort(atlas->Sprites()), frameRate, looping) : this;
}

void SrcAnimator::SetSpeed(float secFrame) { speed = static_cast<float>(kStepsPerSecond) / secFrame; }

void SrcAnimator::setSprite(const Ref<Sprite>& sprite) {
  if (image) image->SetSprite(sprite);
  if (render) render->SetSprite(sprite);
}

Handle<SrcAnimator> SrcAnimator::setNativeSize(float rate) {
  if (image) {
    image->SetNativeSize();
    image->GetNode()->SetLocalScale(Vec3(rate));
  } else {
    GetNode()->SetLocalScale(Vec3(rate));
  }
  return this;
}

void SrcAnimator::OnEvent(int32_t frameCnt, Action action, bool endDel) {
  // Taken out before it runs, so an action that binds the same index again finds no entry there
  // and cannot set itself off twice.
  if (const auto bound = keyFramePool.extract(frameCnt)) bound.mapped().Invoke();
  keyFramePool[frameCnt] = EventFrame::Get(std::move(action), endDel);
}

void SrcAnimator::OnComplete(Action action, bool endDel) {
  if (everGiven) OnEvent(static_cast<int32_t>(clips.size()) - 1, std::move(action), endDel);
}

void SrcAnimator::FixedUpdate() {
  if (!everGiven) return;
  // At 19 frames a second `speed` is about 2.63, so the sprite changes on the third step.
  if (++timeLine < speed) return AskForTheNextPicture();
  timeLine = 0;
  if (clips.empty()) return;
  const int32_t shown = curFrame;
  setSprite(clips[static_cast<size_t>(shown)]);
  shownFrame = shown;
  if (const auto bound = keyFramePool.find(shown); bound != keyFramePool.end()) {
    // A copy runs, so that the action may bind the index again and keep the new entry.
    const EventFrame event = bound->second;
    if (event.invokeDel) keyFramePool.erase(bound);
    event.Invoke();
  }
  // Read after the event, whose action may have called SetClips: `curFrame` and the size then both
  // belong to the new set. Without `loop` the index rests on the last frame, and an event kept
  // there runs again each time it falls due.
  const auto last = static_cast<int32_t>(clips.size()) - 1;
  if (curFrame < last) {
    ++curFrame;
  } else if (loop) {
    curFrame = 0;
  }
  AskForTheNextPicture();
}

void SrcAnimator::AskForTheNextPicture() const {
  // A set that has come to its end for good shows nothing new, and one out of sight nothing that is seen.
  if (clips.size() < 2 || (!loop && shownFrame == static_cast<int32_t>(clips.size()) - 1)) return;
  if (!(image ? image->WasInSight() : render && render->WasInSight())) return;
  // With 5 steps a frame and 2 already counted, the next sprite is 3 steps away.
  const auto steps = static_cast<int64_t>(std::ceil(speed - timeLine));
  RequestFrameBy(Clock::Now() + Clock::kFixedStep * std::max<int64_t>(steps, 1));
}

DESCRIBE(SrcAnimator) {
  type.Field("path", &SrcAnimator::path).Field("speed", &SrcAnimator::speed).Field("loop", &SrcAnimator::loop);
  type.Method("SetSpeed", &SrcAnimator::SetSpeed).Method("Loop", &SrcAnimator::Loop);
  type.Method("setSprite", &SrcAnimator::setSprite).Method("setNativeSize", &SrcAnimator::setNativeSize);
  type.Method("OnEvent", &SrcAnimator::OnEvent).Method("OnComplete", &SrcAnimator::OnComplete);
  // SetClips is overloaded, so each form is wrapped in a lambda that picks it by its parameter
  // types.
  type.Method("SetClips", [](SrcAnimator& self, const std::string& folder, int32_t speed, bool loop) {
    return self.SetClips(folder, speed, loop);
  });
  type.Method("SetClips", [](SrcAnimator& self, const std::vector<Ref<Sprite>>& sprites, int32_t speed, bool loop) {
    return self.SetClips(sprites, speed, loop);
  });
}
