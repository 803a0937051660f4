// One pooled window of the tips service, and the states it can be put into.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/scene/node.h"
#include "engine/scene/routine.h"
#include "wire/messages/logic_fwd.h"

namespace Engine {
class Image;
class InputField;
class Text;
}  // namespace Engine

class ItemSlot;
class TipsManager;

// A button closes the window before its action runs. Every action may be empty.
class TipsNode final : public Engine::Component {
 public:
  using Action = Engine::Action;
  // Given what was typed; says whether the window may close.
  using Answer = std::function<bool(const std::string&)>;

  // One showing of a window. It may be kept for any time: once that showing is over, it does nothing.
  class Use {
   public:
    Use() = default;
    explicit Use(Handle<TipsNode> window) : _window(window), _number(window->_useCount) {}

    bool IsOpen() const { return _window && _window->_useCount == _number; }
    void EndMask() const;

   private:
    Handle<TipsNode> _window;
    uint64_t _number = 0;
  };

  // Stops all input, unseen, for `endTime` seconds at most.
  Use Mask(float endTime);
  // A mask that shows itself when the wait gets long.
  Use Loading(const std::string& tips, float endTime);
  // With `maskClose` a click on the backdrop counts as one on the button.
  void Alert(const std::string& notice, Action call, bool maskClose);
  void Confirm(const std::string& notice, Action confirm, Action cancel);
  // `inputDefault` is the placeholder. What was typed stays in the window until it is accepted.
  void InputWindows(const std::string& notice, const std::string& inputDefault, Answer confirm, Answer cancel);

  using Items = std::vector<Ref<LogicSer::Item>>;
  // Items received or to come, each opening its detail. Without `cancelCall` one button, or the backdrop, closes.
  void ItemShowWindows(const Items& items, const std::string& text, Action afterCall, Action cancelCall);
  // The player picks one of the items that were added, and it is handed on.
  void ItemShowFunctionWin(const Items& items, const std::string& text,
                           std::function<void(const Ref<LogicSer::Item>&)> itemSlotFunc, Action cancelCall);
  // A few rows a frame; it ends with the window's showing.
  Engine::Routine loadList(Handle<Engine::Node> content, Items items);

  // Whether nothing waits on this window's answer, so that it may give way to newer windows.
  bool GivesWay() const { return _givesWay; }
  // The text of an alert that gives way, which may stand for another with the same text; nothing for other windows.
  const std::optional<std::string>& PlainNotice() const { return _plainNotice; }
  // Whether the window stands open with its backdrop.
  bool ShowsBackdrop() const { return bgMask && GetNode()->IsActive() && bgMask->IsActive(); }
  // A backdrop that does not shade still takes the clicks around its window.
  void SetShading(bool shading);

  void EndMask() { CloseTips(); }
  void CloseTips();
  void openLoading();

  void SetManager(TipsManager& owner) { manager = &owner; }
  void InitAll();
  void initAllNodeState();

 private:
  void EndUse();
  // A window back in the pool keeps the rows of a short list for its next one, not all that the longest list it ever
  // showed needed, which a server decides.
  void KeepFewRows();
  static constexpr size_t kRowsKept = 20;
  void ShowBackdrop(bool shown);
  // The action is dropped if this showing ends during the button's feedback.
  void Bind(Handle<Engine::Node> button, Action action);
  void BindClosing(Handle<Engine::Node> button, Action action);
  void OfferOneButton(const Action& call, bool maskClose);
  void OfferTwoButtons();
  // The last step of a state, since the frame is fitted around the parts that show.
  void ShowNotice(const std::string& notice);

  Handle<Engine::Node> yesBtn, noBtn, confirmBtn, pageNode;
  Handle<Engine::Text> msgLine;
  Handle<Engine::InputField> inputField;
  Handle<Engine::Node> itemWin, loadingNode, msgWin, itemLayOut;
  TipsManager* manager = nullptr;
  Handle<Engine::Node> bgMask, btnGroup;
  Handle<Engine::Image> bgShade;
  uint64_t _useCount = 0;
  bool _givesWay = false;
  std::optional<std::string> _plainNotice;
  Ref<LogicSer::Item> _selected;
  Handle<ItemSlot> _selectedCell;
};
