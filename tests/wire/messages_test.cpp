#include <gmock/gmock.h>

#include <thread>

#include "engine/core/convert.h"
#include "hex.h"
#include "wire/messages/logic.h"
#include "wire/messages/login.h"
#include "wire/proto.h"

namespace Serializer {
namespace {

using namespace Engine;

// Nothing in it holds its default, and no two of its numbers or texts are alike.
Value Filled(const Type& type) {
  static int next = 0;
  if (&type == &TypeOf<Bytes>()) return ToValue(Bytes{0, 255});
  if (&type == &TypeOf<int64_t>()) return ToValue(INT64_MAX - ++next);
  switch (type.GetKind()) {
    case Type::Kind::Bool: return ToValue(true);
    case Type::Kind::Text: return ToValue(fmt::format("玉{}", ++next));
    case Type::Kind::Optional: return Filled(*type.Element());
    case Type::Kind::List: return Value(Value::List{Filled(*type.Element()), Filled(*type.Element())});
    case Type::Kind::Map: return Value(Value::Map{{Filled(*type.Key()), Filled(*type.Element())}});
    case Type::Kind::Shared: break;
    default: return ToValue(-++next);
  }
  const Value record = type.Create();
  for (const Property* field : type.Properties()) {
    if (field->stored) field->Set(record, Filled(*field->type));
  }
  return record;
}

TEST(Messages, EveryRecordSurvivesTheWire) {
  ASSERT_EQ(RecordTypes().size(), 265u);
  for (const Type* type : RecordTypes()) {
    SCOPED_TRACE(type->Name());
    const Value sent = Filled(*type);
    auto body = Proto::Marshal(FromValue<Ref<ISerializable>>(sent));
    EXPECT_EQ(Proto::Marshal(Proto::Unmarshal(body, *type)), body);

    body.pop_back();
    EXPECT_THROW(Proto::Unmarshal(body, *type), CodecError);
  }
}

TEST(Messages, AMissingMessageLeavesItsTargetAlone) {
  EXPECT_EQ(ToHex(Proto::Marshal(nullptr)), "00");
  const auto kept = MakeRef<LogicSer::Gift>();
  auto target = kept;
  Proto::Unmarshal(FromHex("00"), target);
  EXPECT_EQ(target, kept);
}

TEST(Messages, WhatANewerServerAddsIsIgnored) {
  Ref<LogicSer::Gift> gift;
  Proto::Unmarshal(FromHex("0D 07 00 00 00 AA BB"), gift);
  EXPECT_EQ(gift->point, 7);
}

TEST(Messages, ScriptsReachAFieldByItsAccessor) {
  const auto battle = MakeRef<LogicSer::BattleDataNotify>();
  TypeOf<LogicSer::BattleDataNotify>().FindProperty("BossBelongRoleUid")->Set(ToValue(battle), ToValue(9));
  EXPECT_EQ(battle->bossBelong_RoleUid, 9);
}

TEST(Messages, RecordsMayOutliveTheThreadThatMadeThem) {
  const auto body = Proto::Marshal(FromValue<Ref<ISerializable>>(Filled(TypeOf<LogicSer::ResLogin>())));
  Ref<LogicSer::ResLogin> login;
  for (int round = 0; round < 3; ++round) {
    std::jthread([&] {
      Proto::Unmarshal(body, login);
      Proto::Unmarshal(body, login);
    }).join();
    EXPECT_EQ(Proto::Marshal(login), body);
    Proto::Unmarshal(body, login);
  }
}

}  // namespace
}  // namespace Serializer
