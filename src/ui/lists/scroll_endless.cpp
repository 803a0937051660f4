/*
 * Shows a tall column of floors with a small set of row copies. Start sizes the content for the
 * full tower and lays out the first rows; after that each scroll event moves rows from one end of
 * floorList to the other and renumbers them. floorList, firstIndex and lastIndex must change
 * together: the front row shows firstIndex and the back row lastIndex.
 */
#include "ui/lists/scroll_endless.h"

#include <algorithm>

#include "engine/core/describe.h"
#include "engine/draw/image.h"
#include "engine/draw/text.h"
#include "engine/widgets/scroll_view.h"
#include "foundation/buttons.h"
#include "foundation/log.h"
#include "foundation/lookup.h"

using namespace Engine;

// FloorID is read when the click fires, not here, so a row that has moved logs its present floor
// without being registered again.
void FloorItem::InitUI() {
  Utils::ButtonEvent(GetNode(), [self = Handle<FloorItem>(this)] { Log::Error(self->FloorID); });
}

void FloorItem::UpdateUI() { Log::Error(FloorID); }

void FloorItem::HideAllState() {
  if (passImg) passImg->GetNode()->SetActive(false);
  if (lockImg) lockImg->GetNode()->SetActive(false);
}

void ScrollEndless::Start() {
  scrollRect = GetNode()->GetComponent<ScrollView>();
  if (scrollRect) {
    scrollListener = scrollRect->onValueChanged.Add([self = Handle<ScrollEndless>(this)](Vec2) {
      if (self) self->OnScrollRectDrag();
    });
    content = scrollRect->Content();
  }
  if (!floorItem) return LogError("An endless list has no floor to copy: " + GetNode()->Path());
  floorHeight = static_cast<int32_t>(floorItem->LocalRect().Size().y);
  const Handle<Node> rows = Utils::FindNode(GetNode(), "Viewport/Content");
  if (!rows) return;
  if (!content) content = rows;
  // Both factors become floats first, so a very tall tower cannot overflow an int32_t product.
  content->SetSize({content->Size().x, static_cast<float>(floorHeight) * static_cast<float>(realFloorCount)});

  // When the tower has no more floors than the pool has rows, lastIndex starts at the top floor
  // and firstIndex stays 0, so neither loop in OnScrollRectDrag moves a row.
  const int32_t count = std::min(baseFloorCount, realFloorCount);
  for (int32_t i = 0; i < count; ++i) {
    const Handle<Node> row = floorItem->Instantiate(rows);
    row->SetActive(true);
    floorList.push_back(row);
    Place(row, i);
    const Handle<FloorItem> floor = Utils::TryFindComponent<FloorItem>(row);
    floor->FloorID = i + 1;
    floor->InitUI();
  }
  lastIndex = count - 1;
}

void ScrollEndless::OnScrollRectDrag() {
  if (!content || floorList.empty()) return;
  const float y = content->AnchoredPosition().y;
  const auto height = static_cast<float>(floorHeight);
  // Climbing. With height 100, y at -250 and firstIndex 0, two rows move up and the loop stops at
  // 2, because -250 is not below -300. One event may cross several floors, hence a loop.
  while (y < -height * static_cast<float>(firstIndex + 1) && lastIndex != realFloorCount - 1) {
    const Handle<Node> row = floorList.front();
    floorList.erase(floorList.begin());
    floorList.push_back(row);
    ++firstIndex;
    ++lastIndex;
    Number(row, lastIndex);
  }
  // Descending. From firstIndex 2, y at -150 brings one row back and stops at 1. At exactly -200
  // both 1 and 2 are stable, so resting on a boundary does not swap rows back and forth.
  while (firstIndex != 0 && y > -height * static_cast<float>(firstIndex)) {
    const Handle<Node> row = floorList.back();
    floorList.pop_back();
    floorList.insert(floorList.begin(), row);
    --firstIndex;
    --lastIndex;
    Number(row, firstIndex);
  }
}

void ScrollEndless::OnDestroy() {
  if (scrollRect) scrollRect->onValueChanged.Remove(scrollListener);
}

// The first rows stand where the moves put floors too, so the tower has no gap when it first moves.
void ScrollEndless::Place(Handle<Node> row, int32_t floorIndex) const {
  row->SetAnchoredPosition({0, static_cast<float>(floorHeight) * static_cast<float>(floorIndex)});
}

void ScrollEndless::Number(Handle<Node> row, int32_t floorIndex) const {
  Place(row, floorIndex);
  const Handle<FloorItem> floor = Utils::TryFindComponent<FloorItem>(row);
  floor->FloorID = floorIndex + 1;
  floor->UpdateUI();
}

DESCRIBE(FloorItem) {
  type.Property("FloorID", &FloorItem::FloorID).Field("title", &FloorItem::title);
  type.Field("passImg", &FloorItem::passImg).Field("lockImg", &FloorItem::lockImg);
  type.Field("isLock", &FloorItem::isLock).Field("monsterImg", &FloorItem::monsterImg);
  type.Method("InitUI", &FloorItem::InitUI).Method("UpdateUI", &FloorItem::UpdateUI);
  type.Method("HideAllState", &FloorItem::HideAllState);
}

DESCRIBE(ScrollEndless) {
  type.Field("floorItem", &ScrollEndless::floorItem).Field("baseFloorCount", &ScrollEndless::baseFloorCount);
  type.Field("realFloorCount", &ScrollEndless::realFloorCount);
  type.Property("firstIndex", &ScrollEndless::FirstIndex).Property("lastIndex", &ScrollEndless::LastIndex);
}
