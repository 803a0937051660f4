// The fixture of the tests that play on the scene with every widget. `jadegate --data tests/engine/gallery` opens it.
#pragma once

#include <gmock/gmock.h>

#include "engine/assets/resources.h"
#include "engine/scene/scene.h"
#include "support/gestures.h"
#include "support/log_capture.h"
#include "support/stage.h"

class Gallery : public testing::Test {
 protected:
  Gallery() {
    Engine::SetDataFolder(JADEGATE_GALLERY);
    Engine::Scene::Load("boot");
    StepFrames(2);
  }

  ~Gallery() override { EXPECT_THAT(_log.Errors(), testing::IsEmpty()); }

  static Handle<Engine::Node> At(std::string_view path) { return Engine::Scene::Roots().front()->At(path); }

  template <class T>
  static Handle<T> Get(std::string_view path) {
    return At(path)->GetComponent<T>();
  }

  LogCapture _log;
};
