/*
 * Keeps the process-wide device settings in one state object and offers them, with the clipboard
 * and web addresses, to callers and to the described "Device" namespace. Setters bring numbers
 * into range on the way in, so getters hand them back unchecked. Clipboard and address calls go
 * through the desktop's functions where these are set, and otherwise end in the process's own text
 * or in the log. The state is read and written without a lock.
 */
#include "engine/device/device.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <random>

#include "engine/core/describe.h"
#include "engine/core/log.h"
#include "engine/device/android.h"
#include "engine/device/files.h"
#include "engine/device/folders.h"

namespace Engine::Device {
namespace {

constexpr int kDefaultFrameRate = 60;
constexpr size_t kIdLength = 32;

struct State {
  int qualityLevel = kHighestQuality;
  int targetFrameRate = kDefaultFrameRate;
  SleepTimeout sleepTimeout = SleepTimeout::SystemSetting;
  Desktop desktop;
  std::string clipboard;
};

// Allocated and never deleted, so the state and the functions it holds stay usable while static
// objects are destroyed at exit.
State& TheState() {
  static State& state = *new State;
  return state;
}

// A draw adds eight digits, leading zeros kept, so four draws give exactly 32. With a kIdLength
// that is no multiple of eight the loop would overshoot, and LoadId would reject the file it wrote
// itself.
std::string DrawId() {
  // Not the game's random source, which a replay may seed alike on two devices.
  std::random_device entropy;
  std::string id;
  while (id.size() < kIdLength) id += fmt::format("{:08x}", entropy());
  return id;
}

// The id drawn first is the answer without a home folder, and also when reading or writing the
// file fails: it then lasts for this run only.
std::string LoadId() {
  std::string id = DrawId();
  if (!HasHomeFolder()) return id;
  Guard("device id", [&id] {
    const auto file = HomeFolder() / "device-id";
    const std::string kept = std::filesystem::exists(file) ? ReadFile(file) : "";
    // Only the length is checked. A file with a newline after its 32 digits counts 33 bytes and is
    // replaced by the fresh id.
    if (kept.size() == kIdLength) {
      id = kept;
    } else {
      WriteFileAtomically(file, id);
    }
  });
  return id;
}

// The scheme in lower case, and every byte that an address may not hold escaped.
std::optional<std::string> NormalWebAddress(std::string_view address) {
  const size_t schemeEnd = address.find("://");
  if (schemeEnd == std::string_view::npos) return std::nullopt;

  std::string normal;
  for (const unsigned char letter : address.substr(0, schemeEnd)) normal += static_cast<char>(std::tolower(letter));
  const std::string_view rest = address.substr(schemeEnd + 3);
  if ((normal != "http" && normal != "https") || rest.empty() || rest.find_first_of("/?# ") == 0) return std::nullopt;

  normal += "://";
  for (const unsigned char byte : rest) {
    if (byte < ' ') return std::nullopt;
    // The percent sign counts as plain, so escapes already present are not escaped twice: "a
    // b%20c" becomes "a%20b%20c". Bytes from 0x7F up are escaped one by one, which turns a
    // two-byte UTF-8 letter into two escapes.
    const bool plain = byte < 0x7F && std::string_view(" \"<>\\^`{|}").find(byte) == std::string_view::npos;
    normal += plain ? std::string(1, byte) : fmt::format("%{:02X}", byte);
  }
  return normal;
}

}  // namespace

Platform CurrentPlatform() { return Android() ? Platform::Android : Platform::Linux; }

std::string PlatformName() {
  return std::string(TypeOf<Platform>().EnumeratorName(static_cast<int>(CurrentPlatform())));
}

const std::string& UniqueId() {
  // Loaded at the first call and fixed for the run, so the home folder has to be set before anyone
  // asks.
  static const std::string& id = *new std::string(LoadId());
  return id;
}

int QualityLevel() { return TheState().qualityLevel; }
void SetQualityLevel(int level) { TheState().qualityLevel = std::clamp(level, 0, kHighestQuality); }

int TargetFrameRate() { return TheState().targetFrameRate; }
void SetTargetFrameRate(int framesPerSecond) {
  TheState().targetFrameRate = framesPerSecond > 0 ? framesPerSecond : kDefaultFrameRate;
}

SleepTimeout ScreenSleepTimeout() { return TheState().sleepTimeout; }
void SetScreenSleepTimeout(SleepTimeout timeout) { TheState().sleepTimeout = timeout; }

void SetDesktop(Desktop desktop) { TheState().desktop = std::move(desktop); }

std::string ClipboardText() {
  const State& state = TheState();
  return state.desktop.readClipboard ? state.desktop.readClipboard() : state.clipboard;
}

void SetClipboardText(const std::string& text) {
  State& state = TheState();
  // Kept even when a desktop takes the text, because ClipboardText falls back to it when there is
  // no reader.
  state.clipboard = text;
  if (state.desktop.writeClipboard) state.desktop.writeClipboard(text);
}

bool OpenAddress(const std::string& address) {
  const auto normal = NormalWebAddress(address);
  if (!normal) {
    LogError("refused to open what is not an http or https address: " + address);
    return false;
  }
  LogInfo("opening " + *normal);
  // The desktop gets the normalised address, not the caller's. The result is true even if no
  // opener is set.
  if (const auto& open = TheState().desktop.openAddress) open(*normal);
  return true;
}

DESCRIBE(Platform) { type.Enumerator("Linux", Platform::Linux).Enumerator("Android", Platform::Android); }

DESCRIBE(SleepTimeout) {
  type.Enumerator("SystemSetting", SleepTimeout::SystemSetting).Enumerator("Never", SleepTimeout::Never);
}

DESCRIBE_NAMESPACE("Device") {
  type.StaticProperty("platform", CurrentPlatform).StaticProperty("uniqueId", UniqueId);
  type.StaticProperty("qualityLevel", QualityLevel, SetQualityLevel);
  type.StaticProperty("targetFrameRate", TargetFrameRate, SetTargetFrameRate);
  type.StaticProperty("sleepTimeout", ScreenSleepTimeout, SetScreenSleepTimeout);
  type.Static("OpenAddress", OpenAddress);
}

}  // namespace Engine::Device
