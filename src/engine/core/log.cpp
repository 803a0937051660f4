/*
 * Passes each log line to one replaceable sink, under a lock that also guards the replacing.
 */
#include "engine/core/log.h"

#include <fmt/format.h>

#include <cstdio>
#include <mutex>
#include <utility>

namespace Engine {
namespace {

void WriteToStandardError(LogLevel level, std::string_view line) {
  // In the order of `LogLevel`, whose value is the index.
  constexpr std::string_view kLabels[] = {"info", "warning", "error"};
  const std::string text = fmt::format("[{}] {}\n", kLabels[static_cast<int>(level)], line);
  std::fwrite(text.data(), 1, text.size(), stderr);
}

struct Output {
  std::mutex lock;
  LogSink sink = WriteToStandardError;
};

Output& TheOutput() {
  static Output& output = *new Output;
  return output;
}

}  // namespace

// The lock is held while the sink runs, so a sink must not log or call `SetLogSink` itself.
void WriteLog(LogLevel level, std::string_view line) {
  const std::lock_guard hold(TheOutput().lock);
  TheOutput().sink(level, line);
}

void LogException(std::string_view where, const std::exception& error) {
  LogError(fmt::format("{}: {}", where, error.what()));
}

// The caller can keep the returned sink and put it back later.
LogSink SetLogSink(LogSink sink) {
  const std::lock_guard hold(TheOutput().lock);
  return std::exchange(TheOutput().sink, std::move(sink));
}

}  // namespace Engine
