// A control in which the player edits one line of text.
#pragma once

#include <string>

#include "engine/widgets/control.h"
#include "engine/widgets/input_field_view.h"

namespace Engine {

class InputField final : public Control {
 public:
  InputField() : Control(Transition::None) {}

  const std::string& GetText() const { return _text; }
  // It is cut to the limit, and the caret goes to its end.
  void SetText(std::string_view text);
  void SetTextSilently(std::string_view text);

  // Shown while the field is empty.
  const std::string& Hint() const { return _hint; }
  void SetHint(std::string hint);
  bool IsPassword() const { return _password; }
  void SetPassword(bool password);
  // In UTF-16 units; 0 for none.
  int CharacterLimit() const { return _characterLimit; }
  void SetCharacterLimit(int limit);

  // It shows the text, and slides within its parent when that is too long.
  Handle<Text> Label() const { return _view.label; }
  void SetLabel(Handle<Text> label) { _view.label = label; }
  // It shows the hint.
  Handle<Text> Placeholder() const { return _view.placeholder; }
  void SetPlaceholder(Handle<Text> placeholder) { _view.placeholder = placeholder; }

  bool IsEditing() const { return _editing; }
  void Focus();

  Signal<const std::string&> onValueChanged;
  // However the editing ends: by Enter, Tab or the back key, a press elsewhere, or the field being hidden.
  Signal<const std::string&> onEndEdit;
  // On Enter, after the end of the editing.
  Signal<const std::string&> onSubmit;

 private:
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  void OnPointerDown(const PointerEvent& event) override;
  void OnFocus() override;
  void OnBlur() override;
  bool OnKey(Key key) override;
  void OnText(std::string_view text) override;
  void OnComposition(std::string_view text) override;
  std::optional<Rect> TextCaret() const override;
  bool ComposesText() const override { return !_password; }

  std::string_view WithinLimit(std::string_view text, size_t taken) const;
  size_t AfterCaret() const;
  void MoveCaret(size_t offset);
  void Replace(size_t begin, size_t end, std::string_view text);
  void FocusNext();
  void Show();

  std::string _text;
  std::string _hint;
  std::string _composition;
  // A byte offset.
  size_t _caret = 0;
  int _characterLimit = 0;
  bool _password = false;
  bool _editing = false;
  InputFieldView _view;
};

}  // namespace Engine
