#include "foundation/platform.h"

#include "engine/core/describe.h"
#include "engine/core/log.h"
#include "engine/device/android.h"
#include "engine/device/device.h"

using namespace Engine;

namespace Utils {

Value getActivity() { return Device::Android() ? Device::Android()->CurrentActivity() : Value(); }

void ShowToast(const std::string& toastMsg, bool) {
  AndroidRuntime* android = Device::Android();
  if (!android) return LogInfo(toastMsg);

  // The task fetches its own objects, because a value's count of owners belongs to one thread.
  android->RunOnUiThread([android, toastMsg] {
    const std::string toastClass = "android.widget.Toast";
    const Value context = android->Call(android->CurrentActivity(), "getApplicationContext", {});
    const Value length = android->GetStatic(toastClass, "LENGTH_SHORT");
    android->Call(android->CallStatic(toastClass, "makeText", {context, Value(toastMsg), length}), "show", {});
  });
}

void OpenBrowser(const std::string& url) { Device::OpenAddress(url); }

void CopyToClibord(const std::string& line) { Device::SetClipboardText(line); }

void SwitchPlatformFunction(const Action& mobile, const Action&) {
  if (mobile) mobile();
}

void CloseEditor() {}

DESCRIBE_NAMESPACE("Utils") {
  type.Static("getActivity", getActivity).Extension("ShowToast", ShowToast);
  type.Static("OpenBrowser", OpenBrowser).Extension("CopyToClibord", CopyToClibord);
  type.Static("SwitchPlatformFunction", SwitchPlatformFunction).Static("CloseEditor", CloseEditor);
  type.StaticProperty("platForm", Device::CurrentPlatform);
}

}  // namespace Utils

Const::PlatForm Const::GetCurPlatForm() {
  return Device::CurrentPlatform() == Device::Platform::Android ? PlatForm::Android : PlatForm::PC;
}
