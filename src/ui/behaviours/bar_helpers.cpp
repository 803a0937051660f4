/*
 * Finds the Scrollbar each helper works on, and eases a BarHelper's bar to a share of its maximum.
 * BarHelper looks on its own node, while ExpBarHelper looks one up by name.
 */
#include "ui/behaviours/bar_helpers.h"

#include "engine/core/describe.h"
#include "engine/scene/node.h"
#include "engine/widgets/scrollbar.h"
#include "foundation/lookup.h"
#include "foundation/widget_tweens.h"

using namespace Engine;

namespace {

constexpr float kBarSeconds = 0.5f;

}  // namespace

void ExpBarHelper::Awake() { bar = Utils::FindType<Scrollbar>(GetNode(), "Scrollbar"); }

void BarHelper::Awake() { bar = GetNode()->GetComponent<Scrollbar>(); }

void BarHelper::Start() {
  // A second try for a Scrollbar that Awake did not find; a bar already set is kept.
  if (!bar) bar = GetNode()->GetComponent<Scrollbar>();
}

// A `cur` of 30 with a `max` of 120 eases the bar to 0.25 in half a second.
void BarHelper::SetSize(float cur, float max) { Utils::SizeTo(bar, cur / max, kBarSeconds); }

void BarHelper::ResetPosition(Vec3 p) { GetNode()->SetWorldPosition(p); }

DESCRIBE(BarHelper) {
  type.Field("bar", &BarHelper::bar).Field("mode", &BarHelper::mode);
  type.Method("SetMode", &BarHelper::SetMode).Method("SetSize", &BarHelper::SetSize);
  type.Method("ResetPosition", &BarHelper::ResetPosition);
}

DESCRIBE(BarHelper::Mode) { type.Constant("HP", BarHelper::Mode::HP).Constant("MP", BarHelper::Mode::MP); }

DESCRIBE(ExpBarHelper) {}
