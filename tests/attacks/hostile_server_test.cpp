// A server gone wrong: every message id on all three links, with random and damaged bodies, while screens are open.
#include <fmt/format.h>
#include <fmt/ranges.h>

#include <array>
#include <chrono>
#include <limits>

#include "attacks/attack.h"
#include "engine/core/convert.h"
#include "engine/core/describe.h"
#include "engine/scene/scene.h"
#include "journeys/journey.h"
#include "ui/tips/tips_node.h"
#include "wire/messages/chat.h"
#include "wire/messages/common.h"
#include "wire/messages/logic.h"
#include "wire/messages/login.h"
#include "wire/proto.h"

using namespace Engine;

namespace {

using Clock = std::chrono::steady_clock;

// The messages that one link may carry: its protocol's ids and the common ones.
struct Protocol {
  std::vector<std::pair<int32_t, const Type*>> messages;
};

const Type* RecordNamed(const std::string& name) {
  const Type* type = Type::Find(name);
  return type && type->GetKind() == Type::Kind::Shared ? type : nullptr;
}

Protocol ProtocolOf(const std::string& space) {
  Protocol protocol;
  const auto add = [&](const std::string& space, const Type& ids) {
    for (const auto& [name, id] : ids.Own().enumerators) {
      const std::string bare = name.starts_with("MsgId") ? name.substr(5) : name;
      const Type* record = RecordNamed(fmt::format("{}::Res{}", space, bare));
      if (!record) record = RecordNamed(fmt::format("{}::{}", space, bare));
      protocol.messages.emplace_back(static_cast<int32_t>(id), record);
    }
  };
  add(space, *Type::Find(space + "::MsgId"));
  add("CommonProtocol", TypeOf<CommonProtocol::MsgIdCommonProtocol>());
  // The common error message is the one a server sends most.
  protocol.messages.emplace_back(static_cast<int32_t>(CommonProtocol::MsgIdCommonProtocol::MsgIdErrorInfo),
                                 &TypeOf<CommonProtocol::ErrorCode>());
  return protocol;
}

// Random values of a described type, extremes included; records sometimes left out.
class RandomRecords {
 public:
  explicit RandomRecords(Dice& dice) : _dice(dice) {}

  Value Of(const Type& type, int depth = 0) {
    if (&type == &TypeOf<Bytes>()) return ToValue(RandomBytes(8));
    switch (type.GetKind()) {
      case Type::Kind::Bool: return ToValue(_dice.Chance(0.5));
      case Type::Kind::Integer:
        return IntegerOf<int64_t, int32_t, int16_t, uint64_t, uint32_t, uint16_t, uint8_t>(type);
      case Type::Kind::Real: return Real();
      case Type::Kind::Text: return ToValue(Text());
      case Type::Kind::Enum: {
        const auto& members = type.Own().enumerators;
        // Enumerations go over the wire as 32-bit numbers, any of which may come.
        if (members.empty() || _dice.Chance(0.2)) return Number<int32_t>();
        return ToValue(_dice.Pick(members).second);
      }
      case Type::Kind::Optional:
        if (_dice.Chance(0.3)) return {};
        return Of(*type.Element(), depth);
      case Type::Kind::List: {
        Value::List list;
        for (int64_t left = Length(depth); left > 0; --left) list.push_back(Of(*type.Element(), depth + 1));
        return Value(std::move(list));
      }
      case Type::Kind::Map: {
        Value::Map map;
        for (int64_t left = Length(depth); left > 0; --left) {
          map.emplace_back(Of(*type.Key(), depth + 1), Of(*type.Element(), depth + 1));
        }
        return Value(std::move(map));
      }
      case Type::Kind::Shared: return Record(type, depth);
      default: return {};
    }
  }

  Value Record(const Type& type, int depth) {
    if (depth > 0 && _dice.Chance(0.15)) return {};
    const Value record = type.Create();
    for (const Property* field : type.Properties()) {
      if (!field->stored || _dice.Chance(0.2)) continue;
      // A value that the field cannot take, such as a number too large for it, is simply not set.
      try {
        field->Set(record, Of(*field->type, depth + 1));
      } catch (const std::exception&) {
      }
    }
    return record;
  }

  std::vector<uint8_t> RandomBytes(int64_t most) {
    std::vector<uint8_t> bytes(_dice.Between(0, most));
    for (uint8_t& byte : bytes) byte = static_cast<uint8_t>(_dice.Between(0, 255));
    return bytes;
  }

 private:
  // A number of the field's own type. Its extremes and the numbers around zero come often, since they are what
  // overflows a sum, a negation or a narrowing.
  template <class T>
  Value Number() {
    using Limits = std::numeric_limits<T>;
    switch (_dice.Between(0, 5)) {
      case 0:
      case 1: {
        const auto edges = std::to_array<T>(
            {Limits::min(), Limits::max(), static_cast<T>(-1), 0, 1, Limits::min() + 1, Limits::max() - 1});
        return ToValue(_dice.Pick(edges));
      }
      case 2: return ToValue(static_cast<T>(_dice.Engine()()));
      default: return ToValue(static_cast<T>(_dice.Between(-3, 2000)));
    }
  }

  // The first of the integer types that the field has.
  template <class... Numbers>
  Value IntegerOf(const Type& type) {
    Value value;
    const bool known = ((&type == &TypeOf<Numbers>() && (value = Number<Numbers>(), true)) || ...);
    return known ? value : Number<int64_t>();
  }

  Value Real() {
    using Limits = std::numeric_limits<double>;
    if (_dice.Chance(0.5)) return ToValue(static_cast<double>(_dice.Between(-3, 2000)) / 7);
    return ToValue(
        _dice.Pick(std::to_array<double>({Limits::infinity(), -Limits::infinity(), Limits::quiet_NaN(), -0.0, 0,
                                          Limits::max(), Limits::lowest(), Limits::min(), Limits::denorm_min()})));
  }

  std::string Text() {
    static const std::string kPieces[] = {
        "玉门", "<color=#ff0000>", "</color>",   "\n", "%s", "{}",        "李青", "a", " ",
        "\xff", "\xe7\x8e",        "<size=999>", "\\", "0",  "9999999999"};
    std::string text;
    for (int64_t left = _dice.Between(0, 6); left > 0; --left) text += _dice.Pick(kPieces);
    if (_dice.Chance(0.02)) text.append(_dice.Between(100, 4000), 'W');
    return text;
  }

  int64_t Length(int depth) {
    if (depth > 3) return 0;
    if (_dice.Chance(0.03)) return _dice.Between(50, 300);
    return _dice.Between(0, 4);
  }

  Dice& _dice;
};

class HostileServer : public Journey, protected Seeded {
 protected:
  HostileServer() {
    // Handlers refuse what makes no sense, and say so in the log; that is the point.
    AllowErrors("");
  }

  // A body for the message: a well-formed record, a damaged one, or noise.
  std::vector<uint8_t> BodyFor(const Engine::Type* record) {
    std::vector<uint8_t> body;
    if (record && !dice.Chance(0.1)) {
      body = Serializer::Proto::Marshal(FromValue<Ref<Serializer::ISerializable>>(_records.Record(*record, 0)));
    } else {
      body = _records.RandomBytes(64);
    }
    switch (dice.Between(0, 5)) {
      case 0:
        if (!body.empty()) body.resize(dice.Between(0, static_cast<int64_t>(body.size()) - 1));
        break;
      case 1:
        for (int64_t left = dice.Between(1, 4); left > 0 && !body.empty(); --left) {
          body[dice.Between(0, static_cast<int64_t>(body.size()) - 1)] ^= 1 << dice.Between(0, 7);
        }
        break;
      case 2: {
        const auto tail = _records.RandomBytes(16);
        body.insert(body.end(), tail.begin(), tail.end());
        break;
      }
      default: break;
    }
    return body;
  }

  // Sends `count` messages, a few each frame, and steps on. Returns the longest frame.
  Clock::duration Barrage(int64_t count) {
    Clock::duration longest{};
    while (count > 0) {
      for (auto [service, protocol] : Links()) {
        for (const auto& peer : service->Peers()) {
          for (int64_t burst = dice.Between(0, 4); burst > 0 && count > 0; --burst, --count) {
            // Now and then an id that no protocol has.
            auto [id, record] = dice.Pick(protocol->messages);
            if (dice.Chance(0.03)) std::tie(id, record) = std::pair(UnknownId(), nullptr);
            peer->SendBody(id, BodyFor(record));
            ++sent[service == &server.login ? 0 : service == &server.logic ? 1 : 2];
          }
        }
      }
      // With no link open the client is reconnecting or back at the login screen; it still counts as time.
      if (Links().empty()) --count;
      const auto start = Clock::now();
      Step();
      longest = std::max(longest, Clock::now() - start);
      // Now and then the client gets time to answer, reconnect and draw.
      if (dice.Chance(0.02)) (void)StepUntil([] { return false; }, std::chrono::seconds(0));
    }
    return longest;
  }

  // Up to sixteen open windows show whatever the last messages listed, so the player closes those that ask nothing
  // before a census; what they keep once closed still counts.
  void CloseTipWindows() {
    for (const auto& root : Engine::Scene::Roots()) {
      for (const auto& window : root->GetComponentsInChildren<TipsNode>()) {
        if (window->GivesWay()) window->CloseTips();
      }
    }
    Step();
  }

  int32_t UnknownId() {
    if (dice.Chance(0.8)) return static_cast<int32_t>(dice.Between(-5, 70000));
    return dice.Pick(std::to_array<int32_t>({INT32_MIN, INT32_MAX, -1, 0}));
  }

  std::vector<std::pair<Local::Service*, const Protocol*>> Links() {
    std::vector<std::pair<Local::Service*, const Protocol*>> links;
    if (!server.login.Peers().empty()) links.emplace_back(&server.login, &_login);
    if (!server.logic.Peers().empty()) links.emplace_back(&server.logic, &_logic);
    if (!server.chat.Peers().empty()) links.emplace_back(&server.chat, &_chat);
    return links;
  }

  // Sends the messages in two halves. The first fills whatever lists and caches they can fill; the second may not add
  // to them.
  void Withstand(int64_t messages) {
    // The log of the test itself keeps every line, and would count as growth.
    const Clock::duration firstLongest = Barrage(messages / 2);
    log.Clear();
    CloseTipWindows();
    const Census half = TakeCensus();
    const Clock::duration secondLongest = Barrage(messages - messages / 2);
    log.Clear();
    CloseTipWindows();
    const Census end = TakeCensus();
    const auto longest = std::chrono::duration<double>(std::max(firstLongest, secondLongest)).count();
    std::cerr << fmt::format("{} messages to login, logic and chat; longest frame {:.3f} s\nhalfway: {}\nend:     {}\n",
                             fmt::join(sent, ", "), longest, half.Describe(), end.Describe());

    EXPECT_LT(longest, 1.0);
    // Lists hold what the last message put in them, so the counts wander by as much as a third in a short run. In a
    // long one, what grows with every message doubles.
    EXPECT_LE(end.objects, half.objects + half.objects / 2);
    EXPECT_EQ(end.listeners, half.listeners);
    EXPECT_LE(end.heapKiB, half.heapKiB + half.heapKiB / 2);
  }

  // On the login, logic and chat links.
  std::array<int64_t, 3> sent{};

 private:
  RandomRecords _records{dice};
  Protocol _login = ProtocolOf("LoginSer");
  Protocol _logic = ProtocolOf("LogicSer");
  Protocol _chat = ProtocolOf("Chat");
};

TEST_F(HostileServer, NoMessageCrashesStallsOrGrowsTheGame) {
  const int64_t messages = Knob("JADEGATE_MESSAGES", 3000);
  EnterGame();
  Tap("topUI/chatBtn");
  Await("chat/panel/close");
  Withstand(messages);
  EXPECT_GT(sent[1], messages / 4);
  EXPECT_GT(sent[2], messages / 4);
}

// Once in the game the login link is closed, so it is attacked in front of the server list.
TEST_F(HostileServer, NoMessageCrashesStallsOrGrowsTheLogin) {
  const int64_t messages = Knob("JADEGATE_MESSAGES", 3000);
  Fill("prelogin/account", "traveller");
  Fill("prelogin/pwd", "secret");
  Tap("prelogin/loginBtn");
  Await("serverList/startBtn");
  Withstand(messages);
  EXPECT_GT(sent[0], messages / 2);
}

}  // namespace
