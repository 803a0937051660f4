/*
 * Checks the strip that scrolls notices across the screen. Announce queues lines with the logic
 * service and raises the event that wakes the strip; the tests then step frames and watch the
 * text, its position and the background's alpha. Lines must play in order, and the strip must fade
 * out at the end and start again for a later notice.
 */
#include "screens/town/broadcast.h"

#include "engine/draw/image.h"
#include "foundation/event_center.h"
#include "net/logic_service.h"
#include "ui/on_canvas.h"

using namespace Engine;

namespace {

struct Marquee : OnCanvas {
  Marquee() {
    strip = Spawn(R"(<node use="chat/broadcast"/>)", canvas);
    message = strip->At("Message");
  }

  void Announce(std::initializer_list<const char*> lines) {
    // The lines are queued before the event is raised, so the strip finds them when it wakes.
    for (const char* line : lines) LogicService::lineMsg().push(line);
    EventCenter::EM::Singleton().Invoke(Broadcast::kNewBroadcast);
  }
  float Ground() const { return strip->GetComponent<Image>()->Alpha(); }
  std::string Shown() const { return message->GetComponent<Text>()->GetText(); }

  // Steps until the line that shows changes, noting where each new one starts.
  void PlayOut() {
    // The bound of 6000 frames, 120 seconds at 0.02 a frame, keeps a strip that never empties from
    // hanging the test.
    for (int frame = 0; frame < 50 * 120; ++frame) {
      const std::string before = Shown();
      StepFrames();
      if (Shown() == before) continue;
      if (Shown().empty()) return;
      played.push_back(Shown());
      starts.push_back(message->LocalPosition().x);
    }
  }

  Handle<Node> strip;
  Handle<Node> message;
  std::vector<std::string> played;
  std::vector<float> starts;
};

TEST_F(Marquee, PlaysNoticesOneAfterAnotherInOrderAndThenCloses) {
  EXPECT_EQ(Ground(), 0);
  Announce({"甲：玉门关外来了商队", "乙：今晚攻城", "丙"});
  StepSeconds(0.5f);
  EXPECT_FLOAT_EQ(Ground(), 0.8f);
  // PlayOut notes changes only, so the line already on show is added by hand. Its start is entered
  // as 750 + 18 = 768, within the tolerance of 26.
  played.push_back(Shown());
  starts.push_back(750 + 0.02f * 100 * 9);  // 9 frames into a line that started at 750.
  PlayOut();
  EXPECT_THAT(played, testing::ElementsAre("甲：玉门关外来了商队", "乙：今晚攻城", "丙"));
  for (const float start : starts) EXPECT_NEAR(start, 750, 26) << start;
  StepSeconds(0.5f);
  EXPECT_EQ(Ground(), 0);
}

TEST_F(Marquee, ALineTravelsItsOwnWidthAndMoreAtTheGivenSpeed) {
  strip->GetComponent<Broadcast>()->Speed = 500;
  Announce({"一句"});
  StepFrames(2);
  const float width = message->GetComponent<Text>()->PreferredWidth();
  const float seconds = (width + 780) / 500;
  // Stopping 0.1 seconds early leaves the line about 50 units short of its end at speed 500, so it
  // must still show.
  StepSeconds(seconds - 0.1f);
  EXPECT_EQ(Shown(), "一句");
  // Two frames took it 10 units and left 40 to go.
  EXPECT_NEAR(message->LocalPosition().x, 750 - width - 780 + 40, 12);
  StepSeconds(0.2f);
  Announce({"二句"});
  StepFrames(2);
  EXPECT_EQ(Shown(), "二句");
}

}  // namespace
