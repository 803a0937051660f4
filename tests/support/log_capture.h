// Collects what the engine logs while it lives.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "engine/core/log.h"

class LogCapture {
 public:
  LogCapture();
  ~LogCapture();

  std::vector<std::string> Infos() const { return Lines(Engine::LogLevel::Info); }
  std::vector<std::string> Warnings() const { return Lines(Engine::LogLevel::Warning); }
  std::vector<std::string> Errors() const { return Lines(Engine::LogLevel::Error); }
  // Whether a line of any level holds the text.
  bool Mentions(std::string_view text) const;
  void Clear();

 private:
  std::vector<std::string> Lines(Engine::LogLevel level) const;

  mutable std::mutex _lock;
  std::vector<std::pair<Engine::LogLevel, std::string>> _lines;
  Engine::LogSink _previous;
};
