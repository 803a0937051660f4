/*
 * Tests two list widgets on a canvas: a view that turns whole pages by swipe or by code, and a
 * scroll list that reports reaching either end. Both fixtures subscribe in their constructors and
 * record what they hear, so a test compares the recorded events as well as the final position.
 * Movement takes time, so positions are read after stepping frames or seconds.
 */
#include "ui/lists/page_view.h"

#include "engine/widgets/scroll_view.h"
#include "ui/lists/infinite_scroll.h"
#include "ui/on_canvas.h"

using namespace Engine;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// Three pages of 400.
struct Pages : OnCanvas {
  Pages() {
    pages->onPageChanged.Add([this](Handle<Node> from, Handle<Node> to) {
      // The page turned from may be null and is then written as "-"; the page turned to is taken
      // to exist.
      turns.push_back((from ? from->Name() : "-") + ">" + to->Name());
    });
  }

  // Drags in four equal moves, so -200 passes -50, -100 and -150. A negative way moves toward
  // later pages, and the half second afterwards lets the page settle.
  void Swipe(float way) {
    const Vec2 middle = MiddleOf(pages->GetNode());
    PressAt(middle);
    for (int step = 1; step <= 4; ++step) MoveTo(middle + Vec2(way * static_cast<float>(step) / 4, 0));
    ReleaseAt(middle + Vec2(way, 0));
    StepSeconds(0.5f);
  }

  // The content moves left as later pages come in, so its negated x is the distance scrolled: 400
  // for the second page. It hides the base class's Shown.
  float Shown() const { return -pages->GetNode()->At("Viewport/Content")->AnchoredPosition().x; }

  // Initialised after the base class has made the canvas and before the constructor body
  // subscribes to it.
  Handle<PageView> pages = Spawn(R"(
      <node use="lists/page_view" size="400 300">
        <node name="Viewport/Content">
          <node name="a" size="400 300"><Image color="#335566"/></node>
          <node name="b" size="400 300"><Image color="#553366"/></node>
          <node name="c" size="400 300"><Image color="#665533"/></node>
        </node>
      </node>)",
                                 canvas)
                               ->GetComponent<PageView>();
  std::vector<std::string> turns;
};

}  // namespace

TEST_F(Pages, ASwipeTurnsOnePageAndAShortOneSpringsBack) {
  StepFrames();
  EXPECT_EQ(pages->PageCount(), 3);
  EXPECT_EQ(pages->CurrentPage(), 0);
  Swipe(-200);
  EXPECT_EQ(pages->CurrentPage(), 1);
  EXPECT_NEAR(Shown(), 400, 0.5f);
  // 50 of 400 is too short to turn a page, while the 200 before it was enough.
  Swipe(-50);
  EXPECT_EQ(pages->CurrentPage(), 1);
  EXPECT_NEAR(Shown(), 400, 0.5f);
  Swipe(-300);
  // The first of these two swipes reaches the last page and the second has nowhere to go, so it
  // adds no turn.
  Swipe(-300);
  EXPECT_EQ(pages->CurrentPage(), 2);
  EXPECT_NEAR(Shown(), 800, 0.5f);
  Swipe(150);
  EXPECT_EQ(pages->CurrentPage(), 1);
  EXPECT_THAT(turns, ElementsAre("a>b", "b>c", "c>b"));
}

TEST_F(Pages, CodeTurnsToAnyPageWithinTheRange) {
  StepFrames();
  // 9 is held to the last page, 2. Without animation one frame is enough to get there, and the
  // jump is told as a single turn from a to c.
  pages->GoToPage(9, false);
  EXPECT_EQ(pages->CurrentPage(), 2);
  StepFrames();
  EXPECT_NEAR(Shown(), 800, 0.5f);
  pages->GoToPage(-1);
  StepSeconds(0.5f);
  EXPECT_NEAR(Shown(), 0, 0.5f);
  EXPECT_THAT(turns, ElementsAre("a>c", "c>a"));
}

namespace {

struct Endless : OnCanvas {
  Endless() {
    // Subscribing comes before the rows and the first frames, so the arrival at the top on opening
    // is heard too.
    edges->onReachEdge.Add([this](InfiniteScroll::Direction edge) { heard.push_back(static_cast<int>(edge)); });
    Rows(10);
    StepFrames();
  }

  void Rows(int count) {
    for (int i = 0; i < count; ++i) Spawn(R"(<node use="widgets/row" size="0 100"/>)", view->Content());
  }

  Handle<Node> list =
      Spawn(R"(<node use="widgets/scroll_list" size="400 400" spacing="0"><InfiniteScroll/></node>)", canvas);
  Handle<InfiniteScroll> edges = list->GetComponent<InfiniteScroll>();
  Handle<ScrollView> view = list->GetComponent<ScrollView>();
  std::vector<int> heard;
};

constexpr int kTop = static_cast<int>(InfiniteScroll::Direction::Top);
constexpr int kBottom = static_cast<int>(InfiniteScroll::Direction::Bottom);

}  // namespace

TEST_F(Endless, EachEndIsToldOncePerArrival) {
  EXPECT_THAT(heard, ElementsAre(kTop));
  view->SetVerticalPosition(0.5f);
  StepFrames();
  // Position 1 is the top and 0 the bottom. 0.01 already counts as the bottom, so going on to 0 is
  // no new arrival.
  view->SetVerticalPosition(0.01f);
  StepFrames();
  view->SetVerticalPosition(0);
  StepFrames();
  EXPECT_THAT(heard, ElementsAre(kTop, kBottom));

  // More rows move the end away; reaching it again tells it again.
  Rows(10);
  StepFrames();
  view->SetVerticalPosition(0);
  StepFrames();
  EXPECT_THAT(heard, ElementsAre(kTop, kBottom, kBottom));
}
