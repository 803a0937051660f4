/*
 * Runs a countdown as a linear tween of the bar's fill, while the caption and the end follow the
 * clock in whole seconds. Show looks up the parts on first use, stops an earlier countdown and
 * starts a new one, whose completion hides the node and then makes the call.
 */
#include "ui/behaviours/progress_bar.h"

#include <fmt/format.h>

#include "engine/core/describe.h"
#include "engine/draw/image.h"
#include "engine/draw/text.h"
#include "engine/scene/node.h"
#include "engine/tween/tweens.h"
#include "foundation/clocks.h"
#include "foundation/lookup.h"

using namespace Engine;

void ProgressBar::load() {
  if (std::exchange(init, true)) return;
  bar = Utils::FindType<Image>(GetNode(), "bar/val");
  line = Utils::FindType<Text>(GetNode(), "Text");
}

void ProgressBar::Show(int32_t sec, Action call, const std::string& caption) {
  load();
  GetNode()->SetActive(true);
  leftSec = totalSec = sec;
  const auto say = [text = line, caption](int64_t left) {
    if (text) text->SetText(fmt::format("剩余{}秒后{}", left, caption));
  };
  say(sec);
  // Without a bar only the caption is set: no countdown runs and the call is not made.
  if (!bar) return;
  Tween::KillAllOf(bar);
  bar->SetFillAmount(1);

  const int64_t start = Utils::CurTimeOfSeconds();
  const Handle<Node> node = GetNode();
  const Handle<Image> fill = bar;
  Tweens::Fill(bar, 0, static_cast<float>(sec))
      ->SetEase(Ease::Linear)
      ->OnUpdate([fill, say, sec, start] {
        // With a start at 1000 and 5 seconds to wait, a reading of 1003 leaves 2, and 1005 ends
        // the tween even if the bar is not yet empty.
        const int64_t left = sec + start - Utils::CurTimeOfSeconds();
        say(left);
        if (left <= 0) Tween::KillAllOf(fill, true);
      })
      ->OnComplete([node, call = std::move(call)] {
        node->SetActive(false);
        if (call) call();
      });
}

DESCRIBE(ProgressBar) {
  type.Field("leftSec", &ProgressBar::leftSec).Field("totalSec", &ProgressBar::totalSec);
  type.Method("Show", &ProgressBar::Show).Method("load", &ProgressBar::load);
}
