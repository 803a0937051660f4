/*
 * Feeds a recycling view with the numbers 1 to dataCount. Awake fills the data and then hands
 * itself to the view, which asks for cells through CreateUIItems and for their contents through
 * UpdateItem. The items list ties the two together: its order is the pool order that itemIndex
 * refers to.
 */
#include "ui/lists/scroll_test_ui.h"

#include <numeric>
#include <stdexcept>

#include "engine/core/describe.h"
#include "engine/draw/text.h"
#include "engine/widgets/scroll_view.h"
#include "foundation/lookup.h"

using namespace Engine;

void TestRankItemUI::Awake() { text = Utils::FindType<Text>(GetNode(), "Text"); }

void ScrollTestUI::Awake() {
  // The data must be complete before Init, which fixes the count. A negative dataCount gives an
  // empty list.
  data.resize(static_cast<size_t>(std::max(dataCount, 0)));
  std::iota(data.begin(), data.end(), 1);
  const Handle<ReuseScrollRect> view = GetNode()->GetComponent<ReuseScrollRect>();
  if (!view) throw std::logic_error("The sample list wants a recycling view beside it: " + GetNode()->Path());
  view->Init(*this);
}

std::vector<Handle<Node>> ScrollTestUI::CreateUIItems(int32_t count) {
  items.clear();
  std::vector<Handle<Node>> nodes;
  const Handle<Node> content = GetNode()->GetComponent<ScrollView>()->Content();
  for (int32_t i = 0; i < count; ++i) {
    const Handle<Node> cell = itemPrefab->Instantiate(content);
    cell->SetActive(true);
    items.push_back(Utils::TryFindComponent<TestRankItemUI>(cell));
    nodes.push_back(cell);
  }
  return nodes;
}

void ScrollTestUI::UpdateItem(int32_t itemIndex, int32_t dataIndex) {
  const Handle<TestRankItemUI> cell = items.at(static_cast<size_t>(itemIndex));
  if (!cell->text) return;
  // Past the data the cell is hidden; it shows nothing rather than a number that is not there.
  const bool within = dataIndex >= 0 && static_cast<size_t>(dataIndex) < data.size();
  // Data index 4 shows "5"; with 20 items, index 20 gives an empty text.
  cell->text->SetText(within ? std::to_string(data[static_cast<size_t>(dataIndex)]) : "");
}

DESCRIBE(TestRankItemUI) { type.Field("text", &TestRankItemUI::text); }

// dataCount is read once, in Awake, so a later change does not resize the list.
DESCRIBE(ScrollTestUI) {
  type.Field("itemPrefab", &ScrollTestUI::itemPrefab).Field("dataCount", &ScrollTestUI::dataCount);
}
