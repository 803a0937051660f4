// Many rounds of logging out and in again leave the process holding what it held after the first.
#include <fmt/format.h>

#include "attacks/attack.h"
#include "engine/core/handle.h"
#include "journeys/journey.h"

namespace {

class LogOutRounds : public Journey {
 protected:
  void LogOutAndIn() {
    Tap("optionBtn");
    Tap("page/logOut");
    Tap("btnGroup/yesBtn");
    Await("prelogin/loginBtn");
    EnterGame();
    // What a round leaves for later (closing sockets, faded tips, retired nodes) has time to go.
    Step(100);
  }
};

TEST_F(LogOutRounds, LeaveNothingBehind) {
  const int64_t rounds = Knob("JADEGATE_ROUNDS", 50);
  EnterGame();
  LogOutAndIn();
  const Census first = TakeCensus();
  for (int64_t round = 1; round < rounds; ++round) LogOutAndIn();
  // A line or a tip that the last round's links brought a little later than the first's goes within seconds; what
  // leaks stays.
  for (int frames = 0; frames < 500 && Engine::Tracked::LivingCount() != first.objects; ++frames) Step(1);
  const Census last = TakeCensus();
  std::cerr << fmt::format("{} rounds\nafter the first: {}\nafter the last:  {}\n", rounds, first.Describe(),
                           last.Describe());

  EXPECT_EQ(last.objects, first.objects);
  EXPECT_EQ(last.listeners, first.listeners);
  EXPECT_EQ(last.threads, first.threads);
  EXPECT_EQ(last.descriptors, first.descriptors);
  // Caches of the drawn text and pictures may still fill a little.
  EXPECT_LE(last.heapKiB, first.heapKiB + 1024);
}

}  // namespace
