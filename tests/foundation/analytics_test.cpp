/*
 * Checks which calls the analytics classes make to the Android agent, and that they make none on a
 * desktop. A recording runtime replaces the real one and writes down each call as text, in order,
 * which the tests compare with the expected list. Phone installs it, so a test that never calls
 * Phone runs as a desktop. The fixture points the data folder at the sample data first.
 */
#include "foundation/analytics.h"

#include <gmock/gmock.h>

#include "engine/assets/resources.h"
#include "engine/device/android.h"
#include "engine/scene/node.h"
#include "foundation/json_helpers.h"
#include "support/folders.h"
#include "support/log_capture.h"

namespace {

using namespace Engine;
using testing::ElementsAre;
using testing::IsEmpty;

// Notes each call to the agent; an object is the text of the call that gave it.
struct Recording : AndroidRuntime {
  Value CurrentActivity() override { return Value("activity"); }
  Value Call(const Value& object, const std::string& method, const Value::List& arguments) override {
    return Note(object.AsText() + "." + method, arguments);
  }
  Value CallStatic(const std::string& className, const std::string& method, const Value::List& arguments) override {
    // Only the part after the last dot is kept; a name without a dot stays whole, since npos + 1
    // is 0.
    return Note(className.substr(className.rfind('.') + 1) + "." + method, arguments);
  }
  // A field reads as its own name, which is why the expected calls say currentActivity and not the
  // activity given above.
  Value GetStatic(const std::string&, const std::string& field) override { return Value(field); }
  void SetStatic(const std::string& className, const std::string& field, const Value& value) override {
    Note(className.substr(className.rfind('.') + 1) + "." + field + "=", {value});
  }
  // Runs at once, so the calls are recorded in the order they were made.
  void RunOnUiThread(Action task) override { task(); }

  Value Note(const std::string& call, const Value::List& arguments) {
    calls.push_back(call + "(" + Utils::Format(arguments) + ")");
    // The result is the call's text without its arguments, so a later call that receives it shows
    // where it came from.
    return Value(call);
  }

  std::vector<std::string> calls;
};

struct Analytics : testing::Test {
  Analytics() { SetDataFolder(SampleDataFolder()); }

  // Device owns the recorder, and the cast holds because it was installed just before. Call this
  // once in a test and keep the reference.
  Recording& Phone() {
    Device::SetAndroid(std::make_unique<Recording>());
    return static_cast<Recording&>(*Device::Android());
  }

  LogCapture log;
};

TEST_F(Analytics, OnADesktopNothingStartsAndNothingIsLogged) {
  Node::Create("analytics")->AddComponent<ZVTemplateScript>();
  ZVDataPlugin::SessionStarted("app", "channel");
  ZVDataPlugin::pay(6, 60, 1);
  EXPECT_EQ(ZVDataPlugin::GetDeviceId(), std::nullopt);
  EXPECT_EQ(ZVDataPlugin::GetOAID(), std::nullopt);
  EXPECT_THAT(log.Infos(), IsEmpty());
}

TEST_F(Analytics, TheAgentStartsWithTheSettingsKeyAndCode) {
  const Recording& phone = Phone();
  Node::Create("analytics")->AddComponent<ZVTemplateScript>();
  // Adding the component is enough to start the agent; no frame is stepped. The first argument of
  // init is the result of the call before it.
  EXPECT_THAT(phone.calls, ElementsAre("currentActivity.getApplicationContext()",
                                       "ZVGameAgent.init(currentActivity.getApplicationContext,Zuvi,306528,"
                                       "chaYZB6JFPmfIomxRoI9LA==)"));
  EXPECT_TRUE(log.Mentions("analytics agent initialised"));
}

TEST_F(Analytics, ReportsGoOutOnlyWhileASessionRuns) {
  Recording& phone = Phone();
  // Reports made before the session are dropped, not queued: neither of these shows up once it
  // starts.
  ZVDataPlugin::setRole("李青");
  ZVDataPlugin::onProfileSignIn("traveller");
  EXPECT_THAT(phone.calls, IsEmpty());

  ZVDataPlugin::SessionStarted("app", "channel");
  ZVDataPlugin::onProfileSignIn("traveller");
  ZVDataPlugin::pay(6, 60, 2);
  ZVDataPlugin::onProfileSignOff();
  ZVDataPlugin::SessionStoped();
  ZVDataPlugin::setRole("李青");
  // The report policy is set before init. The amounts arrive as floating point and the last
  // argument as a whole number, and the role set after the session stopped is missing.
  EXPECT_THAT(phone.calls, ElementsAre("ZVReportPolicy.mode=(2)", "ZVGameAgent.init(currentActivity,app,channel)",
                                       "ZVGameAgent.onResume(currentActivity)",
                                       "ZVGameAgent.onProfileSignIn(traveller)", "ZVGameAgent.pay(6.0,60.0,2)",
                                       "ZVGameAgent.onProfileSignOff()", "ZVGameAgent.onPause(currentActivity)"));
  EXPECT_TRUE(log.Mentions("onProfileSignIn. traveller"));
  EXPECT_TRUE(log.Mentions("pay. 6"));
}

TEST_F(Analytics, DeviceIdsAreAskedOnceAndKept) {
  Recording& phone = Phone();
  // The recorder answers with the call's own name, so that is the id. The second request must be
  // met from what was kept, and no session is needed for either id.
  EXPECT_EQ(ZVDataPlugin::GetDeviceId(), "ZVGameAgent.getDeviceId");
  EXPECT_EQ(ZVDataPlugin::GetDeviceId(), "ZVGameAgent.getDeviceId");
  EXPECT_EQ(ZVDataPlugin::GetOAID(), "ZVGameAgent.getOAID");
  EXPECT_THAT(phone.calls,
              ElementsAre("ZVGameAgent.getDeviceId(currentActivity)", "ZVGameAgent.getOAID(currentActivity)"));
}

}  // namespace
