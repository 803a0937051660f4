/*
 * Checks who hears an event, in what order, and what happens when listeners change while it is
 * being raised. Listeners append letters to one shared string, which Raise clears before it
 * invokes the event and then returns. After a throw, or after InvokeType, the string has to be
 * read directly.
 */
#include "foundation/event_center.h"

#include <gtest/gtest.h>

#include "engine/core/value.h"
#include "engine/scene/node.h"

namespace {

using namespace EventCenter;

std::string heard;

struct Page : Engine::Component {
  void OnA() { heard += 'a'; }
  void OnB(const Ref<EventArgs>&) { heard += 'b'; }
};

Page* NewPage() { return Engine::Node::Create("page")->AddComponent<Page>().Get(); }

std::string Raise(const EventName& name) {
  heard.clear();
  EM::Singleton().Invoke(name);
  return heard;
}

TEST(EventCenter, AListenerIsItsMethodAndItsReceiver) {
  EM& events = EM::Singleton();
  Page *first = NewPage(), *second = NewPage();
  events.Add(EType::LevelUp, first, &Page::OnA);
  events.Add("LevelUp", first, &Page::OnB);
  events.Add("LevelUp", first, &Page::OnA);
  events.Add(EType::LevelUp, second, &Page::OnA);
  for (const char gate : {'1', '2'}) events.Add(EType::LevelUp, second, [gate] { heard += gate; });
  // The second adding of OnA for first has no effect, even under the text name, whereas the two
  // lambdas count as different listeners.
  EXPECT_EQ(Raise(EType::LevelUp), "aba12");

  events.Remove(EType::LevelUp, first, &Page::OnA);
  EXPECT_EQ(Raise("LevelUp"), "ba12");
  events.Clear(EType::LevelUp);
  EXPECT_EQ(Raise("LevelUp"), "");
  EXPECT_THROW(Raise(static_cast<EType>(11)), std::out_of_range);
}

TEST(EventCenter, ChangesDuringARaiseWaitButTheDestroyedAreSkipped) {
  EM& events = EM::Singleton();
  Page *leaving = NewPage(), *dying = NewPage();
  const Listener joining([] { heard += 'j'; });
  events.Add("充值", [&, doomed = dying->GetNode()] {
    events.Remove("充值", leaving, &Page::OnA);
    events.Add("充值", joining);
    // The handle is empty on the second raise, hence the test.
    if (doomed) doomed->DestroyNow();
  });
  events.Add("充值", leaving, &Page::OnA);
  events.Add("充值", dying, &Page::OnB);
  events.Add("充值", dying, [] { heard += 'd'; });
  // The removed listener is still heard and the new one is not yet, but both listeners of the
  // destroyed page are skipped, the lambda too.
  EXPECT_EQ(Raise("充值"), "a");
  EXPECT_EQ(Raise("充值"), "j");
}

TEST(EventCenter, AFailureEndsTheRaise) {
  EM::Singleton().Add("x", [] { throw std::runtime_error("broken"); });
  EM::Singleton().Add("x", NewPage(), &Page::OnA);
  EXPECT_THROW(Raise("x"), std::runtime_error);
  EXPECT_EQ(heard, "");
}

TEST(EventCenter, TheValueChannelIsApartAndSurvivesBeingCleared) {
  EM& events = EM::Singleton();
  const auto listener = [&events](const Engine::Value& value) {
    heard += value.AsText();
    events.ClearType("x");
  };
  events.AddType("x", listener);
  events.AddType("x", listener);
  EXPECT_EQ(Raise("x"), "");
  for (const char* value : {"v", "w"}) events.InvokeType("x", Engine::Value(value));
  // Both listeners hear v although the first clears the list; w finds nobody.
  EXPECT_EQ(heard, "vv");
}

}  // namespace
