// The dialog that describes an item wherever it is clicked: one card an item, with the actions its opener offers,
// and the chooser of a count for the actions that take one.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/node.h"
#include "wire/messages/logic_fwd.h"

namespace Engine {
class Text;
}

// One item's card: its name, price and description, what wearing it needs, its base attributes and its buttons.
// It fills itself from `equip` whenever it comes into view, and forgets its buttons when it leaves.
class ItemShowCell final : public Engine::Component {
 public:
  using Action = Engine::Action;
  using CountAction = std::function<void(int64_t)>;

  // The dialog closes, then the action runs.
  void AddBtnEvent(Action action, const std::string& btnName);
  // The count chooser opens over the dialog, up to the item's count, and hands the chosen count to the action.
  void AddBtnEvent(CountAction action, const std::string& btnName);
  void setWearing(bool wearing);
  // Without filling the card again.
  void ShowEquip(const Ref<LogicSer::Item>& item) { equip = item; }
  // Hides an attribute page and takes its height off the card.
  void closePage(Handle<Engine::Node> page);

  static constexpr float normalSize = 1000;

  Handle<Engine::Text> itemName;
  Handle<Engine::Text> itemNeed;
  Handle<Engine::Text> itemDesc;
  Handle<Engine::Node> baseAttributeContent;
  Handle<Engine::Node> superAttributeContent;
  Handle<Engine::Node> baseAttribute;
  Handle<Engine::Node> superAttribute;
  Handle<Engine::Node> btnGroup;
  Ref<LogicSer::Item> equip;
  float curHeigh = normalSize;

 private:
  struct Entry {
    Action invoke;
    std::string label;
  };

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Fill();
  void RedrawButtons();

  std::vector<Entry> actionList;
};

class ItemShow final : public Engine::Component {
 public:
  static Handle<ItemShow> GetInstance();
  // The first card, or none for an empty list; the cards after the first say that their item is worn.
  Handle<ItemShowCell> OpenDailog(const std::vector<Ref<LogicSer::Item>>& list);
  // The kind of item that the id names: rubbish when the tables do not know it.
  static LogicSer::EquipType GetItemType(int32_t itemId);
  // A record of what a table or a server names by id and count alone, with the kind that its table row gives.
  static Ref<LogicSer::Item> ItemOf(int32_t itemId, int64_t count);

  Handle<Engine::Node> content;

 private:
  void Awake() override;
};

// Picks a count from 1 upwards. Holding a control repeats it, each time by one more than the last.
class ItemCountPage final : public Engine::Component {
 public:
  using CountAction = ItemShowCell::CountAction;

  static Handle<ItemCountPage> GetInstance();
  void OpenCountPage(int64_t maxCount, CountAction countInvoke);

  // What a held control does at each repeat, and at its release.
  void Raise();
  void Lower();
  void Release() { _step = 1; }
  int64_t Count() const { return _count; }

  // Between two repeats of a held control.
  static constexpr int32_t kRepeatMillis = 100;

 private:
  void Awake() override;
  void Hold(Handle<Engine::Node> control, Engine::Action repeat);
  void ShowCount();

  Handle<Engine::Text> _countText;
  int64_t _count = 1;
  int32_t _step = 1;
  int64_t _maxCount = 0;
  CountAction _countInvoke;
};

namespace extendItemShowCell {

// The dialog for one item, whose card takes the caller's buttons.
Handle<ItemShowCell> OpenDialog(const Ref<LogicSer::Item>& item);

}  // namespace extendItemShowCell
