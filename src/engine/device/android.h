// The port through which the game calls into Android. A desktop has nothing plugged into it.
#pragma once

#include <memory>
#include <string>

#include "engine/core/signal.h"
#include "engine/core/value.h"

namespace Engine {

// Classes go by their full names. An Android object is a `Value` that holds a shared object of the runtime's own
// making.
class AndroidRuntime {
 public:
  virtual ~AndroidRuntime() = default;

  virtual Value CurrentActivity() = 0;
  virtual Value Call(const Value& object, const std::string& method, const Value::List& arguments) = 0;
  virtual Value CallStatic(const std::string& className, const std::string& method, const Value::List& arguments) = 0;
  virtual Value GetStatic(const std::string& className, const std::string& field) = 0;
  virtual void SetStatic(const std::string& className, const std::string& field, const Value& value) = 0;
  // Hands the task to the activity's "runOnUiThread" and returns at once.
  virtual void RunOnUiThread(Action task) = 0;
};

namespace Device {

// Null on a desktop.
AndroidRuntime* Android();
// At start-up. From then on the platform is Android.
void SetAndroid(std::unique_ptr<AndroidRuntime> runtime);

}  // namespace Device
}  // namespace Engine
