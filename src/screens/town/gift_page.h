// The gift-point page: the role gifts of the design table, grouped by the points they need, one group a tab.
#pragma once

#include <map>
#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace PlanTable {
struct RoleGift;
}

class GiftPage final : public Engine::Component {
 public:
  enum Group : int32_t { Attack = 1, Defence, Element, Balance };

  // Draws a row for every need, each listing that need's gifts of the group.
  void loadGiftList(int32_t type);

  Handle<Engine::Node> giftContent;
  Handle<Engine::Node> mainTownContent;
  // By need, in the order in which the table first names each need, and the gifts in table order.
  using Gifts = std::vector<std::pair<int32_t, std::vector<Ref<PlanTable::RoleGift>>>>;
  Gifts giftList;

 private:
  void Awake() override;
  void OnEnable() override;

  int32_t _group = Attack;
};
