/*
 * Turns texts with "#" between their numbers and rows of the item table into item objects with
 * unique ids. NewItems passes each text through Numbers and NewItem, so "101#5" becomes five of
 * item 101.
 */
#include "server/items.h"

#include "foundation/numbers.h"
#include "foundation/strings.h"

namespace Local {

std::vector<int> Numbers(std::string_view text) {
  std::vector<int> numbers;
  for (const std::string& piece : Strings::SplitOld(text, "#")) numbers.push_back(Utils::ToNumber<int>(piece));
  return numbers;
}

ItemRef NewItem(int itemId, int64_t count, int starRank) {
  // Beyond what a double holds exactly, as on a real server.
  static int64_t lastUid = int64_t{1} << 60;

  // An id without a row is refused here. A Block text with fewer than two numbers makes the at()
  // calls below throw.
  const auto row = Row<PlanTable::Item>(itemId);
  const std::vector<int> size = Numbers(row->Block);
  auto item = MakeRef<LogicSer::Item>();
  // Raised before use, so the first id is one above the start value.
  item->itemUUID = ++lastUid;
  item->itemId = itemId;
  item->count = count;
  item->starRank = starRank;
  item->itemType = static_cast<LogicSer::EquipType>(row->Type);
  item->sizeRect = MakeRef<LogicSer::Position>();
  item->sizeRect->x = size.at(0);
  item->sizeRect->y = size.at(1);
  return item;
}

std::vector<ItemRef> NewItems(const std::vector<std::string>& texts) {
  std::vector<ItemRef> items;
  for (const std::string& text : texts) items.push_back(NewItem(Numbers(text).at(0), Numbers(text).at(1)));
  return items;
}

}  // namespace Local
