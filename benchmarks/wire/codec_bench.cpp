// The codec against Protocol Buffers, on the two largest messages of a game.

#include <google/protobuf/util/json_util.h>

#include <random>

#include "baseline.pb.h"
#include "engine/core/convert.h"
#include "foundation/json.h"
#include "ratio.h"
#include "wire/messages/logic.h"
#include "wire/proto.h"

namespace {

using namespace LogicSer;
using Serializer::Proto;

// The engine keeps its default seed, so a run that makes the same draws in the same order builds
// the same messages.
std::mt19937_64 dice;

// The shift leaves 61 bits and the OR sets the highest of them, so ids lie from 2^60 to 2^61 - 1.
// They are positive and never zero, and each would fill nine bytes as a varint.
int64_t AnyId() { return dice() >> 3 | int64_t{1} << 60; }
// Both ends are included: Between(0, 3) takes the draw modulo 4 and gives 0 to 3. `most` must not
// be below `least`, since a range of no values would divide by zero.
int32_t Between(int32_t least, int32_t most) { return least + dice() % (most - least + 1); }

Ref<Position> MakePosition(int32_t x, int32_t y) {
  auto position = MakeRef<Position>();
  position->x = x;
  position->y = y;
  return position;
}

Ref<Item> AnyItem() {
  auto item = MakeRef<Item>();
  item->itemUUID = AnyId();
  item->count = Between(1, 99);
  item->itemId = Between(1000, 99999);
  item->packSlot = Between(0, 4);
  item->starRank = Between(0, 5);
  item->strengthRank = Between(0, 15);
  item->itemType = static_cast<EquipType>(Between(0, 23));
  item->startAxis = MakePosition(Between(0, 7), Between(0, 9));
  item->sizeRect = MakePosition(Between(1, 2), Between(1, 3));
  // The count is drawn once, in the initializer, so an item gets zero to three entries.
  for (int left = Between(0, 3); left > 0; --left) item->superGroup.push_back(Between(1, 500));
  return item;
}

// Finds the fields through the type's description, so an integer field added to the schema is
// filled without a change here. Values start at 1, so none of these fields is left at zero.
template <class Record>
Ref<Record> WithEveryNumberSet() {
  const auto record = MakeRef<Record>();
  for (const Engine::Property* field : Engine::TypeOf<Record>().Properties()) {
    // Strings, nested records and lists are passed over; the callers fill the ones they want.
    if (field->type->GetKind() != Engine::Type::Kind::Integer) continue;
    field->Set(Engine::ToValue(record), Engine::ToValue(Between(1, 9999)));
  }
  return record;
}

Ref<ResLogin> MakeLogin() {
  const auto role = WithEveryNumberSet<AccountInfo>();
  // Assigned after the bulk fill, so that the wide id is the value that lasts.
  role->uUID = AnyId();
  role->name = "玉门过客";
  role->serverName = "一区 阳关";
  role->guildName = "春风不度";
  role->roleAttribute = WithEveryNumberSet<Attribute>();
  role->extraAttribute = WithEveryNumberSet<RolePowerAttribute>();
  role->package = WithEveryNumberSet<RolePackage>();
  for (int i = 0; i < 400; ++i) role->package->items.push_back(AnyItem());
  for (int slot = 1; slot <= 14; ++slot) {
    // The reference is to the new last element and is used only within this turn, before another
    // emplace_back can move the list's storage.
    const auto& worn = role->equip.emplace_back(MakeRef<Equip>());
    worn->index = static_cast<EquipIndex>(slot);
    worn->item = AnyItem();
  }
  auto login = MakeRef<ResLogin>();
  login->info = role;
  return login;
}

Ref<BattleDataNotify> MakeBattle() {
  auto battle = MakeRef<BattleDataNotify>();
  for (int i = 0; i < 50; ++i) {
    const auto& use = battle->listOfDmg.emplace_back(WithEveryNumberSet<BattleSkillDmg>());
    use->attacker = AnyId();
    for (int target = 0; target < 3; ++target) {
      const auto& hit = use->targetDmg.emplace_back(WithEveryNumberSet<BattleDamage>());
      hit->uid = AnyId();
      // True for one of the four possible draws, so about a quarter of the 150 hits are critical.
      hit->critical = Between(0, 3) == 0;
    }
  }
  for (int i = 0; i < 100; ++i) battle->roleMoving[AnyId()] = MakePosition(Between(0, 300), Between(0, 300));
  return battle;
}

// One message in both forms.
template <class Record, class Message>
struct Workload {
  // `sample` has been moved from by the time the body runs, so the body reads the member. The
  // message is filled from the record's JSON, which gives both codecs the same content; a field
  // that the baseline schema does not know makes the conversion fail, and the constructor throws.
  explicit Workload(Ref<Record> sample) : record(std::move(sample)) {
    const auto status = google::protobuf::util::JsonStringToMessage(Json::Write(Engine::ToValue(record)), &message);
    if (!status.ok()) throw std::logic_error("baseline.proto does not match the schema: " + status.ToString());
  }

  Ref<Record> record;
  Message message;
};

// Built on the first call and then kept. The benchmarks call it before their timed loops, so
// building the sample is not measured.
const auto& Login() {
  static const Workload<ResLogin, baseline::ResLogin> workload(MakeLogin());
  return workload;
}

const auto& Battle() {
  static const Workload<BattleDataNotify, baseline::BattleDataNotify> workload(MakeBattle());
  return workload;
}

// The workload is a function given as a template argument, so one body serves both messages and
// nothing is built until the benchmark runs.
template <auto& workload>
void Encode(benchmark::State& state) {
  const auto& record = workload().record;
  for (auto _ : state) benchmark::DoNotOptimize(Proto::Marshal(record));
}

template <auto& workload>
void EncodeBaseline(benchmark::State& state) {
  const auto& message = workload().message;
  for (auto _ : state) benchmark::DoNotOptimize(message.SerializeAsString());
}

template <auto& workload>
void Decode(benchmark::State& state) {
  const auto body = Proto::Marshal(workload().record);
  for (auto _ : state) {
    // A new record for each pass, so allocating and releasing its objects is part of the time. The
    // decltype gives the member's declared type without the workload's const, so the record can be
    // filled.
    decltype(workload().record) record;
    Proto::Unmarshal(body, record);
    benchmark::DoNotOptimize(record);
  }
}

template <auto& workload>
void DecodeBaseline(benchmark::State& state) {
  const auto body = workload().message.SerializeAsString();
  for (auto _ : state) {
    // A reused message would keep its storage from one parse to the next and spare the baseline
    // allocations that Decode has to make.
    decltype(workload().message) message;
    benchmark::DoNotOptimize(message.ParseFromString(body));
  }
}

BENCHMARK(Decode<Login>);
BENCHMARK(DecodeBaseline<Login>);
RATIO(decode_login, DecodeBaseline<Login>, Decode<Login>, 3);

BENCHMARK(Decode<Battle>);
BENCHMARK(DecodeBaseline<Battle>);
RATIO(decode_battle, DecodeBaseline<Battle>, Decode<Battle>, 2.5);

BENCHMARK(Encode<Login>);
BENCHMARK(EncodeBaseline<Login>);
RATIO(encode_login, EncodeBaseline<Login>, Encode<Login>, 1);

BENCHMARK(Encode<Battle>);
BENCHMARK(EncodeBaseline<Battle>);
RATIO(encode_battle, EncodeBaseline<Battle>, Encode<Battle>, 1.5);

}  // namespace
