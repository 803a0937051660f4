/*
 * Checks the queue of actions and the coroutines that Updateable runs as frames are stepped, with
 * letters recording what ran and when.
 */
#include "foundation/updateable.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/assets/resources.h"
#include "engine/scene/scene.h"
#include "support/folders.h"
#include "support/stage.h"

namespace {

TEST(Updateable, RunsOneQueuedActionAFrameOnTheMainThread) {
  std::string ran;
  const auto mainThread = std::this_thread::get_id();
  std::thread([&] {
    Updateable::Add([&] { ran += std::this_thread::get_id() == mainThread ? 'a' : '?'; });
    Updateable::Add([] { throw std::runtime_error("broken"); });
    Updateable::Add(nullptr);
    Updateable::Add([&] { Updateable::Add([&] { ran += 'b'; }); });
  }).join();
  for (int frame = 0; frame < 5; ++frame) {
    StepFrames();
    ran += '.';
  }
  // Each entry uses up a frame, even the one that throws and the null one. The fourth only queues
  // b, which runs in the fifth.
  EXPECT_EQ(ran, "a....b.");
}

TEST(Updateable, RoutinesOutliveTheSceneUntilTheyAreClosed) {
  const TempFolder data;
  data.Write("resources/scenes/next.xml", "<scene/>");
  Engine::SetDataFolder(data.Path());

  std::string ran;
  const auto start = [&ran](char letter, float sec) {
    return Updateable::RunCoroutine(Utils::Invoker([&ran, letter] { ran += letter; }, sec));
  };
  start('a', 0);
  start('b', 0.1f);
  const auto closed = start('c', 0.1f);
  // With no delay the action runs inside RunCoroutine, before any frame.
  EXPECT_EQ(ran, "a");
  Engine::Scene::Load("next");
  Updateable::CloseCoroutine(closed);
  // Closing a routine twice must do no harm.
  Updateable::CloseCoroutine(closed);
  StepSeconds(0.2f);
  EXPECT_EQ(ran, "ab");
}

}  // namespace
