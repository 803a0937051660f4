/*
 * Checks the layer that lets Lua scripts use host types: properties, methods, overloads, errors
 * and large integers. Run executes a chunk and returns its result as a host value, while Failure
 * returns the error text of a chunk that should fail. Globals set by one Run stay for later ones
 * in the same test, which several tests use to prepare objects. The Overloads type exists only for
 * these tests and has to be registered before a script can name it.
 */
#include "engine/core/describe.h"
#include "engine/scene/node.h"
#include "script/lua_register.h"
#include "script/lua_script.h"
#include "support/stage.h"
#include "with_scripts.h"

namespace LuaAdapter {
namespace {

using Engine::Value;
using testing::ElementsAre, testing::HasSubstr, testing::IsEmpty, testing::StartsWith;

using Binder = WithScripts;

TEST_F(Binder, ReachesPropertiesMethodsAndStaticMembers) {
  const Value node = Run(R"(
    local root = NewObject("Node", "root")
    local child = NewObject("Node", "child")
    child.parent = root
    child.name = child.name .. "!"
    child:SetActive(false)
    return root)");
  const auto root = Engine::FromValue<Handle<Engine::Node>>(node);
  ASSERT_EQ(root->ChildCount(), 1);
  EXPECT_EQ(root->ChildAt(0)->Name(), "child!");
  EXPECT_FALSE(root->ChildAt(0)->IsActive());

  LuaRegister::RegisterGlobal("root", node);
  // Asking for the same node twice must give the same script value. Otherwise a table keyed by a
  // node would miss it when the node is fetched in another way.
  EXPECT_EQ(Run("local seen = {[root:ChildAt(0)] = true} return rawequal(root:Find('child!'), root:ChildAt(0)) and"
                " seen[root:Find('child!')]"),
            Value(true))
      << "one object is one value";
  // The sum is 3 + 1, and a whole result comes back as an integer value.
  EXPECT_EQ(Run("local size = root.size size.x = 3 return size.x + Color.red.r"), Value(int64_t{4}));
  EXPECT_EQ(Run("return EType.NewChat + Ease.Linear"), Value(int64_t{4}));
  EXPECT_EQ(Run("return HUResources.ManifestPath"), Value("scripts_p/Manifest"));
  EXPECT_EQ(Run("return Strings.ToUpper('ab')"), Value("AB"));
}

TEST_F(Binder, ChoosesTheFormThatTakesTheArguments) {
  // The overall length of 4 shows that one 32-bit integer was written and that "#" works on the
  // returned bytes.
  EXPECT_EQ(Run("local w = NewBinaryWriter() w:LuaWriteInt32(7) return #w:ToBytes()"), Value(int64_t{4}));
  Run("component = NewObject('Node', 'n', typeof('LuaComponent')):GetLuaComponent('LuaComponent')");
  // The component type may be given by its name or as the type itself.
  EXPECT_EQ(Run("return component:GetComponent('LuaComponent') == component:GetComponent(LuaComponent)"), Value(true));
  // Extensions are methods of what their first parameter takes, as well as members of their own class.
  EXPECT_EQ(Run("local n = NewObject('Node', 'n') return n:GetLuaComponent('x') == nil and"
                " TransformExtension.GetLuaComponent(n, 'x', false) == nil"),
            Value(true));
}

// One name with forms of several lengths, each answering which it is.
DESCRIBE_NAMESPACE("Overloads") {
  // The three forms of Pick take anything in the first two places, so the number of arguments
  // decides. Kind also needs the type, having two forms of length one.
  type.Static("Pick", [](const Value&) { return 1; });
  type.Static("Pick", [](const Value&, const Value&) { return 2; });
  type.Static("Pick", [](const Value&, const Value&, const std::vector<int32_t>&) { return 3; });
  type.Static("Kind", [](int32_t) { return 1; });
  type.Static("Kind", [](const std::string&) { return 2; });
  type.Static("Kind", [](int32_t, int32_t) { return 3; });
  // There is no shorter form of Fill. The text and the flag may be left out, so a single number is
  // enough.
  type.Static("Fill", [](int32_t, const std::optional<std::string>&, bool) { return 3; });
}

TEST_F(Binder, ChoosesTheFormWhoseParametersMatchTheArguments) {
  LuaRegister::RegisterType(*Engine::Type::Find("Overloads"));
  // Pick() reaches the first form because the missing argument is taken as empty. An explicit nil
  // still counts as an argument, so Pick(1, nil) reaches the second.
  const std::pair<const char*, int64_t> calls[] = {
      {"Pick(1)", 1},
      {"Pick(nil)", 1},
      {"Pick()", 1},
      {"Pick(1, nil)", 2},
      {"Pick(1, 2)", 2},
      {"Pick(1, 2, {})", 3},
      {"Kind(1)", 1},
      {"Kind('a')", 2},
      {"Kind(1, 2)", 3},
      // Only when no shorter form fits do missing trailing arguments fill what can be empty.
      {"Fill(1)", 3},
      {"Fill(1, 'a')", 3},
  };
  for (const auto& [call, form] : calls) {
    EXPECT_EQ(Run(std::string("return Overloads.") + call), Value(form)) << call;
  }
  EXPECT_THAT(Failure("Overloads.Kind({})"), HasSubstr("no form of Overloads.Kind takes a table"));
}

TEST_F(Binder, TurnsEveryMisuseIntoAScriptErrorAtItsPosition) {
  // These globals serve the whole list below. The destroyed node stays reachable from the script,
  // so using it must raise an error and not touch a dead object.
  Run("node = NewObject('Node', 'n') gone = NewObject('Node', 'gone') gone:DestroyNow() writer = NewBinaryWriter()");
  // The numbers probe conversion: 0/0 is no number, 1e300 fits neither an index nor a 32-bit
  // float, 2^40 exceeds 32 bits and -1 has no unsigned form. The table that contains itself would
  // never finish converting. The last two go for the metatable that host objects rely on.
  const char* misuses[] = {
      "node.name = 5",
      "node:SetActive('yes')",
      "node:ChildAt(0)",
      "node:ChildAt(0/0)",
      "node:ChildAt(1e300)",
      "node:ChildAt(-1)",
      "node:Find()",
      "node.nothing = 1",
      "return node.nothing",
      "return node:Nothing()",
      "return gone.name",
      "gone:SetActive(true)",
      "writer:LuaWriteInt32(2^40)",
      "writer:LuaWriteUInt16(-1)",
      "writer:LuaWriteFloat32(1e300)",
      "NewBinaryReader('not bytes')",
      "NewBinaryReader(writer:ToBytes()):LuaReadInt64()",
      "BitOr(-1, 0)",
      "local t = {} t[1] = t Utils.ReloadViewListWithOldChild(node, t)",
      "Node.Nothing()",
      "EType.Missing = 2",
      "typeof(nil)",
      "debug.setmetatable(io.stdout, getmetatable(node))",
      "getmetatable(node).__gc(node)",
  };
  for (const char* misuse : misuses) {
    EXPECT_THAT(Failure(std::string("\n") + misuse), StartsWith("chunk:2:")) << misuse;
  }
  EXPECT_THAT(Run("return debug.traceback('here')").AsText(), StartsWith("here"));
  EXPECT_EQ(Run("return node.name"), Value("n")) << "and the client goes on";
}

TEST_F(Binder, SurvivesEndlessRecursionThroughTheHost) {
  // The "+ 1" keeps this from being a tail call. A plain "return f()" would reuse its frame and
  // loop for ever instead of filling the stack.
  EXPECT_THAT(Failure("local function f() return f() + 1 end return f()"), HasSubstr("stack overflow"));
  // Each call back into the script traps its own failure, so only the deepest one reports it.
  _log.Clear();
  // Here each level passes through the host, so the limit reached is the one on nested C calls,
  // not the one on script frames.
  Run("function deeper() Utils.Invoker(deeper, 0) end deeper()");
  EXPECT_THAT(_log.Errors(), ElementsAre(HasSubstr("C stack overflow")));
  EXPECT_EQ(Run("return 1"), Value(int64_t{1}));
}

TEST_F(Binder, KeepsWholeNumbersThatANumberWouldRound) {
  // A double holds whole numbers exactly only up to 2^53. Neither 2^62 + 1 nor every digit of
  // these results would survive in one, and 2^63 does not even fit a signed 64-bit integer.
  EXPECT_EQ(Run("return tostring(BitLeftShift(1, 63)) .. ' ' .. BitOr(BitLeftShift(1, 62), 1)"),
            Value("9223372036854775808 4611686018427387905"));
  // The two big values are made separately, so equality has to compare the numbers. The other two
  // comparisons mix a big value with an ordinary one.
  EXPECT_EQ(Run("local big = BitOr(BitLeftShift(1, 60), 3) return big == BitOr(big, 0) and big > 2^53 and 1 < big"),
            Value(true));
  EXPECT_EQ(Run("return BitLeftShift(1, 63)"), Value(uint64_t{1} << 63)) << "and passes back unchanged";
  // This is -(2^53 + 1), the first negative whole number that a double would round. It has to pass
  // into a script function and back unchanged.
  const Value id = Value(int64_t{-9007199254740993});
  const Value args[] = {id};
  EXPECT_EQ(LuaScript::Call(Run("return function(x) return x end"), args), id);
}

}  // namespace
}  // namespace LuaAdapter
