// Switches scenes, at once or in the background, and then runs the caller's action.
#pragma once

#include "engine/scene/routine.h"

// The component outlives its scene and watches the background loads. Only the last load's action runs.
class SceneLoader final : public Engine::Component {
 public:
  // The background load that is pending, if any.
  static Ref<Engine::Operation> GetAsync();

  static void LoadScene(const std::string& sceneName, const Engine::Action& action);
  static void LoadScene(int32_t buildIndex, const Engine::Action& action);
  // The action runs 0.1 s after the load, and not at all after a failed one.
  static Engine::Routine LoadAsyncScene(std::string sceneName, Engine::Action action);
  static Engine::Routine LoadAsyncScene(int32_t buildIndex, Engine::Action action);
  // Waits, then runs the pending action.
  static Engine::Routine WaitTask(float seconds);

 private:
  void Awake() override;
  void Update() override;
};
