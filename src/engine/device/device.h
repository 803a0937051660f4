// What the device is, how hard it should work, and the services of its desktop. Main thread only.
#pragma once

#include <functional>
#include <string>

namespace Engine::Device {

enum class Platform { Linux, Android };

Platform CurrentPlatform();
// "Linux" or "Android".
std::string PlatformName();
// 32 hexadecimal digits, drawn once and kept in the home folder, so they tell nothing about the machine.
const std::string& UniqueId();

// The game sets these three and the window reads them every frame.
inline constexpr int kHighestQuality = 5;
int QualityLevel();
void SetQualityLevel(int level);
int TargetFrameRate();
// Zero or less asks for the default, 60.
void SetTargetFrameRate(int framesPerSecond);
enum class SleepTimeout { SystemSetting, Never };
SleepTimeout ScreenSleepTimeout();
void SetScreenSleepTimeout(SleepTimeout timeout);

// What only a window can offer. Without one the clipboard is the process's own and addresses are only logged.
struct Desktop {
  std::function<std::string()> readClipboard;
  std::function<void(const std::string&)> writeClipboard;
  std::function<void(const std::string&)> openAddress;
};
void SetDesktop(Desktop desktop);

std::string ClipboardText();
void SetClipboardText(const std::string& text);
// Shows an http or https address in the browser. Anything else is logged and refused: it may come from a server.
bool OpenAddress(const std::string& address);

}  // namespace Engine::Device
