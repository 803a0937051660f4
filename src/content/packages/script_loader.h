// The boot scene's component: opens the two base packages, then makes the object that starts the scripts.
#pragma once

#include <optional>

#include "engine/scene/routine.h"

class ScriptLoader final : public Engine::Component {
 public:
  // The package cache's folder.
  static std::optional<std::string> GetCache();
  // The cached version of the package, as text.
  static std::optional<std::string> GetPackageHash(const std::string& packageName);

  // The start-up template, inside the template package.
  std::string ScriptName = "hotupdate";

 private:
  void Start() override;
  Engine::Routine Boot();
};
