// Damage, healing and state words that float up from a point and vanish, made of pictures rather than a font.
#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/node.h"

namespace Engine {
class Sprite;
}

// One lives in the client and survives scene changes. Its hidden children are the templates of a row and of the
// pictures in it: "numberList", "img", "fuhao" and "textSize".
class FloatText final : public Engine::Component {
 public:
  // The one that woke last, made from the shipped template when there is none.
  static Handle<FloatText> GetInstance();

  // Each picks its pictures by digit.
  std::vector<Ref<Engine::Sprite>> increaseImg;
  std::vector<Ref<Engine::Sprite>> criticalImg;
  std::vector<Ref<Engine::Sprite>> descImg;
  Ref<Engine::Sprite> desc;
  Ref<Engine::Sprite> incr;
  Ref<Engine::Sprite> miss;
  Ref<Engine::Sprite> mabi;

  // At world positions. Damage 0 is a miss; a minus sign shows nowhere.
  void NewDmgFloat(int dmg, bool critical, Engine::Vec3 position);
  void NewCureFloat(int cure, Engine::Vec3 position);
  // State 1 is paralysis; any other floats an empty row.
  void SetStateText(int state, Engine::Vec3 position);

  // 0 to 9 for a digit, -1 for anything else.
  static int GetIndex(char c);

 private:
  void Awake() override;
  void Start() override;
  void FindTemplates();

  // Builds a row with `fill`, or destroys what it built when that fails.
  template <class Fill>
  void Float(Engine::Vec3 position, float seconds, bool linear, Fill fill);
  void AddPicture(Handle<Engine::Node> row, Handle<Engine::Node> from, const Ref<Engine::Sprite>& sprite) const;
  void AddDigits(Handle<Engine::Node> row, int number, const std::vector<Ref<Engine::Sprite>>& digits) const;

  Handle<Engine::Node> group;
  Handle<Engine::Node> img;
  Handle<Engine::Node> fuhao;
  Handle<Engine::Node> font;
};
