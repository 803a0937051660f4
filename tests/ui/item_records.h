// Items of the sample tables, as the server would send them.
#pragma once

#include "ui/items/item_show.h"
#include "wire/messages/logic.h"

namespace Sample {

inline constexpr int kPotion = 101;
inline constexpr int kSword = 1001;
inline constexpr int kRing = 1401;
// Needs 30 strength.
inline constexpr int kHelmet = 1202;

inline Ref<LogicSer::Item> ItemOf(int itemId, int64_t count = 1) {
  auto item = MakeRef<LogicSer::Item>();
  item->itemId = itemId;
  item->count = count;
  item->itemType = ItemShow::GetItemType(itemId);
  return item;
}

}  // namespace Sample
