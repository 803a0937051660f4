// The town's shop: its goods, each of which the player buys by the one, five or fifty from the item dialog.
#pragma once

#include <string>

#include "engine/scene/component.h"
#include "wire/messages/logic_fwd.h"

namespace Engine {
class Image;
class Text;
}  // namespace Engine

// One row of goods.
class ShopItem final : public Engine::Component {
 public:
  // What a goods text "goods id#count#price item id#price" offers. A text with fewer fields, or with a count or a
  // price that is no whole number, throws `std::invalid_argument`; ids that are none read as 0.
  struct Goods {
    int32_t itemId = 0;
    int32_t count = 0;
    int32_t priceItemId = 0;
    int64_t price = 0;
  };
  static Goods ReadGoods(std::string_view shopInfo);

  // Throws as `ReadGoods` does, before it changes anything. A null record only looks the widgets up.
  void Show(const Ref<LogicSer::ShopData>& data);
  void load();

  bool b = false;
  Handle<Engine::Image> priceImg;
  Handle<Engine::Node> itemSlot;
  Handle<Engine::Text> priceCnt;
};

class ShopPage final : public Engine::Component {
 public:
  Handle<Engine::Node> content;

 private:
  void Awake() override;
  // Asks for the current town's goods each time it shows.
  void OnEnable() override;
};

// The book store has no goods of its own yet.
class BookShop final : public Engine::Component {
 public:
  Handle<Engine::Node> content;

 private:
  void Awake() override;
};
