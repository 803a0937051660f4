/*
 * Checks the toast on a desktop and then on a simulated Android phone. Phone returns the text of
 * each call as its result, so a chain of calls builds up one readable string, and it stores the
 * posted task instead of running it. The test can thus look at the state before and after the UI
 * thread would act.
 */
#include "foundation/platform.h"

#include <gmock/gmock.h>

#include "engine/device/android.h"
#include "engine/device/device.h"
#include "foundation/json_helpers.h"

namespace {

using namespace Engine;

// Every object is the text of the call that gave it.
struct Phone : AndroidRuntime {
  Value CurrentActivity() override { return Value("activity"); }
  Value Call(const Value& object, const std::string& method, const Value::List& arguments) override {
    return CallStatic(object.AsText(), method, arguments);
  }
  Value CallStatic(const std::string& className, const std::string& method, const Value::List& arguments) override {
    // A result becomes the className of the next call, which is how show() ends up behind the
    // whole makeText text.
    lastCall = className + "." + method + "(" + Utils::Format(arguments) + ")";
    return Value(lastCall);
  }
  Value GetStatic(const std::string&, const std::string& field) override { return Value(field); }
  void SetStatic(const std::string&, const std::string&, const Value&) override {}
  void RunOnUiThread(Action task) override { posted = std::move(task); }

  std::string lastCall;
  Action posted;
};

TEST(Platform, AToastIsMadeOnTheUiThreadAndIsAlwaysShort) {
  Utils::ShowToast("harmless on a desktop");
  EXPECT_EQ(Const::GetCurPlatForm(), Const::PlatForm::PC);

  Device::SetAndroid(std::make_unique<Phone>());
  const auto& phone = static_cast<Phone&>(*Device::Android());
  EXPECT_EQ(Device::PlatformName(), "Android");
  Utils::ShowToast("你好", true);
  EXPECT_EQ(phone.lastCall, "");
  phone.posted();
  // The true passed above does not lengthen the toast.
  EXPECT_EQ(phone.lastCall, "android.widget.Toast.makeText(activity.getApplicationContext(),你好,LENGTH_SHORT).show()");
}

}  // namespace
