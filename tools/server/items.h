// Items as the design tables describe them.
#pragma once

#include "content/tables/extend_of_config.h"
#include "server/service.h"
#include "wire/messages/logic.h"

namespace Local {

using ItemRef = Ref<LogicSer::Item>;

inline constexpr int kExperience = 0;
inline constexpr int kCoins = 1;
inline constexpr int kDiamonds = 2;

template <class T>
Ref<T> Row(int id) {
  Ref<T> row = extendOfConfig::GetConfigById<T>(id);
  if (!row) throw Refusal("没有这项配置");
  return row;
}

// The numbers of a text such as "101#5".
std::vector<int> Numbers(std::string_view text);

// With a unique id of its own and no place yet.
ItemRef NewItem(int itemId, int64_t count = 1, int starRank = 0);
// From texts of an item id and a count.
std::vector<ItemRef> NewItems(const std::vector<std::string>& texts);

}  // namespace Local
