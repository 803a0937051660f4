/*
 * Sends message records through Proto and Json and checks that both give back what went in. Fixed
 * examples pin the exact bytes of some messages, while a generated record with every stored field
 * filled covers each registered type. Records are compared by their JSON or their bytes, so nested
 * ones are compared by content. The remaining tests deal with empty texts, hidden secrets, null
 * messages, unknown fields and threads.
 */
#include <gmock/gmock.h>

#include <thread>

#include "engine/core/convert.h"
#include "foundation/json.h"
#include "hex.h"
#include "wire/messages/logic.h"
#include "wire/messages/login.h"
#include "wire/proto.h"

namespace Serializer {
namespace {

using namespace Engine;
using testing::HasSubstr;
using testing::Not;

// Nothing in it holds its default, and no two of its numbers or texts are alike.
Value Filled(const Type& type) {
  // Shared by all calls, so numbers and texts keep differing from one record to the next.
  static int next = 0;
  // Bytes and 64-bit integers are picked by type before the switch on the kind. The integers stay
  // near the top of their range, where a detour through a double would change them.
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
  // Fills the record's stored properties one by one, going down into nested records; the others
  // are passed over.
  for (const Property* field : type.Properties()) {
    if (field->stored) field->Set(record, Filled(*field->type));
  }
  return record;
}

std::string BodyOf(const Value& record) { return ToHex(Proto::Marshal(FromValue<Ref<ISerializable>>(record))); }

struct Example {
  const char* type;
  const char* json;
  const char* body;
};

// The body starts with a varint mask: bit 0 for the record, then one bit for each field in order.
// cnfId and count set give 07. An unset text still has its bit and a length of 00, while a number
// at 0, a false or an empty list is left out. For luck the mask is 81 80 80 80 08, which is 1 + (8
// << 28), so its bit is 31.
const Example kExamples[] = {
    {"LoginSer::ReqBulletin", "{}", "01"},
    {"LoginSer::ResBulletin", R"({"line":null})", "03 00"},
    {"LoginSer::ReqRegisterNewUser", R"({"account":"a","pwd":"b","deviceId":"c","platform":"d"})",
     "3F 01 61 01 62 01 63 00 01 64"},
    {"LoginSer::ReqSDKLogin", R"({"version":4000})", "FF 01 00 00 00 00 00 00 A0 0F 00 00"},
    {"Chat::ReqAssignToServer", R"({"userId":"1001"})", "03 04 31 30 30 31"},
    {"Chat::ReqChat", R"({"msg":"hi","kind":1,"level":12})", "3F 02 68 69 01 00 00 00 00 00 0C 00 00 00"},
    {"CommonProtocol::ResGMControl", R"({"data":[1,2,255]})", "19 00 03 01 02 FF"},
    {"LogicSer::Item", R"({"itemUUID":7,"itemId":1001})", "15 07 00 00 00 00 00 00 00 E9 03 00 00"},
    {"LogicSer::Equip", R"({"item":{"sizeRect":{"y":2}},"index":14})", "07 81 08 05 02 00 00 00 0E 00 00 00"},
    {"LogicSer::Attribute", R"({"luck":1})", "81 80 80 80 08 01 00 00 00"},
    {"LogicSer::ReqReadMail", R"({"mailUidList":{"m1":false}})", "03 01 02 6D 31 00"},
    {"LogicSer::ReqBuyShopItem", R"({"cnfId":7,"count":5})", "07 07 00 00 00 05 00 00 00"},
    {"LogicSer::ReqRanKList", R"({"rankType":2})", "03 02 00 00 00"},
    {"LogicSer::ReqRanKList", R"({"rankType":0})", "01"},
    {"LogicSer::ReqTakeRedProfit", R"({"uid":1})", "03 01 00 00 00 00 00 00 00"},
    {"LogicSer::ReqSendRedProfit", R"({"msg":"hi","cnt":10})", "07 02 68 69 0A 00 00 00"},
    {"LogicSer::ReqLotteryPick", R"({"pickType":2,"useItem":false})", "03 02 00 00 00"},
    {"LogicSer::ReqGuildSetOfficer", R"({"personUid":5,"tp":1})", "07 05 00 00 00 00 00 00 00 01 00 00 00"},
    {"LogicSer::ReqGuildRequestOption", R"({"userId":[],"reject":true})", "05 01"},
    {"LogicSer::ReqBattleMoving", R"({"x":3,"y":0})", "03 03 00 00 00"},
    {"LogicSer::ResBattleMoving", R"({"curPosition":{"x":1,"y":2}})", "03 07 01 00 00 00 02 00 00 00"},
    {"LogicSer::SpawnRole", R"({"campType":-1})", "41 FF FF FF FF"},
    {"WorldBattle::ReqSkillToTarget", R"({"skillId":7,"targetUid":[9]})", "07 07 00 00 00 01 09 00 00 00 00 00 00 00"},
};

TEST(Messages, HaveTheBytesThatServersExpect) {
  for (const auto& [name, json, body] : kExamples) {
    SCOPED_TRACE(name);
    const Type& type = *Type::Find(name);
    const Value record = Json::Read(json, type);
    EXPECT_EQ(BodyOf(record), body);
    // Decodes the listed bytes, not those just made, so both directions are checked against the
    // table.
    EXPECT_EQ(Json::Write(ToValue(Proto::Unmarshal(FromHex(body), type))), Json::Write(record));
  }
}

TEST(Messages, TheEmptyTextIsLeftOutAndArrivesAsNoText) {
  auto bulletin = MakeRef<LoginSer::ResBulletin>();
  bulletin->line = "";
  EXPECT_EQ(ToHex(Proto::Marshal(bulletin)), "01");
  // The record held the empty text before; reading a body without that field sets it back to no
  // text.
  Proto::Unmarshal(FromHex("01"), bulletin);
  EXPECT_EQ(Json::Write(ToValue(bulletin)), R"({"line":null})");
}

TEST(Messages, KeepPasswordsAndTokensOutOfTheLog) {
  const std::pair<const char*, const char*> secrets[] = {
      {"LoginSer::ReqLoginToSer", "pwd"},   {"LoginSer::ReqRegisterNewUser", "pwd"},
      {"LoginSer::ReqChangePwd", "oldPwd"}, {"LoginSer::ReqChangePwd", "newPwd"},
      {"LoginSer::ReqSDKLogin", "sign"},    {"LoginSer::ResSDKLogin", "pwd"},
      {"LogicSer::ReqLogin", "token"},      {"LoginSer::ResChooseGameSer", "token"},
  };
  for (const auto& [name, field] : secrets) {
    // The doubled braces are how fmt writes single ones, so this reads {"pwd":"hush"} for the
    // field pwd.
    const Value record = Json::Read(fmt::format(R"({{"{}":"hush"}})", field), *Type::Find(name));
    // Shows that the field really holds the word; otherwise its absence below would prove nothing.
    EXPECT_THAT(Json::Write(record), HasSubstr("hush"));
    EXPECT_THAT(Json::Write(record, Json::Secrets::Hidden), Not(HasSubstr("hush"))) << name;
  }
}

TEST(Messages, EveryRecordSurvivesTheWireAndJson) {
  // Notices when a record type is added or goes missing, which the loop alone would pass over in
  // silence.
  ASSERT_EQ(RecordTypes().size(), 265u);
  for (const Type* type : RecordTypes()) {
    SCOPED_TRACE(type->Name());
    const Value sent = Filled(*type);
    auto body = Proto::Marshal(FromValue<Ref<ISerializable>>(sent));
    const std::string json = Json::Write(sent);
    EXPECT_EQ(Json::Write(ToValue(Proto::Unmarshal(body, *type))), json);
    EXPECT_EQ(BodyOf(Json::Read(json, *type)), ToHex(body));

    // Every field is filled, so the last byte belongs to a value and the body can't be read
    // without it.
    body.pop_back();
    EXPECT_THROW(Proto::Unmarshal(body, *type), CodecError);
  }
}

TEST(Messages, ABodyIsTheSameWhateverWasEncodedBefore) {
  const auto small = MakeRef<LogicSer::ReqBuyShopItem>();
  small->cnfId = 7;
  small->count = 5;
  const auto large = FromValue<Ref<ISerializable>>(Filled(TypeOf<LogicSer::ResLogin>()));
  const auto largeBody = Proto::Marshal(large);
  // Alternates a small and a large message, so anything left over from one encoding would show in
  // the next.
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(ToHex(Proto::Marshal(small)), "07 07 00 00 00 05 00 00 00");
    EXPECT_EQ(Proto::Marshal(large), largeBody);
  }
}

TEST(Messages, AMissingMessageLeavesItsTargetAlone) {
  EXPECT_EQ(ToHex(Proto::Marshal(nullptr)), "00");
  const auto kept = MakeRef<LogicSer::Gift>();
  auto target = kept;
  // The body 00 stands for a null message: the target keeps pointing to the same record and isn't
  // cleared.
  Proto::Unmarshal(FromHex("00"), target);
  EXPECT_EQ(target, kept);
}

TEST(Messages, WhatANewerServerAddsIsIgnored) {
  Ref<LogicSer::Gift> gift;
  // The mask 0D sets bits 0, 2 and 3. Bit 2 is point, with the value 7; the reader has no field
  // for bit 3 and leaves AA BB unread. The target starts as null, so the record is made on the
  // way.
  Proto::Unmarshal(FromHex("0D 07 00 00 00 AA BB"), gift);
  EXPECT_EQ(gift->point, 7);
}

TEST(Messages, ScriptsReachAFieldByItsAccessor) {
  const auto battle = MakeRef<LogicSer::BattleDataNotify>();
  // The property's name differs from the member's, and the lookup goes by the property's name.
  TypeOf<LogicSer::BattleDataNotify>().FindProperty("BossBelongRoleUid")->Set(ToValue(battle), ToValue(9));
  EXPECT_EQ(battle->bossBelong_RoleUid, 9);
}

TEST(Messages, RecordsMayOutliveTheThreadThatMadeThem) {
  const auto body = Proto::Marshal(FromValue<Ref<ISerializable>>(Filled(TypeOf<LogicSer::ResLogin>())));
  Ref<LogicSer::ResLogin> login;
  for (int round = 0; round < 3; ++round) {
    // The thread has ended before its records are encoded and decoded over here, and the next
    // round's thread takes over those from this one. Records thus pass between threads in both
    // directions.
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
