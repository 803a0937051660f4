/*
 * Draws small scenes spawned from markup and checks the resulting pixels, the caches behind them
 * and the decoding of pictures. A scene is drawn either afresh by TakePicture or by a Renderer,
 * which keeps its canvas and redraws what changed; several tests compare the two pixel by pixel.
 * With a Renderer the order is to change the nodes, call StepFrames and then DrawChanges. Large
 * pictures are decoded on a worker thread, so tests of those step frames until the result appears.
 * The fixture fails a test that leaves an error in the log, so a test that provokes errors has to
 * check and clear them.
 */
#include <gmock/gmock.h>

#include <chrono>
#include <functional>
#include <thread>

#include "engine/assets/resources.h"
#include "engine/device/files.h"
#include "engine/draw/decode_worker.h"
#include "engine/draw/image.h"
#include "engine/draw/renderer.h"
#include "engine/draw/text.h"
#include "engine/scene/frame.h"
#include "support/folders.h"
#include "support/log_capture.h"
#include "support/stage.h"

using namespace Engine;
using testing::ElementsAre, testing::HasSubstr, testing::StartsWith;
using testing::ThrowsMessage;

namespace {

// Pixels are 0xAARRGGBB, so masking with 0xFF gives the blue channel.
constexpr uint32_t kBlackPixel = 0xFF000000, kRedPixel = 0xFFFF0000, kBluePixel = 0xFF0000FF, kWhitePixel = 0xFFFFFFFF;

// Returns how long the work takes on the calling thread, by a clock that never goes backwards.
std::chrono::steady_clock::duration Timed(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::steady_clock::now() - start;
}

// Draws the changes, frame after frame, until the worker has brought what the condition waits for.
bool DrawUntil(Renderer& renderer, const std::function<bool()>& condition) {
  // The limit turns a picture that never arrives into a failed test instead of an endless one.
  for (const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
       std::chrono::steady_clock::now() < giveUp;) {
    StepFrames();
    renderer.DrawChanges();
    // The condition is asked after the drawing, so that it sees the pixels of this very frame.
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

// Gives each test a fresh data folder with three sprites and captures the log. The sprites have
// flat colours or a gradient, so that a probe of one pixel tells which part of the sprite lies
// there.
class Drawing : public testing::Test {
 protected:
  Drawing() {
    // A red frame 10 wide around a blue middle: the slices keep the frame's width when the sprite
    // is stretched.
    _data.Write("resources/art/frame.svg", R"(<svg width="30" height="30" data-slice="10 10 10 10">
      <rect width="30" height="30" fill="#ff0000"/><rect x="10" y="10" width="10" height="10" fill="#0000ff"/></svg>)");
    // Red on the left and blue on the right, so that turning and mirroring show.
    _data.Write("resources/art/halves.svg", R"(<svg width="40" height="20" viewBox="0 0 2 1">
      <rect width="1" height="1" fill="#ff0000"/><rect x="1" width="1" height="1" fill="#0000ff"/></svg>)");
    // A slanting gradient makes almost every pixel depend on its exact place, which shows a
    // partial drawing that samples it slightly differently.
    _data.Write("resources/art/panel.svg", R"svg(<svg width="24" height="24" data-slice="5 5 5 5">
      <defs><linearGradient id="shade" x1="0%" y1="0%" x2="100%" y2="100%">
        <stop offset="0%" stop-color="#e8c877"/><stop offset="100%" stop-color="#203040"/></linearGradient></defs>
      <rect width="24" height="24" fill="url(#shade)"/></svg>)svg");
    SetDataFolder(_data.Path());
  }

  // The destructor's body runs before the members are destroyed, so the log is still there to be
  // read.
  ~Drawing() override { EXPECT_THAT(_log.Errors(), testing::IsEmpty()); }

  // By its distance from the middle of a 720 x 1280 picture, y up.
  static uint32_t At(const Bitmap& picture, int x, int y) { return picture.At(360 + x, 639 - y); }

  TempFolder _data;
  LogCapture _log;
};

}  // namespace

TEST_F(Drawing, SlicesFillsAndTurnsImages) {
  // The four nodes test slicing, a partial fill, a rotation, and mirroring with a kept aspect,
  // each far enough from the others to be probed alone.
  Spawn(R"(<node>
    <node size="200 100"><Image sprite="art/frame"/></node>
    <node pos="0 200"><Image fill="top" fillAmount="0.25"/></node>
    <node pos="0 -200" size="80 40" rotation="90"><Image sprite="art/halves"/></node>
    <node pos="200 0" size="80 200" scale="-1 1"><Image sprite="art/halves" keepAspect="true"/></node>
  </node>)");
  const Bitmap picture = TakePicture();
  // The first node spans x from -100 to 99, so -101 misses it and its unstretched border ends at
  // -91. The second is 100 high by default with its top at 250, and a quarter of it reaches down
  // to 225. The third turns counterclockwise, so its blue right half points up. The fourth fits 40
  // x 20 into 80 x 200 as 80 x 40, which leaves y = 30 empty, and its negative scale puts blue on
  // the left.
  const std::tuple<int, int, uint32_t> probes[] = {
      {-101, 0, kBlackPixel}, {-100, 0, kRedPixel},    {-91, 0, kRedPixel},   {-90, 39, kBluePixel},
      {0, 40, kRedPixel},     {0, 225, kWhitePixel},   {0, 224, kBlackPixel}, {0, -170, kBluePixel},
      {0, -230, kRedPixel},   {30, -200, kBlackPixel}, {180, 0, kBluePixel},  {220, 0, kRedPixel},
      {220, 30, kBlackPixel}};
  for (const auto& [x, y, pixel] : probes) EXPECT_EQ(At(picture, x, y), pixel) << x << ' ' << y;
}

TEST_F(Drawing, MasksNestAndGroupsFade) {
  // The outer mask covers x from -50 to 49 and the inner one from 0 to 99, so their shared part is
  // 0 to 49. The huge image is blue all over that part, since its red border stays 10 wide and far
  // away.
  Spawn(R"(<node><Mask/>
    <node pos="50 0"><Mask/>
      <node size="100000 100000"><Image sprite="art/frame"/></node>
      <node pos="200 0"><Image color="red" maskable="false"/></node>
    </node>
    <node pos="-40 0" size="10 10"><OpacityGroup alpha="0.5"/><node size="10 10"><Image/></node></node>
  </node>)");
  const Bitmap picture = TakePicture();
  EXPECT_EQ(At(picture, 0, 0), kBluePixel);
  // Inside the outer mask but outside the inner one.
  EXPECT_EQ(At(picture, -1, 0), kBlackPixel);
  // Inside the inner mask but outside the outer one.
  EXPECT_EQ(At(picture, 50, 0), kBlackPixel);
  // Outside both masks, and drawn only because the image is not maskable.
  EXPECT_EQ(At(picture, 250, 0), kRedPixel);
  // White at half opacity over black gives about 128, inherited from the group on the parent node;
  // the tolerance allows for rounding.
  EXPECT_NEAR(At(picture, -40, 0) & 0xFF, 128, 2);
}

TEST_F(Drawing, LetterboxesAndStaysSharpAtAnotherResolution) {
  Spawn(R"(<node size="2000 2000"><Image/><node size="40 20"><Image sprite="art/halves"/></node></node>)");
  // The scale is the smaller of 1600 / 720 and 2560 / 1280, which is 2. The scene is then 1440
  // wide, which leaves (1600 - 1440) / 2 = 80 columns on either side.
  const Bitmap picture = TakePicture({1600, 2560});
  // The white image is wider than the screen, yet it must not spill into the bar.
  EXPECT_EQ(picture.At(79, 0), kBlackPixel);
  EXPECT_EQ(picture.At(80, 0), kWhitePixel);
  // The two halves meet between neighbouring pixels without a blended column, so the sprite was
  // not drawn small and then enlarged.
  EXPECT_EQ(picture.At(799, 1280), kRedPixel);
  EXPECT_EQ(picture.At(800, 1280), kBluePixel);
}

TEST_F(Drawing, TextTakesItsColoursAndAsksForARedrawOnlyWhenItChanges) {
  const auto text = Spawn(R"(<node size="400 100"><Text fontSize="80" outline="4" outlineColor="blue"/></node>)")
                        ->GetComponent<Text>();
  text->SetText("一<color=red>一</color>");
  // Two glyphs of 80 each; the markup takes no room.
  EXPECT_FLOAT_EQ(text->PreferredWidth(), 160);
  // At a width of 100 the second glyph wraps, which makes two lines of 96.
  EXPECT_FLOAT_EQ(text->PreferredHeightAt(100), 192);
  const Bitmap picture = TakePicture();
  // Edges are blended, so only pixels of the pure colour are counted.
  for (const uint32_t pixel : {kWhitePixel, kRedPixel, kBluePixel})
    EXPECT_GT(std::ranges::count(picture.pixels, pixel), 50);

  // Taking the request clears it, so that what the setup asked for does not count below.
  TakeRedrawRequest();
  text->SetText("一<color=red>一</color>");
  // White is the colour the text already has, so this is no change either.
  text->SetColor(kWhite);
  StepFrames();
  EXPECT_FALSE(TakeRedrawRequest());
  text->SetText("二");
  EXPECT_TRUE(TakeRedrawRequest());
  EXPECT_FLOAT_EQ(text->PreferredWidth(), 80);
}

// Each change is drawn where it shows and nowhere else, and the kept picture is the one that a fresh drawing makes.
TEST_F(Drawing, DrawsAgainOnlyWhatChangedInSight) {
  // The page covers y from -510 to 510 and so hides the marquee completely, while the badge lies
  // below it in plain sight.
  const Handle<Node> root = Spawn(R"(<node size="720 1280">
    <node name="marquee" pos="0 300" size="200 40"><Image color="red"/></node>
    <node name="page" size="720 1020"><Image color="#203040"/>
      <node name="label" size="300 60"><Text text="一"/></node>
      <node name="veil" pos="0 -300" size="100 100"><Image color="#ffffff80"/></node>
    </node>
    <node name="badge" pos="200 -580" size="40 40"><Image sprite="art/frame"/></node>
  </node>)");
  Canvas canvas(IntVec2(kScreenWidth, kScreenHeight));
  Renderer renderer(canvas);
  // Returns the number of pixels redrawn, and checks on the way that the kept canvas equals a
  // fresh drawing. Without that check, a renderer that drew too little would pass the upper
  // limits.
  const auto drawnArea = [&] {
    StepFrames();
    int pixels = 0;
    for (const PixelRect& area : renderer.DrawChanges()) pixels += area.width * area.height;
    EXPECT_EQ(canvas.Read().pixels, TakePicture().pixels);
    return pixels;
  };
  // Nothing has been drawn yet, so the first call has to cover the whole canvas.
  EXPECT_EQ(drawnArea(), kScreenWidth * kScreenHeight);

  // A text keeps room for larger markup above and below it.
  const int kSmall = kScreenWidth * kScreenHeight / 8;
  // The number is the most pixels that the change may redraw. The entries build on one another:
  // the last shows the marquee that an earlier one hid.
  const std::tuple<const char*, std::function<void()>, int> changes[] = {
      {"nothing", [] {}, 0},
      {"a move under the page",
       [&] {
         root->At("marquee")->SetLocalPosition2D({30, 300});
       },
       0},
      {"a hiding under the page", [&] { root->At("marquee")->SetActive(false); }, 0},
      {"a new text", [&] { root->At("page/label")->GetComponent<Text>()->SetText("二"); }, kSmall},
      {"a move in sight",
       [&] {
         // Both the old and the new place need drawing; together they are 50 x 40 pixels, far
         // below the limit.
         root->At("badge")->SetLocalPosition2D({190, -580});
       },
       kSmall},
      {"a see-through picture's colour", [&] { root->At("page/veil")->GetComponent<Image>()->SetColor(kBlue); },
       kSmall},
      {"the marquee shown, the page gone",
       [&] {
         // Removing the page uncovers the marquee and the empty background, so nearly everything
         // may be redrawn.
         root->At("marquee")->SetActive(true);
         root->At("page")->SetActive(false);
       },
       kScreenWidth * kScreenHeight},
  };
  for (const auto& [change, make, most] : changes) {
    make();
    const int drawn = drawnArea();
    EXPECT_LE(drawn, most) << change;
    // A visible change must also redraw something; where the limit is 0, the check above already
    // demands exactly nothing.
    if (most > 0) {
      EXPECT_GT(drawn, 0) << change;
    }
  }
}

// Whatever passes over stretched pictures or changes size by less than a pixel, the picture that the window keeps
// is the one drawn afresh, on a canvas of any size.
TEST_F(Drawing, APartialDrawingEqualsAWholeOne) {
  const Handle<Node> root = Spawn(R"(<node size="720 1280"><Image color="#406080"/>
    <node name="panel" pos="0 -100" size="620 700"><Image sprite="art/panel"/>
      <node name="stretched" pos="0 200" size="333 47"><Image sprite="art/halves"/></node>
      <node name="label" pos="0 -200" size="121.7 40"><Text text="玉门关外春风不度" overflow="ellipsis"/></node>
    </node>
    <node name="toast" pos="0 300" size="400 60"><Image color="#101010e0"/><Text text="发送太频繁啦"/></node>
  </node>)");
  const Handle<Node> toast = root->At("toast");
  const Handle<Node> label = root->At("panel/label");
  // The scales are 0.9, 1 and 0.5625, so on two of the canvases edges fall between pixels, where a
  // partial drawing most easily differs from a whole one.
  for (const IntVec2 size : {IntVec2(648, 1152), IntVec2(kScreenWidth, kScreenHeight), IntVec2(405, 720)}) {
    Canvas canvas(size);
    Renderer renderer(canvas);
    // Brings the kept canvas up to date and counts the pixels in which it differs from a fresh
    // drawing of the same size.
    const auto differences = [&] {
      StepFrames();
      renderer.DrawChanges();
      const Bitmap drawn = canvas.Read(), whole = TakePicture(size);
      int differing = 0;
      for (size_t i = 0; i < drawn.pixels.size(); ++i) differing += drawn.pixels[i] != whole.pixels[i];
      return differing;
    };
    EXPECT_EQ(differences(), 0);
    // The round for the previous size ended with the toast hidden.
    toast->SetActive(true);
    // The uneven step puts the toast at 59 heights, nearly all at fractions of a pixel, and takes
    // it across the stretched picture and the label.
    for (float y = 300; y > -500; y -= 13.7f) {
      toast->SetLocalPosition2D({y / 9, y});
      EXPECT_EQ(differences(), 0) << "the toast at " << y << " in " << size.x << " x " << size.y;
    }
    toast->SetActive(false);
    EXPECT_EQ(differences(), 0) << "the toast gone in " << size.x << " x " << size.y;
    // The widths differ by less than a pixel, and the last one is that of the markup, so the next
    // canvas starts from the same label.
    for (const float width : {121.5f, 121.3f, 121.7f}) {
      label->SetSize({width, 40});
      EXPECT_EQ(differences(), 0) << "the label " << width << " wide in " << size.x << " x " << size.y;
    }
  }
}

// A label is one picture, composed again when the glyphs it shows or their colours change and only then.
TEST_F(Drawing, ALabelIsComposedAgainOnlyWhenWhatItShowsChanges) {
  const Handle<Node> root = Spawn(R"(<node size="720 1280">
    <node name="strip" pos="0 300" size="720 56"><Image color="#03080acc"/><Mask/>
      <node name="line" size="40 56"><Text text="玉门关外，春风不度" overflow="spill" wrap="false"/></node>
    </node>
  </node>)");
  const Handle<Text> line = root->At("strip/line")->GetComponent<Text>();
  Canvas canvas(IntVec2(kScreenWidth, kScreenHeight));
  Renderer renderer(canvas);
  // Returns how many texts the renderer composed for one change. The counter only grows, so the
  // value before the change is subtracted. The pixels are compared too, because a label that was
  // wrongly not composed again would show there.
  const auto composedAfter = [&](const std::function<void()>& change) {
    const uint64_t before = renderer.TextsComposed();
    change();
    StepFrames();
    renderer.DrawChanges();
    EXPECT_EQ(canvas.Read().pixels, TakePicture().pixels);
    return renderer.TextsComposed() - before;
  };
  // The first drawing has to compose the label once, or the zeros below would prove nothing.
  EXPECT_EQ(composedAfter([] {}), 1);

  // Each entry acts on the state that the previous ones left, and the number is how often the
  // label may be composed for it.
  const std::tuple<const char*, std::function<void()>, uint64_t> changes[] = {
      {"nothing", [] {}, 0},
      {"a move along the strip",
       [&] {
         // Moving the label, even partly past the mask's edge, only places the same picture
         // elsewhere.
         line->GetNode()->SetLocalPosition2D({-37, 0});
       },
       0},
      {"the strip's colour", [&] { root->At("strip")->GetComponent<Image>()->SetColor(kBlue); }, 0},
      {"the same text again", [&] { line->SetText("玉门关外，春风不度"); }, 0},
      {"a new text", [&] { line->SetText("黄沙百战穿金甲"); }, 1},
      {"a new colour", [&] { line->SetColor(kRed); }, 1},
      {"a larger size", [&] { line->SetFontSize(40); }, 1},
      {"an outline, a picture beside the text's", [&] { line->SetOutline(2); }, 1},
  };
  // The counts have to match exactly: one too many is wasted work, and one too few is an outdated
  // picture.
  for (const auto& [change, make, composed] : changes) EXPECT_EQ(composedAfter(make), composed) << change;
  // The label is still red from the colour change, so it must be visible on the canvas and not
  // merely counted.
  EXPECT_GT(std::ranges::count(canvas.Read().pixels, kRedPixel), 50);
}

// What a label's picture holds is given back once the label is gone, and only then.
TEST_F(Drawing, ALabelsPictureGoesWithIt) {
  Canvas canvas(IntVec2(kScreenWidth, kScreenHeight));
  Renderer renderer(canvas);
  // Draws one frame and returns the bytes that text pictures hold after it.
  const auto drawn = [&] {
    StepFrames();
    renderer.DrawChanges();
    return renderer.TextPictureBytes();
  };
  const Handle<Node> kept = Spawn(R"(<node size="600 40"><Text text="玉门关" outline="2"/></node>)");
  // The measure for everything below: what the one label that stays needs by itself.
  const size_t alone = drawn();
  EXPECT_GT(alone, 0u);
  // Several rounds show whether anything is left behind and adds up.
  for (int round = 0; round < 4; ++round) {
    std::vector<Handle<Node>> labels;
    for (int i = 0; i < 1000; ++i) {
      // The labels fill 30 rows from y = -600 to 560 and then start again at the bottom. The
      // running number makes each text different, so no two labels could share a picture.
      labels.push_back(Spawn(fmt::format(R"(<node pos="0 {}" size="600 40"><Text text="第{}行"/></node>)",
                                         i % 30 * 40 - 600, round * 1000 + i)));
      // Draws after every full set of rows; the last 10 of the 1000 labels are drawn by the call
      // after the loop.
      if (i % 30 == 29) drawn();
    }
    const size_t all = drawn();
    EXPECT_GT(all, alone);
    // Hidden, a label keeps its picture for when it shows again.
    labels.front()->SetActive(false);
    EXPECT_EQ(drawn(), all);
    for (const Handle<Node>& label : labels) label->Destroy();
    // The memory must return to exactly the starting amount, which also shows that the remaining
    // label did not lose its picture.
    EXPECT_EQ(drawn(), alone) << "round " << round;
  }
  kept->Destroy();
  // With the last label gone, nothing may be held any more.
  EXPECT_EQ(drawn(), 0u);
}

// What lies beneath a line that moves along a see-through strip is kept as one picture once it has stayed the same
// for two pictures, and kept again once it changes; every picture is still the one drawn afresh.
TEST_F(Drawing, WhatLiesBeneathAMovingLineIsKeptWhileItStaysTheSame) {
  const Handle<Node> root = Spawn(R"(<node size="720 1280"><Image sprite="art/halves"/>
    <node name="strip" pos="0 300" size="720 56"><Image color="#03080acc"/><Mask/>
      <node name="line" size="40 56"><Text text="玉门关外，春风不度" overflow="spill" wrap="false"/></node>
    </node>
    <node name="figure" pos="0 -200" size="60 60"><Image sprite="art/frame"/></node>
  </node>)");
  const Handle<Node> line = root->At("strip/line");
  Canvas canvas(IntVec2(kScreenWidth, kScreenHeight));
  Renderer renderer(canvas);
  // The position carries over from one call to the next, so the line goes on moving and never
  // jumps back. The 61 moves take it from 300 to -157.5, which is still within the strip.
  float x = 300;
  // Makes the change once, then moves the line the given number of times and draws after each
  // move. Returns how many pictures of what lies beneath were newly kept.
  const auto keptAfter = [&](int moves, const std::function<void()>& change) {
    const uint64_t before = renderer.PicturesBeneathKept();
    change();
    for (int i = 0; i < moves; ++i) {
      line->SetLocalPosition2D({x -= 7.5f, 0});
      StepFrames();
      renderer.DrawChanges();
      // Compared after each move, because a kept picture that is out of date would show in only
      // some of the frames.
      EXPECT_EQ(canvas.Read().pixels, TakePicture().pixels) << "move " << i;
    }
    return renderer.PicturesBeneathKept() - before;
  };
  // A single picture cannot show yet that what lies beneath stays the same, so nothing is kept.
  EXPECT_EQ(keptAfter(1, [] {}), 0) << "the first picture";

  // Twelve moves leave plenty of time to keep a picture, yet a change beneath the line may cost
  // only one. Moving on costs none, since the picture from the first moves still holds.
  const std::tuple<const char*, int, std::function<void()>, uint64_t> changes[] = {
      {"moving", 12, [] {}, 1},
      {"moving on", 12, [] {}, 0},
      {"the strip's colour", 12, [&] { root->At("strip")->GetComponent<Image>()->SetColor(kBlue); }, 1},
      {"a graphic beneath it that does not meet the line", 12,
       [&] {
         // The figure is about 500 below the strip, so its move must not discard the kept picture.
         root->At("figure")->SetLocalPosition2D({0, -220});
       },
       0},
      {"the backdrop under the strip", 12, [&] { root->GetComponent<Image>()->SetColor(kRed); }, 1},
      {"the line alone, still", 0, [] {}, 0},
  };
  for (const auto& [change, moves, make, kept] : changes) EXPECT_EQ(keptAfter(moves, make), kept) << change;
}

TEST_F(Drawing, TheSpriteCacheWaitsForASizeToSettleAndKeepsItsBound) {
  const Ref<Sprite> sprite = Resources().Load<Sprite>("art/frame");
  Canvas canvas(IntVec2(8, 8));
  // The bound is in bytes. At four bytes a pixel, 150 x 150 takes 90,000 and fits alone, but not
  // beside the 110 x 110 version with its 48,400.
  SpriteCache cache(canvas, 100'000);
  // Counts as one picture per call and returns the width of the version the cache hands out, which
  // may differ from the width asked for.
  const auto widthFor = [&](int side) {
    cache.BeginPicture(true);
    return cache.Find(*sprite, {side, side})->Size().x;
  };
  EXPECT_EQ(widthFor(100), 100);
  // While the size changes from picture to picture, the version at hand is used instead of making
  // a new one each time.
  EXPECT_EQ(widthFor(105), 100);
  EXPECT_EQ(widthFor(110), 100);
  EXPECT_FALSE(cache.WasExact());
  // The same size was asked for twice in a row, so it has settled and is now made exactly.
  EXPECT_EQ(widthFor(110), 110);
  EXPECT_TRUE(cache.WasExact());
  EXPECT_EQ(widthFor(150), 150);
  // Finding the largest size must have pushed out older versions.
  EXPECT_LE(cache.Bytes(), 100'000u);
}

TEST_F(Drawing, TheGlyphCacheStartsAfreshWhenItIsFull) {
  Canvas canvas(IntVec2(8, 8));
  GlyphCache cache(canvas);
  // Asks for 150 different characters at the largest size, enough to fill the cache, so that later
  // ones must find room again.
  for (char32_t character = U'玉'; character < U'玉' + 150; ++character) {
    const GlyphCache::Glyph& glyph = cache.Find({character, GlyphCache::kLargestGlyph});
    ASSERT_NE(glyph.page, nullptr);
    // A rectangle that Within the page's own bounds leaves unchanged lies wholly on the page.
    ASSERT_EQ(glyph.source.Within({0, 0, glyph.page->Size().x, glyph.page->Size().y}), glyph.source);
  }
}

TEST_F(Drawing, LoadsAtlasesAndNamesABadPicture) {
  // Saves a picture of its own into the art folder, which makes four sprites there with the three
  // from the fixture.
  TakePicture({9, 16}).SavePng(_data.Path() / "resources/art/shot.png");
  const Ref<SpriteAtlas> atlas = Resources().Load<SpriteAtlas>("art");
  EXPECT_EQ(atlas->Sprites().size(), 4u);
  EXPECT_EQ(atlas->Find("shot")->Size(), Vec2(9, 16));
  // A missing sprite or folder gives an empty reference and logs nothing: the first check of the
  // log below allows just one message.
  EXPECT_FALSE(atlas->Find("other"));
  EXPECT_FALSE(Resources().Load<SpriteAtlas>("nowhere"));

  // Cut off markup, a picture without a size, and slices of 5 + 5 = 10 on a side of only 9.
  const char* const damaged[] = {"<svg", "<svg/>", R"(<svg width="9" height="9" data-slice="5 0 5 0"/>)"};
  for (size_t i = 0; i < std::size(damaged); ++i) {
    const std::string name = fmt::format("bad{}", i);
    _data.Write("resources/" + name + ".svg", damaged[i]);
    // The second load must fail as well but not log the error again.
    for (int twice = 0; twice < 2; ++twice) EXPECT_FALSE(Resources().Load<Sprite>(name));
    EXPECT_THAT(_log.Errors(), ElementsAre(StartsWith(name + ".svg: "))) << damaged[i];
    // Cleared for the next round's exact match and for the fixture's final check.
    _log.Clear();
  }
}

// A size that the header declares is refused before anything is decoded or rasterised.
TEST_F(Drawing, APictureDeclaringAHugeSizeIsRefusedByItsHeader) {
  const std::filesystem::path shot = _data.Path() / "shot.png";
  TakePicture({9, 16}).SavePng(shot);
  // Only the size in the header is altered below. The image data is still that of a 9 x 16
  // picture, so the refusal has to come from the declared size.
  std::string png = ReadFile(shot);
  // Width and height of the header chunk.
  png.replace(16, 8, std::string("\x00\x00\x3e\x80\x00\x00\x3e\x80", 8));
  // The length is given because the bytes contain zeros, at which a plain C string would end.
  const std::string jpeg("\xFF\xD8\xFF\xE0\x00\x04\x00\x00\xFF\xC0\x00\x11\x08\x4E\x20\x4E\x20\x03", 18);
  const std::pair<std::string, std::string> pictures[] = {
      {"wide.png", png},
      {"wide.svg", R"(<svg width="100000" height="100000"><rect width="1" height="1"/></svg>)"},
      {"vast.svg", R"(<svg width="1e9" height="1e9"><rect width="1" height="1"/></svg>)"},
  };
  for (const auto& [file, content] : pictures) {
    _data.Write("resources/" + file, content);
    // The names carry their extension here, since wide.png and wide.svg would otherwise share one
    // name.
    EXPECT_FALSE(Resources().Load<Sprite>(file)) << file;
    EXPECT_THAT(_log.Errors(), ElementsAre(HasSubstr("a picture's side may have 4096 pixels at most"))) << file;
    _log.Clear();
  }
  // A file is not read at all past its bound: here a comment that makes up nearly all of it.
  const std::filesystem::path padded = _data.Write("resources/padded.svg", R"(<svg width="9" height="9"><!--)");
  // Extends the file to 17 MiB, one more than the 16 MiB allowed, without building its contents in
  // memory.
  std::filesystem::resize_file(padded, 17 << 20);
  EXPECT_FALSE(Resources().Load<Sprite>("padded"));
  EXPECT_THAT(_log.Errors(), ElementsAre("padded.svg has 17825792 bytes, and a file may have 16777216 at most"));
  _log.Clear();
  // Decoded straight from bytes, without a file name, so the kind must be told from the content,
  // and errors are thrown instead of logged. The size inside the comment must not be taken for the
  // picture's own, and a percentage is no size by itself.
  const std::pair<std::string, const char*> decoded[] = {
      {png, "4096 pixels"},
      {jpeg, "4096 pixels"},
      {R"(<!-- <svg width="9" height="9"> --><svg viewBox="0 0 50000 50000"/>)", "4096 pixels"},
      {R"(<svg width="100%" height="9"/>)", "declares no size"},
      {"GIF89a", "not a PNG, JPEG or SVG"},
  };
  for (const auto& [bytes, message] : decoded) {
    EXPECT_THAT([&] { Bitmap::Decode(bytes); }, ThrowsMessage<std::runtime_error>(HasSubstr(message))) << message;
  }
  // An inch is 96 pixels, so 2in gives 192, and a number without a unit is taken as pixels.
  EXPECT_EQ(Bitmap::Decode(R"(<svg width="2in" height="3"/>)").size, IntVec2(192, 3));
}

// One that declares more pixels than a frame can decode is decoded on the worker: the frame that loads and first shows
// it goes on without it, so that it takes far less than the picture's decoding, and a later one draws it.
TEST_F(Drawing, ALargePictureArrivesInALaterFrameAndADamagedOneIsLoggedOnce) {
  // Written empty just to get the path; the PNG is saved over it next.
  const std::filesystem::path png = _data.Write("resources/art/wide.png", "");
  Bitmap{{3000, 3000}, std::vector<uint32_t>(3000 * 3000, kRedPixel)}.SavePng(png);
  // Its rows end halfway.
  std::string broken = ReadFile(png);
  // The header stays whole, so the size is still declared and the damage shows only in decoding.
  broken.resize(broken.size() / 2);
  _data.Write("resources/art/broken.png", broken);
  _data.Write("resources/art/wide.svg",
              R"(<svg width="4000" height="4000"><rect width="4000" height="4000" fill="#0000ff"/></svg>)");

  // Paired with the colour that the middle must have in the end; the broken picture leaves it
  // black.
  const std::pair<const char*, uint32_t> pictures[] = {
      {"art/wide.png", kRedPixel}, {"art/wide.svg", kBluePixel}, {"art/broken.png", kBlackPixel}};
  for (const auto& [file, shown] : pictures) {
    const std::string bytes = ReadFile(_data.Path() / "resources" / file);
    // Decoding on this thread gives the measure for the frame below, so the test needs no fixed
    // time limit. The broken picture throws, which does not matter here because only the time is
    // wanted.
    const auto decoding = Timed([&] {
      try {
        Bitmap::Decode(bytes);
      } catch (const std::runtime_error&) {
      }
    });
    Canvas canvas(IntVec2(kScreenWidth, kScreenHeight));
    Renderer renderer(canvas);
    const auto middle = [&] { return canvas.Read({360, 640, 1, 1}).pixels[0]; };
    Handle<Node> node;
    // Includes the spawning, so a load that decodes at once would be noticed too.
    const auto asking = Timed([&] {
      node = Spawn(fmt::format(R"(<node size="720 1280"><Image sprite="{}"/></node>)", file));
      StepFrames();
      renderer.DrawChanges();
    });
    EXPECT_LT(asking, decoding / 2) << file;
    // The first frame shows nothing in the picture's place and does not wait for it.
    EXPECT_EQ(middle(), kBlackPixel) << file;

    if (shown != kBlackPixel) {
      EXPECT_TRUE(DrawUntil(renderer, [&] { return middle() == shown; })) << file;
    } else {
      // Black also means not yet arrived, so here the logged error tells that the worker is done.
      EXPECT_TRUE(DrawUntil(renderer, [&] { return !_log.Errors().empty(); })) << file;
      for (int again = 0; again < 3; ++again) {
        // Makes the renderer draw everything anew, which brings the broken picture up again; the
        // single message checked below shows that it is not logged once more.
        renderer.ForgetPicture();
        StepFrames();
        renderer.DrawChanges();
      }
      EXPECT_EQ(middle(), kBlackPixel);
      EXPECT_THAT(_log.Errors(), ElementsAre(StartsWith("art/broken.png: not a picture"))) << file;
      _log.Clear();
    }
    node->DestroyNow();
  }
}

// The worker holds only the bytes it decodes: what asked for them may be destroyed meanwhile.
TEST_F(Drawing, ALargePictureMayGoWhileItIsDecoded) {
  // Lies outside the resources, because the sprite is made from the bytes and not loaded by name.
  const std::filesystem::path png = _data.Write("wide.png", "");
  Bitmap{{3000, 3000}, std::vector<uint32_t>(3000 * 3000, kRedPixel)}.SavePng(png);
  const std::string bytes = ReadFile(png);
  const auto decoding = Timed([&] { Bitmap::Decode(bytes); });

  Canvas canvas(IntVec2(kScreenWidth, kScreenHeight));
  Renderer renderer(canvas);
  const Handle<Node> node = Spawn(R"(<node size="720 1280"><Image/></node>)");
  node->GetComponent<Image>()->SetSprite(Sprite::FromPng(bytes));
  // The counter is shared by all decodes, so the test compares with its value from before this
  // one.
  const uint64_t begun = DecodesBegun();
  const auto asking = Timed([&] {
    StepFrames();
    renderer.DrawChanges();
  });
  EXPECT_LT(asking, decoding / 2);
  // Destroying the node before the worker has begun would test nothing, so the start is awaited
  // first.
  ASSERT_TRUE(DrawUntil(renderer, [&] { return DecodesBegun() > begun; }));
  node->DestroyNow();
  // Once more decodes have ended than had begun before this test's own, that one must have ended
  // too.
  EXPECT_TRUE(DrawUntil(renderer, [&] { return DecodesEnded() > begun; }));
  // One more frame gives the finished picture a chance to appear, which it must not do without its
  // node.
  StepFrames();
  renderer.DrawChanges();
  EXPECT_EQ(canvas.Read({360, 640, 1, 1}).pixels[0], kBlackPixel);
}
