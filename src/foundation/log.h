// The log of the client and its scripts: the local time, a tab, and the values as a JSON array. Safe on any thread.
#pragma once

#include "engine/core/convert.h"
#include "engine/core/log.h"

// Secret fields are masked, and what cannot be written is replaced by the reason: logging never fails.
namespace Log {

inline constexpr bool show = true;

// Logs [values...].
void Write(Engine::LogLevel level, Engine::Value::List values);
// Logs [value], or [value, [extra...]].
void Write(Engine::LogLevel level, Engine::Value value, Engine::Value::List extra);

void Debug(const auto& value, const auto&... extra) {
  Write(Engine::LogLevel::Info, Engine::ToValue(value), {Engine::ToValue(extra)...});
}
void Warning(const auto& value, const auto&... extra) {
  Write(Engine::LogLevel::Warning, Engine::ToValue(value), {Engine::ToValue(extra)...});
}
void Error(const auto& value, const auto&... extra) {
  Write(Engine::LogLevel::Error, Engine::ToValue(value), {Engine::ToValue(extra)...});
}

void Debugs(const auto&... values) { Write(Engine::LogLevel::Info, {Engine::ToValue(values)...}); }
void Warnings(const auto&... values) { Write(Engine::LogLevel::Warning, {Engine::ToValue(values)...}); }
void Errors(const auto&... values) { Write(Engine::LogLevel::Error, {Engine::ToValue(values)...}); }

}  // namespace Log

// Plain lines for chasing a fault. They are written only in a build that has `show` switched on.
namespace LoggerHelper {

inline constexpr bool show = false;

void Debug(std::string_view text);
void Warning(std::string_view text);
void Error(std::string_view text);
void Except(const std::exception& exception, std::string_view path);

}  // namespace LoggerHelper
