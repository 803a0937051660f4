// The platform's log, and the boundary at which failures are logged instead of ending the frame.
#pragma once

#include <exception>
#include <functional>
#include <string_view>

namespace Engine {

enum class LogLevel { Info, Warning, Error };
using LogSink = std::function<void(LogLevel, std::string_view)>;

// These may be called from any thread.
void WriteLog(LogLevel level, std::string_view line);
inline void LogInfo(std::string_view line) { WriteLog(LogLevel::Info, line); }
inline void LogWarning(std::string_view line) { WriteLog(LogLevel::Warning, line); }
inline void LogError(std::string_view line) { WriteLog(LogLevel::Error, line); }
void LogException(std::string_view where, const std::exception& error);

// Sends the lines elsewhere than to standard error, one at a time. Returns the sink it replaces.
LogSink SetLogSink(LogSink sink);

// Runs a component callback, a routine step or a message handler. False when it failed, which has been logged.
template <class Step>
bool Guard(std::string_view where, Step&& step) {
  try {
    step();
    return true;
  } catch (const std::exception& error) {
    LogException(where, error);
    return false;
  }
}

}  // namespace Engine
