/*
 * Turns vertical drags into single steps of a ring of cells showing the numbers 0 to 14. Start
 * fills the number table before Initialize writes it into the cells. Each step then moves one end
 * cell to the other end, shifts index by one around the ring and writes that number into the moved
 * cell. Both directions share the one index.
 */
#include "ui/scrollers/loop_scroll_view.h"

#include <cmath>
#include <numeric>

#include "engine/core/describe.h"
#include "engine/core/log.h"
#include "engine/draw/text.h"
#include "engine/widgets/scroll_view.h"
#include "foundation/lookup.h"

using namespace Engine;

namespace {

constexpr int32_t kNumbers = 15;

}  // namespace

void LoopScrollView::Initialize() {
  const Handle<Node> content = Utils::FindNode(GetNode(), "Viewport/Content");
  if (!content) return;
  const int count = content->ChildCount();
  for (int i = 0; i < count; ++i) {
    // With 5 cells, cells 1 to 4 get 0 to 3 and cell 0 gets 4. Past 15 cells the numbers repeat.
    const auto text = content->ChildAt((i + 1) % count)->GetComponentInChildren<Text>();
    if (text) text->SetText(std::to_string(array.at(static_cast<size_t>(i % kNumbers))));
  }
}

void LoopScrollView::Start() {
  std::iota(array.begin(), array.end(), 0);
  Initialize();
}

// From the press, so the way the pointer went before it counted as a drag is not lost.
void LoopScrollView::OnBeginDrag(const PointerEvent& event) { startPosition = event.pressPosition; }

void LoopScrollView::OnDrag(const PointerEvent& event) {
  const float way = event.position.y - startPosition.y;
  // An event makes at most one step, and any surplus is dropped when the start moves to the
  // pointer. From y 100 to 170 is 70, one step up; the next needs more than 232 or less than 108.
  if (std::abs(way) <= kStep) return;
  if (way > 0) {
    LogInfo("UP");
    StepUp();
  } else {
    StepDown();
  }
  startPosition = event.position;
}

void LoopScrollView::StepUp() {
  const Handle<Node> content = Utils::FindNode(GetNode(), "Viewport/Content");
  if (!content || content->ChildCount() == 0) return;
  // Held by handle, because after the reordering child 0 is another cell and Write must reach this
  // one.
  const Handle<Node> moved = content->ChildAt(0);
  moved->SetAsLastSibling();
  if (const auto view = GetNode()->GetComponent<ScrollView>()) view->SetVerticalPosition(view->VerticalPosition() - 1);
  index = (index + 1) % kNumbers;
  Write(moved);
  LogInfo("BottomToTop");
}

void LoopScrollView::StepDown() {
  const Handle<Node> content = Utils::FindNode(GetNode(), "Viewport/Content");
  if (!content || content->ChildCount() == 0) return;
  const Handle<Node> moved = content->ChildAt(content->ChildCount() - 1);
  moved->SetAsFirstSibling();
  const Vec3 at = moved->LocalPosition();
  moved->SetLocalPosition({at.x, at.y + kStep, at.z});
  // Adding kNumbers first keeps the remainder from going negative: 0 becomes 14, where -1 % 15
  // would stay -1 and fail the bounds check in Write.
  index = (index + kNumbers - 1) % kNumbers;
  Write(moved);
  LogInfo("TopToBottom");
}

void LoopScrollView::Write(Handle<Node> cell) const {
  if (const auto text = cell->GetComponentInChildren<Text>()) {
    text->SetText(std::to_string(array.at(static_cast<size_t>(index))));
  }
}

DESCRIBE(LoopScrollView) {
  type.Method("Initialize", &LoopScrollView::Initialize).Property("index", &LoopScrollView::Index);
}
