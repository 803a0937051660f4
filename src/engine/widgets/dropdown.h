// A control that shows one of several options and opens a list of them all.
#pragma once

#include <string>
#include <vector>

#include "engine/widgets/control.h"

namespace Engine {

class Text;

class Dropdown final : public Control, public ClickHandler {
 public:
  const std::vector<std::string>& Options() const { return _options; }
  void SetOptions(std::vector<std::string> options);
  // The index of the chosen option, always one that exists; 0 when there is none.
  int GetValue() const;
  void SetValue(int index);
  void SetValueSilently(int index);

  Handle<Text> Caption() const { return _caption; }
  void SetCaption(Handle<Text> caption);

  bool IsOpen() const { return static_cast<bool>(_popup); }
  void Open();
  void Close();

  // A hidden node, of which a copy opens above everything else. The first toggle in it, with its first text, is
  // repeated for each option. If it is a scroll view, its height is the most it takes.
  Handle<Node> list;

  Signal<int> onValueChanged;

 private:
  void OnDisable() override;
  void OnPointerClick(const PointerEvent&) override { Open(); }
  void OnBlur() override;
  bool OnKey(Key key) override;

  void AddRows(const Node& shownList);
  void Place(Node& shownList) const;
  void ShowCaption() const;

  std::vector<std::string> _options;
  // As it was set, so that it may come before the options.
  int _wanted = 0;
  Handle<Text> _caption;
  Handle<Node> _popup;
};

}  // namespace Engine
