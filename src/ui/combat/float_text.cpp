/*
 * Shows a number or a word at a point as a short-lived row of sprites. NewDmgFloat, NewCureFloat
 * and SetStateText each hand Float a fill that adds the pictures; Float clones the row template,
 * fills and shows the clone, tweens it upwards and destroys it when the tween ends. Each call gets
 * a row of its own, so several can rise at once.
 */
#include "ui/combat/float_text.h"

#include <string>

#include "engine/assets/resources.h"
#include "engine/assets/template.h"
#include "engine/core/describe.h"
#include "engine/draw/image.h"
#include "engine/scene/scene.h"
#include "engine/tween/tweens.h"

using namespace Engine;

namespace {

Handle<FloatText>& Instance() {
  static Handle<FloatText> instance;
  return instance;
}

// How far a row rises, in world units.
constexpr float kRise = 100;

}  // namespace

Handle<FloatText> FloatText::GetInstance() {
  // The new object is not taken from this call: Awake puts it in the shared handle, which the
  // return below reads again.
  if (!Instance()) Resources().Load<Template>("prefab_p/floatText")->Instantiate();
  return Instance();
}

// It stands alone at the root, so that keeping it across scenes keeps nothing else.
void FloatText::Awake() {
  Instance() = this;
  if (GetNode()->Parent()) GetNode()->SetParent(nullptr, true);
  Scene::Keep(GetNode());
}

void FloatText::Start() { FindTemplates(); }

void FloatText::FindTemplates() {
  // Start and each Float come here, since a float may be asked for before Start has run. A set
  // group means the search is done.
  if (group) return;
  group = GetNode()->At("numberList");
  img = GetNode()->At("img");
  fuhao = GetNode()->At("fuhao");
  font = GetNode()->At("textSize");
}

// A critical 305 gives desc, then criticalImg 3, 0 and 5. A 0 gives miss alone, critical or not.
void FloatText::NewDmgFloat(int dmg, bool critical, Vec3 position) {
  Float(position, 1.5f, false, [&](Handle<Node> row) {
    if (dmg == 0) return AddPicture(row, font, miss);
    AddPicture(row, fuhao, desc);
    AddDigits(row, dmg, critical ? criticalImg : descImg);
  });
}

// Unlike damage, 0 is no special case here: it shows incr and the digit 0.
void FloatText::NewCureFloat(int cure, Vec3 position) {
  Float(position, 1.5f, true, [&](Handle<Node> row) {
    AddPicture(row, fuhao, incr);
    AddDigits(row, cure, increaseImg);
  });
}

void FloatText::SetStateText(int state, Vec3 position) {
  Float(position, 2, false, [&](Handle<Node> row) {
    if (state == 1) AddPicture(row, font, mabi);
  });
}

int FloatText::GetIndex(char c) { return c >= '0' && c <= '9' ? c - '0' : -1; }

template <class Fill>
void FloatText::Float(Vec3 position, float seconds, bool linear, Fill fill) {
  FindTemplates();
  const Handle<Node> row = group->Instantiate(GetNode());
  try {
    row->SetWorldPosition(position);
    fill(row);
    row->SetActive(true);
    // The target is an absolute height: from y 20 the row rises to 120.
    const auto rise = Tweens::MoveAxis(row, Tweens::Axis::Y, position.y + kRise, seconds);
    if (linear) rise->SetEase(Ease::Linear);
    rise->OnComplete([row] { row->Destroy(); });
  } catch (...) {
    // Reached, for instance, when at() in AddDigits finds no sprite for a digit. No finished tween
    // would remove the row then, so it goes here.
    row->DestroyNow();
    throw;
  }
}

void FloatText::AddPicture(Handle<Node> row, Handle<Node> from, const Ref<Sprite>& sprite) const {
  const Handle<Node> picture = from->Instantiate(row);
  picture->GetComponent<Image>()->SetSprite(sprite);
  picture->SetActive(true);
}

void FloatText::AddDigits(Handle<Node> row, int number, const std::vector<Ref<Sprite>>& digits) const {
  for (const char c : std::to_string(number)) {
    const int digit = GetIndex(c);
    if (digit >= 0) AddPicture(row, img, digits.at(static_cast<size_t>(digit)));
  }
}

DESCRIBE(FloatText) {
  type.Field("increaseImg", &FloatText::increaseImg).Field("criticalImg", &FloatText::criticalImg);
  type.Field("descImg", &FloatText::descImg).Field("desc", &FloatText::desc).Field("incr", &FloatText::incr);
  type.Field("miss", &FloatText::miss).Field("mabi", &FloatText::mabi);
  type.Static("GetInstance", &FloatText::GetInstance).Static("GetIndex", &FloatText::GetIndex);
  type.Method("NewDmgFloat", &FloatText::NewDmgFloat).Method("NewCureFloat", &FloatText::NewCureFloat);
  type.Method("SetStateText", &FloatText::SetStateText);
}
