/*
 * Brings the logging calls of scripts and of the header's templates together in the first `Write`,
 * which makes one line for `WriteLog`. The second `Write` only arranges its arguments into a list
 * for the first. `LoggerHelper` goes round both and passes plain text on.
 */
#include "foundation/log.h"

#include "engine/core/clock.h"
#include "engine/core/describe.h"
#include "foundation/clocks.h"
#include "foundation/json.h"

using namespace Engine;

namespace Log {
namespace {

std::string JsonOrReason(const Value& values) {
  try {
    // Functions and destroyed objects do not throw here, as the default writes them as null. Too
    // deep a nesting or a repeated name does.
    return Json::Write(values, Json::Secrets::Hidden);
  } catch (const std::exception& error) {
    return Json::Write(Value(Value::List{Value(error.what())}));
  }
}

// With the level as a template argument, each instance is a plain function that `Static` can take.
template <LogLevel level>
void WriteNested(const Value& value, Arguments extra) {
  Write(level, value, Value::List(extra.begin(), extra.end()));
}

template <LogLevel level>
void WriteFlat(Arguments values) {
  Write(level, Value::List(values.begin(), values.end()));
}

}  // namespace

void Write(LogLevel level, Value::List values) {
  // Returns before any JSON is built.
  if (!show) return;
  const std::string time = Utils::FormatLocalTime(Clock::UnixMilliseconds() / 1000, "%H:%M");
  WriteLog(level, time + '\t' + JsonOrReason(Value(std::move(values))));
}

void Write(LogLevel level, Value value, Value::List extra) {
  Value::List values{std::move(value)};
  if (!extra.empty()) values.emplace_back(std::move(extra));
  Write(level, std::move(values));
}

DESCRIBE_NAMESPACE("Log") {
  type.Constant("show", show);
  type.Static("Debug", WriteNested<LogLevel::Info>).Static("Debugs", WriteFlat<LogLevel::Info>);
  type.Static("Warning", WriteNested<LogLevel::Warning>).Static("Warnings", WriteFlat<LogLevel::Warning>);
  type.Static("Error", WriteNested<LogLevel::Error>).Static("Errors", WriteFlat<LogLevel::Error>);
}

}  // namespace Log

namespace LoggerHelper {

void Debug(std::string_view text) {
  // This `show` is the one of `LoggerHelper`, independent of `Log::show`.
  if (show) LogInfo(text);
}

void Warning(std::string_view text) {
  if (show) LogWarning(text);
}

void Error(std::string_view text) {
  if (show) LogError(text);
}

void Except(const std::exception& exception, std::string_view path) {
  Error(exception.what());
  Debug(path);
}

}  // namespace LoggerHelper
