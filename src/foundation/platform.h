// Calls into the device: toasts, the browser and the clipboard.
#pragma once

#include <string>

#include "engine/core/signal.h"
#include "engine/core/value.h"

namespace Utils {

// Nil on a desktop.
Engine::Value getActivity();
// Always the short one, whatever `isLong` says. A desktop has no toasts and logs the text.
void ShowToast(const std::string& toastMsg, bool isLong = false);

// Only http and https addresses are opened.
void OpenBrowser(const std::string& url);
void CopyToClibord(const std::string& line);

// The client never runs inside an editor, so the first runs `mobile` and the second does nothing.
void SwitchPlatformFunction(const Engine::Action& mobile, const Engine::Action& editor);
void CloseEditor();

}  // namespace Utils

namespace Const {

enum class PlatForm : int32_t { Android, IOS, PC };

PlatForm GetCurPlatForm();

}  // namespace Const
