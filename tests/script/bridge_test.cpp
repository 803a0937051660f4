/*
 * Checks the two ways in which host code meets scripts here: calling functions and reading fields
 * of global script tables by name, and carrying a script's message bytes with a length in front.
 */
#include "script/lua_bridge.h"
#include "with_scripts.h"

namespace Bridge {
namespace {

using Engine::Value;

using Bridging = WithScripts;

TEST_F(Bridging, CallsTheGlobalsOwnFunctionsAndLetsTheirErrorsThrough) {
  // A missing global gives the default value, here 0, while a global that is no table throws, as
  // the last check shows.
  EXPECT_EQ(LuaBridge::Class("Loader").Method<int32_t>("Load"), 0) << "no global, no call";
  Run("Loader = setmetatable({size = 3, Load = function(self, a, b) return self.size + a + b end,"
      " Fail = function() error('inside') end}, {__index = {Inherited = function() return 1 end}})"
      " NotATable = 5");
  const Value args[] = {Value(int64_t{1}), Value(2.5)};
  // The table itself is passed as self, so the sum is 3 + 1 + 2.5.
  EXPECT_EQ(LuaBridge::Class("Loader").Method<double>("Load", Engine::Arguments(args)), 6.5);
  EXPECT_EQ(LuaBridge::Class("Loader").Field<int32_t>("size"), 3);
  // Only the table's own functions are found; one that comes through __index is refused.
  EXPECT_THROW(LuaBridge::Class("Loader").Method<int32_t>("Inherited"), std::invalid_argument);
  EXPECT_THROW(LuaBridge::Class("Loader").Method<int32_t>("Fail"), std::runtime_error);
  EXPECT_THROW(LuaBridge::Class("Loader").Method<std::string>("Load", Engine::Arguments(args)),
               Engine::ConversionError);
  EXPECT_THROW(LuaBridge::Class("NotATable").Method<int32_t>("Load"), std::invalid_argument);
}

TEST(Message, WritesWhatItReads) {
  LuaMessage message;
  message.Data.assign(300, 7);
  std::vector<uint8_t> written;
  message.WriteTo(written);
  // The length 300 needs two bytes in seven-bit groups, hence 302. CalculateSize counts the data
  // without that prefix.
  EXPECT_EQ(written.size(), 302u);
  EXPECT_EQ(message.CalculateSize(), 300);

  LuaMessage read;
  written.push_back(9);
  std::span<const uint8_t> input(written);
  read.MergeFrom(input);
  EXPECT_EQ(read.Data, message.Data);
  EXPECT_EQ(input.size(), 1u) << "what follows stays";

  // The inputs are no length at all, a length byte that promises another, and a length of 5 with
  // only two bytes behind it.
  for (const std::vector<uint8_t>& cut : {std::vector<uint8_t>{}, {0x80}, {5, 1, 2}}) {
    std::span<const uint8_t> shortInput(cut);
    EXPECT_THROW(read.MergeFrom(shortInput), std::out_of_range);
  }
}

}  // namespace
}  // namespace Bridge
