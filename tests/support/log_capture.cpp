/*
 * Swaps in a log sink that files each line it is given under a lock, answers searches from that
 * list, and puts the former sink back at the end.
 */
#include "support/log_capture.h"

#include <algorithm>

// _previous is the last member, so the lock and the list already exist when the sink can first be
// called.
LogCapture::LogCapture()
    : _previous(Engine::SetLogSink([this](Engine::LogLevel level, std::string_view line) {
        const std::lock_guard hold(_lock);
        _lines.emplace_back(level, line);
      })) {}

LogCapture::~LogCapture() { Engine::SetLogSink(std::move(_previous)); }

bool LogCapture::Mentions(std::string_view text) const {
  const std::lock_guard hold(_lock);
  return std::any_of(_lines.begin(), _lines.end(),
                     [&](const auto& line) { return line.second.find(text) != std::string::npos; });
}

void LogCapture::Clear() {
  const std::lock_guard hold(_lock);
  _lines.clear();
}

std::vector<std::string> LogCapture::Lines(Engine::LogLevel level) const {
  const std::lock_guard hold(_lock);
  std::vector<std::string> lines;
  for (const auto& [lineLevel, text] : _lines) {
    if (lineLevel == level) lines.push_back(text);
  }
  return lines;
}
