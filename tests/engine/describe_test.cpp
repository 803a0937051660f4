/*
 * Describes a small enum, class and namespace to the engine's type registry, then works on them
 * only through it. The tests look a type up by the name its description gave, create an instance
 * as a Value, and set properties or call methods with Values that are converted to the C++
 * parameter types. Values that cannot be converted must throw ConversionError. The names in the
 * lookups have to match the strings in the descriptions.
 */
#include "engine/core/describe.h"

#include <gtest/gtest.h>

#include "engine/scene/node.h"

using namespace Engine;

namespace {

// Angry is 7 although it comes second, so its value cannot be mistaken for its position in the
// list.
enum class Mood { Calm, Angry = 7 };
DESCRIBE(Mood) { type.Enumerator("Calm", Mood::Calm).Enumerator("Angry", Mood::Angry); }

struct Pet : Shared {
  // An empty eat counts as false, and then the portions themselves are added; the new age is
  // returned.
  int Feed(int portions, const std::function<int(int)>& eat) { return age += eat ? eat(portions) : portions; }

  int age = 0;
  Mood mood = Mood::Calm;
  std::vector<Ref<Pet>> friends;
  std::map<int, std::string> tricks;
};

DESCRIBE(Pet) {
  type.Field("age", &Pet::age).Field("mood", &Pet::mood).Field("friends", &Pet::friends).Field("tricks", &Pet::tricks);
  type.Method("Feed", &Pet::Feed).Static("Count", [](std::string_view, Arguments rest) { return rest.size(); });
}

// A namespace described in two files, the second as if elsewhere.
DESCRIBE_NAMESPACE("Chores") {
  type.Static("Wash", [](int loads) { return std::string(loads, '~'); });
}
// Nothing reads this constant: its initialiser is there to run the registration before main.
[[maybe_unused]] const bool kSweepDescribed = Type::Namespace("Chores").AddDescription(
    "Chores", [](Type::Members& members) { TypeBuilder<void>(members).Static("Sweep", [] {}); }, "garden.cpp");

struct Twice : Callable {
  Value Call(Arguments arguments) override { return ToValue(2 * FromValue<int>(arguments[0])); }
};

TEST(Describe, MembersAreReachedByName) {
  const Type& type = *Type::Find("Pet");
  const Value pet = type.Create();
  // An enum property takes the enumerator's name as a string.
  type.FindProperty("mood")->Set(pet, Value("Angry"));
  EXPECT_EQ(FromValue<Ref<Pet>>(pet)->mood, Mood::Angry);

  const Method& feed = *type.FindMethods("Feed").at(0);
  // The double 3.0 is accepted for an int because it is whole, and the omitted eat arrives empty:
  // 0 + 3 = 3.
  EXPECT_EQ(feed.call(std::array{pet, Value(3.0)}), ToValue(3));
  // The age is still 3 from the call above, and the Callable serves as the std::function: 3 + 2 *
  // 3 = 9.
  EXPECT_EQ(feed.call(std::array{pet, ToValue(3), Value(Ref<Shared>(MakeRef<Twice>()))}), ToValue(9));
  // A static takes no instance first: "a" fills the string_view and the two pets are the rest.
  EXPECT_EQ(type.FindMethods("Count").at(0)->call(std::array{Value("a"), pet, pet}), ToValue(2));
}

// What a reference of the members is written from.
TEST(Describe, MembersKnowTheFileThatDescribesThemAndWhatTheyGive) {
  const Type& chores = *Type::Find("Chores");
  const Method& wash = *chores.FindMethods("Wash").at(0);
  const Method& sweep = *chores.FindMethods("Sweep").at(0);
  EXPECT_TRUE(wash.origin.ends_with("describe_test.cpp")) << wash.origin;
  EXPECT_EQ(sweep.origin, "garden.cpp");
  ASSERT_EQ(chores.Origins().size(), 2u);
  EXPECT_EQ(chores.Origins()[0], wash.origin);
  EXPECT_EQ(chores.Origins()[1], "garden.cpp");

  EXPECT_EQ(wash.result, &TypeOf<std::string>());
  EXPECT_EQ(sweep.result, nullptr);
  EXPECT_EQ(Type::Find("Pet")->FindMethods("Feed").at(0)->result, &TypeOf<int>());
  EXPECT_EQ(Type::Find("Pet")->FindProperty("tricks")->origin, wash.origin);
}

TEST(Describe, WhatDoesNotFitIsRefused) {
  const Type& type = *Type::Find("Pet");
  const Value pet = type.Create();
  const Property& age = *type.FindProperty("age");
  // The string "3" is not parsed, 1e10 and UINT64_MAX exceed an int, and NaN has no whole value.
  for (const Value& bad : {Value(), Value("3"), Value(1e10), Value(std::nan("")), Value(UINT64_MAX), pet}) {
    EXPECT_THROW(age.Set(pet, bad), ConversionError);
  }
  EXPECT_THROW(age.Get(ToValue(Vec2())), ConversionError);
  // A float ends near 3.4e38, and the overflow must throw instead of becoming infinity.
  EXPECT_THROW(FromValue<float>(Value(1e300)), ConversionError);

  const Handle<Node> node = Node::Create("gone");
  // The Value is made while the node lives, so only the later read can notice that the node is
  // gone.
  const Value stale = ToValue(node);
  node->DestroyNow();
  EXPECT_THROW(TypeOf<Node>().FindProperty("name")->Get(stale), ConversionError);
}

}  // namespace
