// The sell panel of the bag: which equipment the player sells by hand at once, or has the server sell as it comes.
#pragma once

#include <string>

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "wire/messages/logic_fwd.h"

class ItemSell final : public Engine::Component {
 public:
  // One choice of the character's, kept in the settings store under the role's id and the suffix. The panel keeps
  // no copy; a missing one reads as false or 0.
  template <class T>
  struct Setting {
    T Get() const;
    void Set(T value) const;
    std::string Key() const;

    const char* suffix;
  };

  // The four quality classes: white, green, blue and red.
  static constexpr Setting<bool> zero{"auto_zero"}, one{"auto_one"}, two{"auto_two"}, three{"auto_three"};
  // Equipment that needs less than this is sold.
  static constexpr Setting<int32_t> level{"auto_level"};
  static constexpr Setting<bool> medal{"medal"}, sellDrug{"auto_sellDrug"}, autoCombine{"autoCombine"};

  // Whether the manual sale takes the item.
  static bool Matches(const LogicSer::Item& item);

 private:
  void Awake() override;
  void OnEnable() override;

  void ShowLevel();
  void ChangeLevel(int32_t step);
  void SellNow();
  void SetAuto();
  void OffAuto();
};
