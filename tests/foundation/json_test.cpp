/*
 * Checks JSON reading and writing through a described type, and the log lines built on it. Hero
 * covers the awkward kinds of field: 64-bit integers, an enum, a secret, a map with integer keys,
 * bytes and a reference to its own type. Decoding failures give nothing and one logged reason,
 * whereas direct writing throws when a value cannot be represented.
 */
#include <gmock/gmock.h>

#include "engine/core/describe.h"
#include "foundation/json_helpers.h"
#include "foundation/log.h"
#include "support/log_capture.h"

namespace {

using namespace Engine;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;

enum class Job { Warrior, Wizard };

struct Hero : Shared {
  int64_t uid = 7;
  Job job = Job::Warrior;
  std::string pwd;
  std::map<int, std::vector<double>> marks;
  Bytes flags;
  Ref<Hero> master;
};

DESCRIBE(Hero) {
  // Secret applies to the field named just before it, pwd.
  type.Field("uid", &Hero::uid).Field("job", &Hero::job).Field("pwd", &Hero::pwd).Secret();
  type.Field("marks", &Hero::marks).Field("flags", &Hero::flags).Field("master", &Hero::master);
}

TEST(Json, RecordsComeBackAsTheyWereWritten) {
  // 9007199254740993 is 2^53 + 1, which a double cannot hold, so integers must not pass through
  // one. The 3.0 must also keep its decimal to come back unchanged.
  const std::string text =
      R"({"uid":-9223372036854775808,"job":1,"pwd":"门\"\\\n\u0000[","marks":{"-1":[],"2":[0.1,3.0]},"flags":[0,255],)"
      R"("master":{"uid":9007199254740993,"job":0,"pwd":"","marks":{},"flags":[],"master":null}})";
  EXPECT_EQ(Json::Write(Json::Read(text, TypeOf<Hero>())), text);
  EXPECT_EQ(Json::Write(Json::Parse(text)), text);
  EXPECT_EQ(Json::Read<uint64_t>("18446744073709551615"), UINT64_MAX);
  // The byte order mark and the unknown field are skipped, and uid keeps its default because the
  // text does not set it.
  EXPECT_EQ(Utils::DecodeJson<Hero>("\xEF\xBB\xBF{\"unknown\":[1]}")->uid, 7);
}

TEST(Json, BadTextGivesNothingAndOneLineWithTheReason) {
  const std::pair<std::string, const char*> cases[] = {
      {"", "not valid JSON"},
      {"{} 1", "not valid JSON"},
      {std::string(100'000, '['), "too deeply"},
      {"[]", "expected an object"},
      {R"({"master":{"uid":"1"}})", "master: uid: expected a number"},
      {R"({"uid":1.5})", "whole number"},
      {R"({"uid":-9223372036854775809})", "whole number"},
      {R"({"flags":[256]})", "flags: "},
      {R"({"marks":{"x":[]}})", R"(marks: the key \"x\": not valid JSON)"},
  };
  for (const auto& [text, reason] : cases) {
    const LogCapture log;
    EXPECT_FALSE(Utils::DecodeJson<Hero>(text));
    // The reason carries the path to the bad field, such as master and then uid. The 100,000
    // brackets must meet a depth limit instead of using up the stack.
    EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr(reason)));
  }
}

TEST(Json, WhatWouldBeWrittenAlteredIsRefused) {
  const auto hero = MakeRef<Hero>();
  hero->pwd = "\xff\xfe";
  EXPECT_THAT([&] { Json::Write(ToValue(hero), {}, Json::Unwritable::Refused); },
              testing::ThrowsMessage<std::runtime_error>(HasSubstr("not UTF-8")));
  // Each of the two bad bytes becomes one replacement character.
  EXPECT_THAT(Json::Write(ToValue(hero)), HasSubstr(R"("pwd":"��")")) << "where what is unwritable is null";
  // The number 1 and the text 1 are different keys here but the same name in JSON.
  const Value twice(Value::Map{{ToValue(1), Value("a")}, {Value("1"), Value("b")}});
  for (const auto unwritable : {Json::Unwritable::Null, Json::Unwritable::Refused}) {
    EXPECT_THAT([&] { Json::Write(twice, {}, unwritable); },
                testing::ThrowsMessage<std::runtime_error>(HasSubstr(R"(the name "1" would be written twice)")));
  }
}

TEST(Json, HelpersLeaveTextsUnquoted) {
  EXPECT_EQ(Utils::ToJson(Value()), "");
  // Empty texts are left out along with their commas, while nil is written as null.
  EXPECT_EQ(Utils::Format({Value(""), Value("a"), Value(), ToValue(5), Value("")}), "a,null,5");
}

TEST(Log, ALineIsTheTimeAndAnArray) {
  const LogCapture log;
  Log::Error("a");
  Log::Error("x", 1, "y");
  Log::Debugs(true, nullptr);
  LoggerHelper::Error("silent");
  // Arguments after the first are gathered in an inner array. LoggerHelper adds no line.
  EXPECT_THAT(log.Errors(),
              ElementsAre(testing::MatchesRegex("[0-9]{2}:[0-9]{2}\t\\[\"a\"]"), EndsWith("\t[\"x\",[1,\"y\"]]")));
  EXPECT_THAT(log.Infos(), ElementsAre(EndsWith("\t[true,null]")));
}

TEST(Log, NeverFailsAndNeverShowsASecret) {
  const LogCapture log;
  const auto hero = MakeRef<Hero>();
  hero->pwd = "hunter2";
  Log::Warning("a\xff", std::nan(""));
  Log::Warning(std::vector{hero});
  hero->master = hero;
  Log::Warning(hero);
  // Undoes the cycle, so that the hero does not keep itself alive.
  hero->master = nullptr;
  EXPECT_THAT(log.Warnings(),
              ElementsAre(EndsWith("[\"a\uFFFD\",[null]]"), HasSubstr(R"("pwd":"***")"), HasSubstr("holds itself")));
}

}  // namespace
