// A sample list of numbers in a recycling view: how a list meets the view's questions.
#pragma once

#include <vector>

#include "ui/lists/reuse_scroll_rect.h"

namespace Engine {
class Text;
}

// One cell of the sample: a number.
class TestRankItemUI final : public Engine::Component {
 public:
  Handle<Engine::Text> text;

 private:
  void Awake() override;
};

// Beside a `ReuseScrollRect`, which it builds when it wakes.
class ScrollTestUI final : public Engine::Component, public IReuseScrollRect {
 public:
  // A hidden cell to copy, with a child "Text".
  Handle<Engine::Node> itemPrefab;
  int32_t dataCount = 20;

  float GetItemHeight() override { return 100; }
  float GetItemWidth() override { return 100; }
  float GetItemHeightGap() override { return 30; }
  float GetItemWidthGap() override { return 30; }
  int32_t GetAllDataCount() override { return static_cast<int32_t>(data.size()); }
  std::vector<Handle<Engine::Node>> CreateUIItems(int32_t count) override;
  void UpdateItem(int32_t itemIndex, int32_t dataIndex) override;

 private:
  void Awake() override;

  std::vector<int32_t> data;
  std::vector<Handle<TestRankItemUI>> items;
};
