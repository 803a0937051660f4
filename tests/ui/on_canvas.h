// The fixture of the tests that need the sample content and a canvas, but no server and no scripts.
#pragma once

#include <gmock/gmock.h>

#include "engine/assets/resources.h"
#include "engine/draw/renderer.h"
#include "engine/draw/text.h"
#include "support/folders.h"
#include "support/gestures.h"
#include "support/log_capture.h"
#include "support/picture.h"
#include "support/stage.h"

class OnCanvas : public testing::Test {
 protected:
  OnCanvas() {
    Engine::SetDataFolder(SampleDataFolder());
    canvas = Spawn(R"(<node name="Canvas" anchor="fill" inset="0"/>)");
  }
  ~OnCanvas() override { EXPECT_THAT(log.Errors(), testing::IsEmpty()); }

  // The canvas's children of that name that show, from back to front.
  std::vector<Handle<Engine::Node>> Shown(std::string_view name) const {
    auto nodes = canvas->Children();
    std::erase_if(nodes, [&](auto node) { return !node->IsActive() || node->Name() != name; });
    return nodes;
  }

  std::vector<std::string> FloatingLines() const {
    std::vector<std::string> lines;
    for (const auto node : Shown("floatMsg")) lines.push_back(node->GetComponentInChildren<Engine::Text>()->GetText());
    return lines;
  }

  // Clicks, and waits out a button's feedback.
  static void Tap(Engine::Vec2 point) {
    ClickAt(point);
    StepFrames(5);
  }
  static void Tap(Handle<Engine::Node> node) { Tap(MiddleOf(node)); }

  LogCapture log;
  Handle<Engine::Node> canvas;
};
