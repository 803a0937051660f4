/*
 * Turns keys, typed text, compositions and presses into edits of a UTF-8 string with a caret.
 * Edits end in MoveCaret, which has Show rebuild the view from the text, the composition and the
 * caret. Editing starts in OnFocus and ends in OnBlur, which raises onEndEdit. Signals carry a
 * copy of the text, so a listener that changes the field does not alter what the next one
 * receives.
 */
#include "engine/widgets/input_field.h"

#include <algorithm>
#include <utility>

#include "engine/core/describe_signal.h"
#include "engine/core/utf8.h"
#include "engine/draw/text.h"
#include "engine/input/hit_test.h"
#include "engine/input/input.h"
#include "engine/scene/scene.h"

namespace Engine {
namespace {

// Pasted lines run together, and no control character gets in.
std::string Printable(std::string_view text) {
  // The filter needs whole characters: bytes from 0x80 to 0x9F also occur inside ordinary
  // multi-byte ones. "a\nb" becomes "ab".
  std::u32string characters = Utf8::Decode(text);
  std::erase_if(characters, [](char32_t each) { return each < 0x20 || (each >= 0x7F && each < 0xA0); });
  return Utf8::Encode(characters);
}

std::string Starred(std::string_view text) { return std::string(Utf8::Decode(text).size(), '*'); }

// Not under a window, nor scrolled out of sight.
bool IsWithinReach(const InputField& field) {
  const Handle<Node> hit = HitTest(field.GetNode()->WorldRect().Center());
  return field.TakesInput() && hit && hit->IsUnder(field.GetNode());
}

}  // namespace

void InputField::SetText(std::string_view text) {
  const std::string before = _text;
  SetTextSilently(text);
  if (_text != before) onValueChanged.Raise(std::string(_text));
}

void InputField::SetTextSilently(std::string_view text) {
  // The argument may be a view of _text itself, as from SetCharacterLimit, so the part to keep is
  // copied before _text changes.
  std::string kept(WithinLimit(Utf8::Repair(text), 0));
  // A listener that writes back what was just typed must not move the caret.
  if (kept == _text) return;
  _text = std::move(kept);
  MoveCaret(_text.size());
}

void InputField::SetHint(std::string hint) {
  _hint = std::move(hint);
  Show();
}

void InputField::SetPassword(bool password) {
  _password = password;
  Show();
}

void InputField::SetCharacterLimit(int limit) {
  _characterLimit = limit;
  // This cuts text that is now too long and announces it; text that fits leaves the caret alone.
  SetText(_text);
}

void InputField::Focus() {
  if (!TakesInput()) return;
  Input::Select(GetNode());
  // A field that is selected already may get no new focus event, so editing is started here as
  // well. A second OnFocus changes nothing.
  if (Input::Selected() == GetNode()) OnFocus();
}

void InputField::OnEnable() {
  Control::OnEnable();
  Show();
}

void InputField::OnDisable() {
  Control::OnDisable();
  OnBlur();
}

void InputField::LateUpdate() {
  if (!_editing) return;
  if (!_view.HasCaret()) Show();
  _view.Blink();
}

void InputField::OnPointerDown(const PointerEvent& event) {
  Control::OnPointerDown(event);
  Focus();
  // A composition is shown at the caret, so a press must not move the caret while one is under
  // way.
  if (!_editing || !_composition.empty()) return;
  const size_t shown = _view.OffsetAt(event.position);
  // In a password the offset counts stars, one for each character, so that many characters are
  // encoded again to count their bytes: 2 in "né" gives 3. Without a label the offset is npos,
  // which both branches cut to the end of the text.
  MoveCaret(_password ? Utf8::Encode(Utf8::Decode(_text).substr(0, shown)).size() : std::min(shown, _text.size()));
}

// The caret is shown later, so that the text does not slide away under the press that brought the focus.
void InputField::OnFocus() {
  if (TakesInput() && !std::exchange(_editing, true)) _caret = _text.size();
}

void InputField::OnBlur() {
  // Only the call that ends the editing gets past this, so OnDisable can follow a blur without a
  // second onEndEdit. An unfinished composition is dropped, not inserted.
  if (!std::exchange(_editing, false)) return;
  _composition.clear();
  Show();
  onEndEdit.Raise(std::string(_text));
}

bool InputField::OnKey(Key key) {
  if (!_editing) return false;
  if (!_composition.empty()) return true;
  switch (key) {
    case Key::Backspace: Replace(Utf8::Previous(_text, _caret), _caret, ""); break;
    case Key::Delete: Replace(_caret, AfterCaret(), ""); break;
    case Key::Left: MoveCaret(Utf8::Previous(_text, _caret)); break;
    case Key::Right: MoveCaret(AfterCaret()); break;
    case Key::Up:
    case Key::Home: MoveCaret(0); break;
    case Key::Down:
    case Key::End: MoveCaret(_text.size()); break;
    case Key::Tab: FocusNext(); break;
    case Key::Enter:
      Input::Select(nullptr);
      // Dropping the selection runs the listeners of onEndEdit, which may destroy this field.
      if (Exists()) onSubmit.Raise(std::string(_text));
      break;
    // The key ends the editing but is reported as not handled.
    case Key::Back: Input::Select(nullptr); return false;
  }
  return true;
}

void InputField::OnText(std::string_view text) {
  if (!_editing) return;
  _composition.clear();
  // Only what still fits goes in: with a limit of 10 and 8 units present, the first 2 units.
  Replace(_caret, _caret, WithinLimit(Printable(text), Utf8::Length(_text)));
}

void InputField::OnComposition(std::string_view text) {
  if (!_editing) return;
  _composition = Printable(text);
  Show();
}

std::optional<Rect> InputField::TextCaret() const {
  if (!_editing) return std::nullopt;
  // Between the focus and the next late update there is no caret bar yet, and the field's own
  // rectangle stands in.
  return _view.CaretOnScreen().value_or(GetNode()->WorldRect());
}

std::string_view InputField::WithinLimit(std::string_view text, size_t taken) const {
  if (_characterLimit <= 0) return text;
  const auto limit = static_cast<size_t>(_characterLimit);
  // Text already over the limit leaves room for 0; a plain subtraction would wrap around. The
  // result is a view into the argument, which must outlive it.
  return Utf8::Left(text, limit - std::min(taken, limit));
}

size_t InputField::AfterCaret() const {
  size_t offset = _caret;
  if (offset < _text.size()) Utf8::Next(_text, offset);
  return offset;
}

// The offset must lie between two characters and not past the end: Show cuts the text there, and
// substr throws beyond it.
void InputField::MoveCaret(size_t offset) {
  _caret = offset;
  Show();
}

void InputField::Replace(size_t begin, size_t end, std::string_view text) {
  _text.replace(begin, end - begin, text);
  // Backspace in "abcd" with the caret at 2 replaces bytes 1 to 2, which leaves "acd" and the
  // caret at 1.
  MoveCaret(begin + text.size());
  if (begin != end || !text.empty()) onValueChanged.Raise(std::string(_text));
}

void InputField::FocusNext() {
  std::vector<Handle<InputField>> fields;
  for (const Handle<Node> root : Scene::Roots()) {
    for (const Handle<InputField> field : root->GetComponentsInChildren<InputField>()) fields.push_back(field);
  }
  const size_t own = std::ranges::find(fields, InstanceId(), &Handle<InputField>::Id) - fields.begin();
  for (size_t step = 1; step < fields.size(); ++step) {
    // The search wraps around: from the last of three fields it tries 0, then 1, and never the
    // field itself. If none is within reach, the focus stays.
    InputField& next = *fields[(own + step) % fields.size()];
    if (IsWithinReach(next)) return next.Focus();
  }
}

void InputField::Show() {
  const auto shown = [this](std::string_view part) { return _password ? Starred(part) : std::string(part); };
  // The view counts bytes of what is shown, so its offsets come from the built strings and not
  // from _caret, which differs under a password. The caret stands after the composition.
  const std::string before = shown(std::string_view(_text).substr(0, _caret));
  const std::string composed = before + shown(_composition);
  _view.ShowText(composed + shown(std::string_view(_text).substr(_caret)), _hint);
  if (_editing) return _view.ShowCaret(before.size(), composed.size());
  _view.HideCaret();
}

DESCRIBE(InputField) {
  type.Base<Control>();
  type.Field("password", &InputField::IsPassword, &InputField::SetPassword);
  type.Field("characterLimit", &InputField::CharacterLimit, &InputField::SetCharacterLimit);
  type.Field("text", &InputField::GetText, &InputField::SetText).Secret();
  type.Field("hint", &InputField::Hint, &InputField::SetHint);
  type.Field("label", &InputField::Label, &InputField::SetLabel);
  type.Field("placeholder", &InputField::Placeholder, &InputField::SetPlaceholder);
  type.Property("isEditing", &InputField::IsEditing).Method("Focus", &InputField::Focus);
  type.Method("SetTextSilently", &InputField::SetTextSilently);
  DescribeSignal<&InputField::onValueChanged>(type, "ValueChanged");
  DescribeSignal<&InputField::onEndEdit>(type, "EndEdit");
  DescribeSignal<&InputField::onSubmit>(type, "Submit");
}

}  // namespace Engine
