// The dialog that describes an item wherever it is clicked: one card an item, with the actions its opener offers,
// and the chooser of a count for the actions that take one.
#pragma once

#include <functional>
#include <vector>

#include "engine/scene/node.h"
#include "ui/items/item_show_cell.h"
#include "wire/messages/logic_fwd.h"

class ItemShow final : public Engine::Component {
 public:
  static Handle<ItemShow> GetInstance();
  // Where the first card's item is now: the record that stands for it, or none once it is gone.
  using Lookup = std::function<Ref<LogicSer::Item>()>;

  // The first card, or none for an empty list; the cards after the first say that their item is worn.
  Handle<ItemShowCell> OpenDailog(const std::vector<Ref<LogicSer::Item>>& list);
  // For an item that the role holds, until the dialog opens again. At every change of the role's items the dialog
  // asks where it is: it closes once the item is gone, and the count chooser offers no more than is left.
  void Follow(Lookup where);
  // The kind of item that the id names: rubbish when the tables do not know it.
  static LogicSer::EquipType GetItemType(int32_t itemId);
  // An item that a list knows only by its id and count, with the kind that the dialog shows it by.
  static Ref<LogicSer::Item> ItemOf(int32_t itemId, int64_t count);

  Handle<Engine::Node> content;

 private:
  void Awake() override;
  void OnItemsChanged();

  Lookup _where;
};

namespace extendItemShowCell {

// The dialog for one item, whose card takes the caller's buttons.
Handle<ItemShowCell> OpenDialog(const Ref<LogicSer::Item>& item);

}  // namespace extendItemShowCell
