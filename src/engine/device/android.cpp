/*
 * Holds the one Android runtime, null until `SetAndroid` is called; a later call destroys the
 * runtime it replaces.
 */
#include "engine/device/android.h"

namespace Engine::Device {
namespace {

std::unique_ptr<AndroidRuntime>& TheRuntime() {
  static auto& runtime = *new std::unique_ptr<AndroidRuntime>;
  return runtime;
}

}  // namespace

AndroidRuntime* Android() { return TheRuntime().get(); }

void SetAndroid(std::unique_ptr<AndroidRuntime> runtime) { TheRuntime() = std::move(runtime); }

}  // namespace Engine::Device
