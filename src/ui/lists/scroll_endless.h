// A tower of numbered floors, climbed by scrolling, shown with a few rows that move up and down it.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/node.h"

namespace Engine {
class Image;
class ScrollView;
class Text;
}  // namespace Engine

// One floor row. Its children are set in the template; the host only numbers it.
class FloorItem final : public Engine::Component {
 public:
  // 1-based; -1 until the row is placed.
  int32_t FloorID = -1;
  Handle<Engine::Text> title;
  Handle<Engine::Image> passImg;
  Handle<Engine::Image> lockImg;
  bool isLock = false;
  Handle<Engine::Image> monsterImg;

  // A click on the row logs its floor.
  void InitUI();
  void UpdateUI();
  void HideAllState();
};

// Floor k, from 0, stands at anchored y = `floorHeight` * k, so the floors stack upward from the bottom of the
// content, and the rows always show the floors `firstIndex` to `lastIndex`.
class ScrollEndless final : public Engine::Component {
 public:
  // A hidden row to copy.
  Handle<Engine::Node> floorItem;
  int32_t baseFloorCount = 10;
  int32_t realFloorCount = 1000;

  int32_t FirstIndex() const { return firstIndex; }
  int32_t LastIndex() const { return lastIndex; }
  // From the lowest floor up.
  const std::vector<Handle<Engine::Node>>& Floors() const { return floorList; }

  void OnScrollRectDrag();

 private:
  void Start() override;
  void OnDestroy() override;
  void Place(Handle<Engine::Node> row, int32_t floorIndex) const;
  // Places the row and tells it its floor.
  void Number(Handle<Engine::Node> row, int32_t floorIndex) const;

  int32_t floorHeight = 0;
  Handle<Engine::ScrollView> scrollRect;
  Handle<Engine::Node> content;
  Engine::ListenerId scrollListener = 0;
  int32_t firstIndex = 0;
  int32_t lastIndex = -1;
  std::vector<Handle<Engine::Node>> floorList;
};
