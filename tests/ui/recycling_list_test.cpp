/*
 * Tests lists that show many data items with a small pool of cells, and a tower whose rows follow
 * the scroll. The first fixture builds a list over a source that records each fill, scrolls it,
 * and checks that every cell stands where its data belongs and that the pool covers the viewport.
 * The second moves the tower's content directly and compares floor numbers with row positions.
 * Positions are read after a frame step, since the lists move their cells when the scroll view
 * reports a change.
 */
#include "engine/draw/text.h"
#include "engine/widgets/scroll_view.h"
#include "ui/lists/reuse_scroll_rect.h"
#include "ui/lists/scroll_endless.h"
#include "ui/lists/scroll_test_ui.h"
#include "ui/on_canvas.h"

using namespace Engine;
using testing::ElementsAre;
using testing::ElementsAreArray;

namespace {

// Cells 100 square with gaps of 30, as the sample has them.
struct Numbers : IReuseScrollRect {
  explicit Numbers(int32_t count) : count(count) {}

  float GetItemHeight() override { return 100; }
  float GetItemWidth() override { return 100; }
  float GetItemHeightGap() override { return 30; }
  float GetItemWidthGap() override { return 30; }
  int32_t GetAllDataCount() override { return count; }
  // Spawns into content, which must therefore be set before the list is initialised.
  std::vector<Handle<Node>> CreateUIItems(int32_t many) override {
    std::vector<Handle<Node>> cells;
    for (int32_t i = 0; i < many; ++i) cells.push_back(Spawn(R"(<node size="100 100"/>)", content));
    return cells;
  }
  // Draws nothing and only notes which cell was given which data item, so a test can tell exactly
  // which cells were refilled.
  void UpdateItem(int32_t itemIndex, int32_t dataIndex) override { filled.emplace_back(itemIndex, dataIndex); }

  int32_t count;
  Handle<Node> content;
  std::vector<std::pair<int32_t, int32_t>> filled;
};

// One cell of 100 and one gap of 30: the distance from one cell's centre to the next.
constexpr float kPitch = 130;

// A view whose viewport is 500 units long and, for the grid, three cells wide.
struct Recycling : OnCanvas {
  Handle<ReuseScrollRect> Build(ReuseScrollRect::LayoutType layout, int32_t count) {
    const bool strip = layout == ReuseScrollRect::LayoutType::Horizontal;
    // For the grid, a width of 394 has room for three cells with their gaps, 360, but not for
    // four, 490.
    const Handle<Node> node = Spawn(strip ? R"(<node use="lists/recycle_strip" size="504 160"/>)"
                                          : R"(<node use="lists/recycle_list" size="394 504"/>)",
                                    canvas);
    view = node->GetComponent<ScrollView>();
    view->elastic = false;
    const Handle<ReuseScrollRect> list = node->GetComponent<ReuseScrollRect>();
    list->layoutTp = layout;
    // Held by the fixture because the list goes on asking its source while it scrolls, long after
    // Build has returned.
    source = std::make_unique<Numbers>(count);
    source->content = view->Content();
    list->Init(*source);
    StepFrames();
    return list;
  }

  // Scrolls the content this far from its start, as a drag would, and lets the view hear of it.
  void ScrollTo(float offset) {
    const bool across = view->horizontal;
    const Vec2 size = view->Content()->Size();
    // The way the content can move is its length less the viewport's 500, so it must be longer
    // than that. For 20 rows it is 2600 - 500 = 2100.
    const float range = (across ? size.x : size.y) - 500;
    if (across) {
      view->SetHorizontalPosition(offset / range);
    } else {
      // A vertical position of 1 is the start and 0 the end, so the share is turned round: offset
      // 300 of 2100 gives about 0.857.
      view->SetVerticalPosition(1 - offset / range);
    }
    StepFrames();
  }

  // In pool order, by cell, which stops matching the order on the screen once a cell has been
  // recycled.
  static std::vector<float> Ys(const ReuseScrollRect& list) {
    std::vector<float> ys;
    for (const ItemStruct& item : list.ItemStructs()) ys.push_back(item.transform->LocalPosition().y);
    return ys;
  }
  static std::vector<int32_t> Data(const ReuseScrollRect& list) {
    std::vector<int32_t> data;
    for (const ItemStruct& item : list.ItemStructs()) data.push_back(item.dataIndex);
    return data;
  }

  // Every cell stands where its data item belongs, the pool holds a run of data without gaps, and the run covers what
  // the viewport shows at this offset.
  static void ExpectSound(const ReuseScrollRect& list, float offset, int32_t count) {
    const auto layout = list.layoutTp;
    const int32_t across = layout == ReuseScrollRect::LayoutType::Grid ? list.CellsPerRow() : 1;
    std::vector<int32_t> data = Data(list);
    for (const ItemStruct& item : list.ItemStructs()) {
      const Vec3 at = item.transform->LocalPosition();
      const int32_t wholeLines = item.dataIndex / across;
      const auto line = static_cast<float>(wholeLines);
      const auto column = static_cast<float>(item.dataIndex % across);
      if (layout == ReuseScrollRect::LayoutType::Horizontal) {
        EXPECT_EQ(at.x, 50 + kPitch * line) << item.dataIndex;
      } else {
        EXPECT_EQ(at.y, -(50 + kPitch * line)) << item.dataIndex;
        if (layout == ReuseScrollRect::LayoutType::Grid) {
          EXPECT_EQ(at.x, 50 + kPitch * column) << item.dataIndex;
        }
      }
      // Cells whose index lies past the data are kept in the pool but hidden.
      EXPECT_EQ(item.transform->IsActive(), item.dataIndex < count);
    }
    std::sort(data.begin(), data.end());
    // In sorted order each index must be one more than the last, so a gap and a duplicate both
    // fail here.
    for (size_t i = 1; i < data.size(); ++i) ASSERT_EQ(data[i], data[i - 1] + 1);
    // After the sorting the ends are the smallest and largest index, which the list's own head and
    // tail must name.
    EXPECT_EQ(list.HeadItem().dataIndex, data.front());
    EXPECT_EQ(list.TailItem().dataIndex, data.back());
    const int32_t firstShown = static_cast<int32_t>(offset / kPitch) * across;
    const int32_t lastShown = std::min(static_cast<int32_t>((offset + 500) / kPitch) * across + across, count) - 1;
    EXPECT_LE(data.front(), firstShown) << "at " << offset;
    EXPECT_GE(data.back(), lastShown) << "at " << offset;
  }

  Handle<ScrollView> view;
  std::unique_ptr<Numbers> source;
};

using enum ReuseScrollRect::LayoutType;

}  // namespace

TEST_F(Recycling, AVerticalListFillsAPoolAndMovesOneCellEachWayWithRoomBetween) {
  const auto list = Build(Vertical, 20);
  EXPECT_EQ(view->Content()->Size().y, 2600);
  // The first centre is half a cell down and the others follow at 130 each. Seven cells reach
  // beyond the viewport's 500, which leaves spare ones to move.
  EXPECT_THAT(Ys(*list), ElementsAre(-50, -180, -310, -440, -570, -700, -830));
  EXPECT_THAT(Data(*list), ElementsAre(0, 1, 2, 3, 4, 5, 6));
  // Forgets the seven fills of the first build, so that only those caused by scrolling remain.
  source->filled.clear();

  ScrollTo(300);
  EXPECT_EQ(list->HeadItem().itemIndex, 0);
  ScrollTo(320);
  // The first cell has jumped below the last one to take item 7: 50 + 7 * 130 = 960. The head is
  // now cell 1 and the tail cell 0.
  EXPECT_EQ(list->ItemStructs()[0].transform->LocalPosition().y, -960);
  EXPECT_EQ(list->ItemStructs()[0].dataIndex, 7);
  EXPECT_EQ(list->HeadItem().itemIndex, 1);
  EXPECT_EQ(list->TailItem().itemIndex, 0);
  EXPECT_THAT(source->filled, ElementsAre(std::pair(0, 7)));

  // On the way back the cell stays put at 300, 200 and 185, and returns only at 170. This room
  // between the two thresholds keeps a small movement to and fro from swapping a cell each time.
  for (const float between : {300.0f, 200.0f, 185.0f}) ScrollTo(between);
  EXPECT_EQ(list->HeadItem().itemIndex, 1);
  ScrollTo(170);
  EXPECT_EQ(list->ItemStructs()[0].transform->LocalPosition().y, -50);
  EXPECT_EQ(list->HeadItem().itemIndex, 0);
  EXPECT_THAT(source->filled, ElementsAre(std::pair(0, 7), std::pair(0, 0)));
}

TEST_F(Recycling, AStillPositionCountsAsAMoveTowardTheStart) {
  const auto list = Build(Vertical, 20);
  ScrollTo(1000);
  const auto before = Data(*list);
  // Toward the start the tail stays put at this offset, so nothing moves; toward the end the head would.
  list->OnScrollRectDrag(view->Position());
  EXPECT_EQ(Data(*list), before);
  ExpectSound(*list, 1000, 20);
}

TEST_F(Recycling, APoolLargerThanTheDataFillsEveryCellHidesTheSpareOnesAndNeverMoves) {
  const auto list = Build(Vertical, 3);
  // The pool has seven cells although there are three items, and the source is asked to fill all
  // of them. A source must therefore cope with an index past its own count.
  EXPECT_THAT(source->filled, ElementsAreArray(std::vector<std::pair<int32_t, int32_t>>{
                                  {0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}}));
  // The content is shorter than the viewport here, so ScrollTo's range would be negative and the
  // positions are set directly.
  for (const float position : {0.0f, 1.0f, 0.5f}) {
    view->SetVerticalPosition(position);
    StepFrames();
  }
  EXPECT_THAT(Data(*list), ElementsAre(0, 1, 2, 3, 4, 5, 6));
  ExpectSound(*list, 0, 3);
}

TEST_F(Recycling, AGridSizesItsRowsAndPlacesEachCellAtTheColumnAndRowOfItsData) {
  const auto small = Build(Grid, 10);
  EXPECT_EQ(small->CellsPerRow(), 3);
  // Ten items in rows of three need four rows, the last holding a single cell.
  EXPECT_EQ(view->Content()->Size().y, 4 * kPitch);
  // Item 4 is in column 1 of row 1, so both distances are 50 + 130 = 180.
  EXPECT_EQ(small->ItemStructs()[4].transform->LocalPosition(), Vec3(180, -180, 0));
}

// Down to the end and back to the start, in steps small and large, with the pool checked at every stop.
TEST_F(Recycling, EveryLayoutRecyclesBothWaysWithoutGaps) {
  for (const auto layout : {Vertical, Horizontal, Grid}) {
    SCOPED_TRACE(static_cast<int>(layout));
    const auto list = Build(layout, 100);
    const float across = layout == Grid ? 3.0f : 1.0f;
    // The last, partly filled row counts as a whole one: 100 items in threes make 34 rows, so the
    // grid ends at 34 * 130 - 500 = 3920. Dividing by a float keeps the fraction that ceil needs.
    const float end = std::ceil(100 / across) * kPitch - 500;
    std::vector<float> stops;
    // Steps of 37 and 61 are shorter than a cell's 130, so the stops fall at many places within a
    // cell and not only at its edges.
    for (float offset = 0; offset < end; offset += 37) stops.push_back(offset);
    stops.push_back(end);
    for (float offset = end; offset > 0; offset -= 61) stops.push_back(offset);
    // These jumps cross far more than the pool covers, so many cells have to be moved for a single
    // scroll event.
    stops.insert(stops.end(), {0, end * 0.7f, end * 0.2f, end, 0});
    for (const float offset : stops) {
      ScrollTo(offset);
      ExpectSound(*list, offset, 100);
    }
    // Clears the canvas before the next layout is built on it and the source is replaced.
    list->GetNode()->DestroyNow();
  }
}

TEST_F(Recycling, AHundredThousandRowsScrollWithTheCellsTheyStartedWith) {
  const auto list = Build(Vertical, 100'000);
  const int children = view->Content()->ChildCount();
  // Taken after the build, so any cell or other tracked object created while scrolling and not
  // released would show in the comparison at the end.
  const size_t living = Tracked::LivingCount();
  const float end = 100'000 * kPitch - 500;
  // Each step covers about 32,500 units, some 250 rows, so the pool is left far behind every time.
  for (int step = 1; step <= 400; ++step) ScrollTo(end * static_cast<float>(step) / 400);
  EXPECT_EQ(list->TailItem().dataIndex, 99'999);
  // The positions can be compared exactly because the largest, 12,999,920, is below 2^24, up to
  // which a float holds every whole number.
  ExpectSound(*list, end, 100'000);
  ScrollTo(0);
  EXPECT_EQ(list->HeadItem().dataIndex, 0);
  EXPECT_EQ(view->Content()->ChildCount(), children);
  EXPECT_EQ(Tracked::LivingCount(), living);
}

TEST_F(Recycling, AViewIsBuiltOnceAndAGoneSourceStopsItQuietly) {
  const auto list = Build(Vertical, 20);
  EXPECT_THROW(list->Init(*source), std::logic_error);
  // With neither height nor gap the distance between rows is zero, and no number of rows could be
  // worked out from it; Init has to refuse such a source.
  struct Flat final : Numbers {
    using Numbers::Numbers;
    float GetItemHeight() override { return 0; }
    float GetItemHeightGap() override { return 0; }
  } flat(5);
  const auto other = Spawn(R"(<node use="lists/recycle_list"/>)", canvas)->GetComponent<ReuseScrollRect>();
  EXPECT_THROW(other->Init(flat), std::logic_error);

  const Handle<Node> sample = Spawn(R"(<node use="prefab/samples/scroll_test"/>)", canvas);
  const auto sampleList = sample->GetComponent<ReuseScrollRect>();
  // Removes the component that feeds the sample's list while the list itself lives on. Scrolling
  // must then leave the cells as they are.
  sample->GetComponent<ScrollTestUI>()->DestroyNow();
  const auto before = Data(*sampleList);
  sample->GetComponent<ScrollView>()->SetVerticalPosition(0);
  StepFrames();
  EXPECT_EQ(Data(*sampleList), before);
}

TEST_F(Recycling, TheSampleShowsItsNumbersAndLeavesTheSpareCellEmpty) {
  const Handle<Node> sample = Spawn(R"(<node use="prefab/samples/scroll_test"/>)", canvas);
  const auto list = sample->GetComponent<ReuseScrollRect>();
  std::vector<std::string> shown;
  for (const ItemStruct& item : list->ItemStructs()) {
    // A hidden cell is noted as "-", which keeps its place in the comparison.
    shown.push_back(item.transform->IsActive() ? item.transform->At("Text")->GetComponent<Text>()->GetText() : "-");
  }
  std::vector<std::string> expected;
  for (int number = 1; number <= 20; ++number) expected.push_back(std::to_string(number));
  // The grid's pool holds 21 cells for 20 numbers, so the last one is spare.
  expected.emplace_back("-");
  EXPECT_EQ(shown, expected);
  // The spare cell is not merely hidden: its text has been emptied too.
  EXPECT_EQ(list->ItemStructs().back().transform->At("Text")->GetComponent<Text>()->GetText(), "");
  sample->GetComponent<ScrollView>()->SetVerticalPosition(0.3f);
  Picture("recycling-grid");
}

namespace {

struct Tower : OnCanvas {
  Tower() {
    tower = Spawn(R"(<node use="prefab/samples/scroll_endless"/>)", canvas);
    StepFrames();
    endless = tower->GetComponent<ScrollEndless>();
    view = tower->GetComponent<ScrollView>();
  }
  // Runs before the base destructor, which would fail the test for any error still in the log.
  ~Tower() override { log.Clear(); }

  // Climbing moves the content down, so y is negative: -130 means 130 units up the tower.
  void Climb(float y) {
    view->Content()->SetAnchoredPosition({0, y});
    StepFrames();
  }
  std::vector<int32_t> FloorIds() const {
    std::vector<int32_t> ids;
    for (const auto row : endless->Floors()) ids.push_back(row->GetComponent<FloorItem>()->FloorID);
    return ids;
  }
  // Each row stands where its floor belongs.
  void ExpectStacked() const {
    for (const auto row : endless->Floors()) {
      // Floor numbers start at 1 and rows are 120 high, so floor 1 stands at 0 and floor 11 at
      // 1200.
      EXPECT_EQ(row->AnchoredPosition().y, 120.0f * static_cast<float>(row->GetComponent<FloorItem>()->FloorID - 1));
    }
  }

  Handle<Node> tower;
  Handle<ScrollEndless> endless;
  Handle<ScrollView> view;
};

}  // namespace

TEST_F(Tower, TheFirstRowsStandWhereTheScrollWouldPutThem) {
  EXPECT_THAT(FloorIds(), ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 9, 10));
  // 1000 floors of 120 each; the content has its full height although only ten rows exist.
  EXPECT_EQ(view->Content()->Size().y, 120'000);
  ExpectStacked();
  Climb(-130);
  // 130 units up is past the whole of floor 1, so its row has gone to the top as floor 11.
  EXPECT_THAT(FloorIds(), ElementsAre(2, 3, 4, 5, 6, 7, 8, 9, 10, 11));
  ExpectStacked();
  Picture("endless-tower");
}

TEST_F(Tower, RowsFollowTheClimbAndNeverPassTheTopOrTheBottom) {
  Climb(-120 * 500.5f);
  // 500.5 rows up, the half is dropped: index 500 is floor 501, and ten rows from there end at
  // floor 510.
  EXPECT_EQ(endless->FirstIndex(), 500);
  EXPECT_EQ(FloorIds().back(), 510);
  ExpectStacked();
  // Ten rows starting this far up would run past the tower, so the window is held to the last ten
  // floors, 991 to 1000.
  Climb(-120'000);
  EXPECT_EQ(FloorIds().back(), 1000);
  EXPECT_EQ(endless->LastIndex(), 999);
  ExpectStacked();
  // A positive y pulls the content below its start, where the index would turn negative; it is
  // held to 0.
  Climb(500);
  EXPECT_EQ(FloorIds().front(), 1);
  EXPECT_EQ(endless->FirstIndex(), 0);
  ExpectStacked();
  // After all these jumps there are still ten children, so the rows were moved and not added to.
  EXPECT_EQ(view->Content()->ChildCount(), 10);
}

TEST_F(Tower, AClickOnAFloorLogsItsNumber) {
  // Empties the log first, so that the mention of floor 1 can only come from the tap.
  log.Clear();
  Tap(endless->Floors()[0]);
  EXPECT_TRUE(log.Mentions("[1]")) << testing::PrintToString(log.Errors());
}
