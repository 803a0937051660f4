// The screen on which an account without a character makes one: a job, a name drawn at random or typed, and go.
#pragma once

#include <array>
#include <string_view>

#include "engine/scene/component.h"

namespace Engine {
class InputField;
}

class CreateRole final : public Engine::Component {
 public:
  static constexpr size_t kSurnames = 568;
  static constexpr size_t kGivenNames = 407;
  static const std::array<std::string_view, kSurnames> firName;
  static const std::array<std::string_view, kGivenNames> secondName;

  void randomName();

 private:
  void Awake() override;
  void Create();

  Handle<Engine::InputField> _name;
  // 0 warrior, 1 archer, 2 wizard.
  int32_t _job = 0;
};
