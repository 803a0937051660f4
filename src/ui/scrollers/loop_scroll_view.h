// A looping wheel of numbers: a drag of more than one cell's pitch moves the cell at one end to the other and writes
// the next number into it.
#pragma once

#include <array>
#include <cstdint>

#include "engine/input/pointer_event.h"
#include "engine/scene/node.h"

// On a node with a `ScrollView` whose content is "Viewport/Content", each cell of it with a text.
class LoopScrollView final : public Engine::Component, public Engine::DragHandler {
 public:
  // Screen units the pointer travels for one step, which is the pitch of the cells.
  static constexpr float kStep = 62;

  // Cell i + 1 shows number i, and cell 0 the number of the last cell.
  void Initialize();
  int32_t Index() const { return index; }

 private:
  void Start() override;
  void OnBeginDrag(const Engine::PointerEvent& event) override;
  void OnDrag(const Engine::PointerEvent& event) override;
  void StepUp();
  void StepDown();
  void Write(Handle<Engine::Node> cell) const;

  Engine::Vec2 startPosition{0};
  std::array<int32_t, 15> array{};
  int32_t index = 12;
};
