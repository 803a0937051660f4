/*
 * Keeps the options and the index that was asked for, and shows the chosen option in the caption.
 * Open makes a full-screen popup node, copies the hidden list into it, adds a row for each option
 * and places the copy by the control. The popup's handle is the whole open state, so closing comes
 * down to destroying that node. A click on a row goes through SetValue, which raises
 * onValueChanged only on a change.
 */
#include "engine/widgets/dropdown.h"

#include <algorithm>
#include <utility>

#include "engine/core/describe_signal.h"
#include "engine/draw/text.h"
#include "engine/input/event_trigger.h"
#include "engine/input/input.h"
#include "engine/input/pointer_area.h"
#include "engine/layout/layout.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/toggle.h"

namespace Engine {
namespace {

void OnClick(Node& node, Action action) {
  node.AddComponent<EventTrigger>()->Add(PointerEventKind::Click, [action](const PointerEvent&) { action(); });
}

}  // namespace

void Dropdown::SetOptions(std::vector<std::string> options) {
  // Open rows hold indices into the old options, so they go first. The wanted index stays: 5 reads
  // as 2 among three options, and as 5 again among six.
  Close();
  _options = std::move(options);
  ShowCaption();
}

// The size turns signed before 1 is taken off, so an empty list gives -1, which the outer max
// lifts to 0. With three options 7 reads as 2.
int Dropdown::GetValue() const { return std::max(0, std::min(_wanted, static_cast<int>(_options.size()) - 1)); }

void Dropdown::SetValue(int index) {
  const int before = GetValue();
  SetValueSilently(index);
  if (GetValue() != before) onValueChanged.Raise(GetValue());
}

void Dropdown::SetValueSilently(int index) {
  _wanted = index;
  ShowCaption();
}

void Dropdown::SetCaption(Handle<Text> caption) {
  _caption = caption;
  ShowCaption();
}

void Dropdown::Open() {
  if (IsOpen() || !TakesInput() || _options.empty()) return;
  if (!list || !list->GetComponentInChildren<Toggle>(true)) {
    throw MissingObject(GetNode()->Path() + " has no list with a toggle in it");
  }
  Input::Select(GetNode());

  // The last root, as large as the screen: no mask clips the list, and a click beside it only closes it.
  _popup = Node::Create("DropdownPopup");
  _popup->SetSize(kScreenRect.Size());
  _popup->AddComponent<PointerArea>();
  OnClick(*_popup, [self = Handle(this)] { self->Close(); });

  const Handle<Node> shownList = list->Instantiate(_popup);
  AddRows(*shownList);
  shownList->SetActive(true);
  Place(*shownList);
}

void Dropdown::Close() {
  // The handle is emptied before the node dies, so a call that comes back in during the
  // destruction finds the list closed.
  if (const Handle<Node> popup = std::exchange(_popup, nullptr)) popup->DestroyNow();
}

void Dropdown::OnDisable() {
  Control::OnDisable();
  Close();
}

// An open list keeps the focus, or a press on a row would take the back key from it.
void Dropdown::OnBlur() {
  if (IsOpen() && TakesInput()) return Input::Select(GetNode());
  Close();
}

bool Dropdown::OnKey(Key key) {
  if (!IsOpen() || key != Key::Back) return false;
  Close();
  return true;
}

void Dropdown::AddRows(const Node& shownList) {
  const Handle<Node> sample = shownList.GetComponentInChildren<Toggle>(true)->GetNode();
  for (int index = 0; index < std::ssize(_options); ++index) {
    const Handle<Node> row = sample->Instantiate(sample->Parent());
    row->SetActive(true);
    row->GetComponentInChildren<Text>(true)->SetText(_options[index]);
    row->GetComponent<Toggle>()->SetOn(index == GetValue());
    OnClick(*row, [self = Handle(this), index] {
      self->Close();
      self->SetValue(index);
    });
  }
  // The rows are copies of the sample, so it goes after the loop, yet at once: Place measures the
  // list next.
  sample->DestroyNow();
}

void Dropdown::Place(Node& shownList) const {
  const Rect wanted = list->WorldRect();
  // Anchored at the popup's lower left with its pivot at its own upper left, the list is
  // positioned by its top left corner.
  shownList.SetAnchors({0, 0}, {0, 0});
  shownList.SetPivot({0, 1});
  shownList.SetSize(wanted.Size());
  Layout::Now(&shownList);
  if (const auto view = shownList.GetComponentInChildren<ScrollView>()) {
    const float spare = view->Viewport()->Size().y - view->Content()->Size().y;
    if (spare > 0) shownList.SetSize(shownList.Size() - Vec2(0, spare));
    // This keeps the chosen row in view, wherever it is.
    const float rowsBefore = static_cast<float>(GetValue()) / std::max(static_cast<float>(_options.size()) - 1, 1.0f);
    // Position 1 is the top: index 1 of five options gives 1 - 0.25 = 0.75. The divisor is at
    // least 1, for a single option.
    view->SetVerticalPosition(1 - rowsBefore);
  }

  const Rect own = GetNode()->WorldRect();
  const float height = shownList.Size().y;
  const float gap = own.y - wanted.Max().y;
  // The list opens below if it fits there, else above with the same gap. For a control from y 100
  // to 140, a list top at 95 and a height of 200, the gap is 5 and the top goes to 140 + 5 + 200 =
  // 345.
  const float top = wanted.Max().y >= height ? wanted.Max().y : own.Max().y + gap + height;
  shownList.SetAnchoredPosition({wanted.x, std::min(top, kScreenRect.height)});
}

void Dropdown::ShowCaption() const {
  if (_caption) _caption->SetText(_options.empty() ? "" : _options[GetValue()]);
}

DESCRIBE(Dropdown) {
  type.Base<Control>();
  type.Field("options", &Dropdown::Options, &Dropdown::SetOptions);
  type.Field("value", &Dropdown::GetValue, &Dropdown::SetValue);
  type.Field("caption", &Dropdown::Caption, &Dropdown::SetCaption).Field("list", &Dropdown::list);
  type.Property("isOpen", &Dropdown::IsOpen).Method("Open", &Dropdown::Open).Method("Close", &Dropdown::Close);
  type.Method("SetValueSilently", &Dropdown::SetValueSilently);
  DescribeSignal<&Dropdown::onValueChanged>(type, "ValueChanged");
}

}  // namespace Engine
