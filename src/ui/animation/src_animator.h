// Plays a set of sprites one after another on fixed steps, 50 a second, into the node's image or sprite renderer.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/draw/sprite.h"
#include "engine/scene/component.h"

namespace Engine {
class Image;
class SpriteRenderer;
}  // namespace Engine

// An action bound to a frame index. With `invokeDel` it runs once.
struct EventFrame {
  static EventFrame Get(Engine::Action a, bool del) { return {std::move(a), del}; }
  // Says whether the entry is to go.
  bool Invoke() const;

  Engine::Action a;
  bool invokeDel = false;
};

class SrcAnimator final : public Engine::Component {
 public:
  static constexpr int kStepsPerSecond = 50;

  // A speed in frames a second; 0 shows each frame for twice as many steps as there are frames.
  Handle<SrcAnimator> SetClips(const std::vector<Ref<Engine::Sprite>>& sprites, int32_t speed, bool loop);
  // From the scripts' loader: a single sprite for a path under "item_p", otherwise the sprites of the folder in the
  // order of their numbers. Nothing found leaves the animator as it was.
  Handle<SrcAnimator> SetClips(const std::string& path, int32_t speed, bool loop);
  void SetSpeed(float secFrame);
  void Loop(bool value) { loop = value; }
  void setSprite(const Ref<Engine::Sprite>& sprite);
  Handle<SrcAnimator> setNativeSize(float rate);
  // An action already bound to the index runs now, and gives way.
  void OnEvent(int32_t frameCnt, Engine::Action action, bool endDel);
  // On the last frame of the current set; nothing before the first set.
  void OnComplete(Engine::Action action, bool endDel);

  // By the number in each name: 9 before 10, and a name without digits counts as 0.
  template <class T>
  static std::vector<Ref<T>> Sort(std::vector<Ref<T>> assets) {
    std::ranges::stable_sort(assets, {}, [](const Ref<T>& asset) { return NameNumber(*asset); });
    return assets;
  }

  const std::vector<Ref<Engine::Sprite>>& Clips() const { return clips; }
  int32_t CurrentFrame() const { return curFrame; }
  float StepsPerFrame() const { return speed; }

  // Set in the template: the folder played from wake, and its speed in frames a second.
  std::string path;
  float speed = 0;
  bool loop = true;

 private:
  static int32_t NameNumber(const Engine::Asset& asset);

  void Awake() override;
  void FixedUpdate() override;
  // By the step at which the next sprite is due, so that the frame loop may rest until then.
  void AskForTheNextPicture() const;
  void OnDestroy() override { keyFramePool.clear(); }

  Handle<Engine::Image> image;
  Handle<Engine::SpriteRenderer> render;
  std::vector<Ref<Engine::Sprite>> clips;
  bool everGiven = false;
  std::map<int32_t, EventFrame> keyFramePool;
  int32_t curFrame = 0;
  int32_t shownFrame = -1;
  float timeLine = 0;
};
