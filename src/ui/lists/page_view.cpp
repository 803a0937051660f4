/*
 * Makes a horizontal scroll view rest on whole pages. A drag moves the view freely; its release
 * picks the current page or a neighbour and hands it to `GoToPage`, which glides there and raises
 * `onPageChanged`. Pages are counted anew from the active children each time, so hiding one shifts
 * the numbers of those after it.
 */
#include "ui/lists/page_view.h"

#include <algorithm>
#include <cmath>

#include "engine/core/describe.h"
#include "engine/core/describe_signal.h"
#include "engine/tween/tweens.h"
#include "engine/widgets/scroll_view.h"

using namespace Engine;

namespace {

// The share of a page that a swipe must cover to turn it.
constexpr float kTurn = 0.2f;

}  // namespace

int PageView::PageCount() const {
  // Before `Start` has found the view, the content is looked up by path.
  const Handle<Node> content = _view ? _view->Content() : GetNode()->Find("Viewport/Content");
  if (!content) return 0;
  return static_cast<int>(std::ranges::count_if(content->ChildrenView(), [](auto page) { return page->IsActive(); }));
}

Handle<Node> PageView::PageAt(int index) const {
  int seen = 0;
  for (const Handle<Node> page : _view->Content()->ChildrenView()) {
    // Hidden children take no number: with A, a hidden B and C, index 1 is C.
    if (page->IsActive() && seen++ == index) return page;
  }
  return nullptr;
}

void PageView::GoToPage(int index, bool animate) {
  const int count = PageCount();
  if (count == 0 || !_view) return;
  const int from = _current;
  _current = std::clamp(index, 0, count - 1);
  // A glide still running would pull the view against the new target.
  if (_snap) _snap->Kill();
  _view->StopMovement();
  const float target = PositionOf(_current);
  if (animate && snapSeconds > 0) {
    const Handle<ScrollView> view = _view;
    _snap = Tweens::To<float>(
        _view, [view] { return view->HorizontalPosition(); },
        [view](float position) { view->SetHorizontalPosition(position); }, target, snapSeconds);
  } else {
    _view->SetHorizontalPosition(target);
  }
  // Told as the glide begins, not when it ends, and not at all when the view returns to the same
  // page.
  if (from != _current) Announce(from);
}

void PageView::Start() {
  _view = GetNode()->GetComponent<ScrollView>();
  if (!_view) throw std::logic_error("A paged view needs a scroll view on its node: " + GetNode()->Path());
  // Coasting after a release would work against the glide.
  _view->inertia = false;
  // The first page is where a paged view begins, not a turn.
  if (PageCount() > 0) {
    _current = 0;
    _view->SetHorizontalPosition(0);
  }
}

void PageView::OnBeginDrag(const PointerEvent& event) {
  if (_snap) _snap->Kill();
  _pressedAt = event.pressPosition.x;
}

void PageView::OnEndDrag(const PointerEvent& event) {
  if (!_view || PageCount() == 0) return;
  const float width = _view->Viewport()->Size().x;
  // Positive when the pointer went left, towards the next page. In a viewport of 500, a press at
  // 400 released at 280 gives 0.24 and turns the page; a release at 320 gives 0.16 and returns.
  const float way = (_pressedAt - event.position.x) / std::max(width, 1.0f);
  int target = _current;
  if (way > kTurn) target = _current + 1;
  if (way < -kTurn) target = _current - 1;
  GoToPage(target);
}

float PageView::PositionOf(int index) const {
  const int count = PageCount();
  // Five pages stand at 0, 0.25, 0.5, 0.75 and 1; a single page is kept from a division by zero.
  return count > 1 ? static_cast<float>(index) / static_cast<float>(count - 1) : 0;
}

void PageView::Announce(int from) { onPageChanged.Raise(from >= 0 ? PageAt(from) : nullptr, PageAt(_current)); }

DESCRIBE(PageView) {
  type.Field("snapSeconds", &PageView::snapSeconds);
  type.Property("pageCount", &PageView::PageCount).Property("currentPage", &PageView::CurrentPage);
  type.Method("PageAt", &PageView::PageAt).Method("GoToPage", &PageView::GoToPage);
  DescribeSignal<&PageView::onPageChanged>(type, "PageChanged");
}
