/*
 * Lets the player pick a count and hands it to a callback on confirmation. OpenCountPage resets
 * the count and the step, stores the limit and the callback, and wires the controls; Raise and
 * Lower then move the count by a step that grows until Release. One shared handle names the
 * current chooser, set by SetInstance or Awake, whichever ran last.
 */
#include "ui/items/item_count_page.h"

#include <algorithm>
#include <string>

#include "engine/core/describe.h"
#include "engine/draw/text.h"
#include "foundation/buttons.h"
#include "foundation/lookup.h"
#include "foundation/optional_parts.h"
#include "ui/behaviours/btn_press.h"
#include "ui/items/item_show.h"

using namespace Engine;

namespace {

Handle<ItemCountPage> chooser;

}  // namespace

Handle<ItemCountPage> ItemCountPage::GetInstance() { return chooser; }

void ItemCountPage::SetInstance(Handle<ItemCountPage> page) { chooser = page; }

void ItemCountPage::Awake() { chooser = this; }

void ItemCountPage::OpenCountPage(int64_t maxCount, CountAction countInvoke) {
  GetNode()->SetActive(true);
  _count = 1;
  _step = 1;
  _maxCount = maxCount;
  _countInvoke = std::move(countInvoke);
  if (!_countText) _countText = Utils::FindType<Text>(GetNode(), "count");
  ShowCount();
  Hold(Utils::FindNode(GetNode(), "count/desc"), [this] { Raise(); });
  Hold(Utils::FindNode(GetNode(), "count/add"), [this] { Lower(); });
  Utils::HideOnClick(Utils::FindNode(GetNode(), "bg"), GetNode());
  Utils::ButtonEvent(Utils::FindNode(GetNode(), "btn"), [this] {
    // A copy, since the action may open the chooser again.
    const CountAction invoke = _countInvoke;
    if (invoke) invoke(_count);
    Utils::ShowNode(ItemShow::GetInstance(), false);
    GetNode()->SetActive(false);
  });
}

void ItemCountPage::SetMaxCount(int64_t maxCount) {
  _maxCount = maxCount;
  // A new limit can lower the count but not raise it: 7 with a limit of 3 becomes 3, and a limit
  // of 0 leaves 1.
  if (_count > maxCount) _count = std::max<int64_t>(maxCount, 1);
  ShowCount();
}

// From 1 with a limit of 10, a held control gives 2, 4, 7 and then 10, since 7 + 4 would pass the
// limit.
void ItemCountPage::Raise() {
  _count = _count + _step > _maxCount ? _maxCount : _count + _step;
  ++_step;
  ShowCount();
}

// From 10, a held control gives 9, 7, 4 and then 1, since a step of 4 would reach 0.
void ItemCountPage::Lower() {
  // A raise may have brought the count to the server's, which can be the smallest number of all.
  _count = _count > _step ? _count - _step : 1;
  ++_step;
  ShowCount();
}

void ItemCountPage::ShowCount() { Utils::SetText(_countText, std::to_string(_count)); }

// Holding a control repeats it; letting go starts the steps over.
void ItemCountPage::Hold(Handle<Node> control, Engine::Action repeat) {
  if (!control) return;
  Utils::OnPress(control, std::move(repeat), kRepeatMillis);
  control->GetComponent<BtnPress>()->OnPressCancel([this] { Release(); });
}

DESCRIBE(ItemCountPage) {
  type.Static("GetInstance", &ItemCountPage::GetInstance).Method("OpenCountPage", &ItemCountPage::OpenCountPage);
}
