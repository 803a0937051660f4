/*
 * Plays a client against the local server over real loopback sockets and checks what it grants and
 * refuses. A test gets a token from the login port, spends it on the logic port and then sends
 * requests as a role. Client and server take turns on one thread: waiting for an answer is what
 * polls the server. Refusals come back as exceptions carrying the server's text, so tests match on
 * that text.
 */
#include "server/local_server.h"

#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <poll.h>
#include <unistd.h>

#include "content/tables/config_manager.h"
#include "engine/assets/resources.h"
#include "net/frame.h"
#include "support/folders.h"
#include "wire/messages/common.h"
#include "wire/messages/login.h"

using namespace LogicSer;
using testing::StrEq;
using testing::ThrowsMessage;

namespace {

// A client with nothing of the game in it, so that it can ask what the screens never would.
class BareClient {
 public:
  BareClient(Local::Server& server, int port) : _server(server) {
    const sockaddr_in address{AF_INET, htons(port), {htonl(INADDR_LOOPBACK)}};
    EXPECT_EQ(connect(_socket, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  }
  ~BareClient() { close(_socket); }

  // Throws the text of a refusal.
  template <class Reply>
  Ref<Reply> Ask(auto id, const Serializer::ISerializable& request) {
    const auto frame = Transport::BuildFrame(static_cast<int>(id), Serializer::Proto::Marshal(request), _cipher);
    EXPECT_GT(write(_socket, frame->data(), frame->size()), 0);
    // Frames with other ids are dropped while waiting. An answer with id 100 is decoded as an
    // ErrorCode, and its info becomes the exception's text.
    for (;;) {
      const Transport::ReceiveData answer = Next();
      if (answer.MsgId == static_cast<int>(id)) return Decode<Reply>(answer);
      if (answer.MsgId == 100) throw std::runtime_error(Decode<CommonProtocol::ErrorCode>(answer)->info);
    }
  }

 private:
  template <class T>
  static Ref<T> Decode(const Transport::ReceiveData& frame) {
    Ref<T> message;
    Serializer::Proto::Unmarshal(*frame.data, message);
    return message;
  }

  Transport::ReceiveData Next() {
    // One read may complete no frame, one or several. The loop goes on until at least one is
    // whole, and those left over stay in _frames for the next call, in the order they came.
    while (_frames.empty()) {
      // The server gets its turn before each wait, and the wait lasts at most a millisecond, so
      // that a request needing several rounds of polling still gets them.
      _server.network.Poll();
      pollfd readable{_socket, POLLIN};
      if (poll(&readable, 1, 1) <= 0) continue;
      std::array<uint8_t, 4096> bytes{};
      const ssize_t size = read(_socket, bytes.data(), bytes.size());
      if (size <= 0) throw std::runtime_error("closed");
      _reader.ReadBuffer(std::span(bytes).first(size), _frames);
    }
    Transport::ReceiveData frame = _frames.front();
    _frames.erase(_frames.begin());
    return frame;
  }

  Local::Server& _server;
  int _socket = socket(AF_INET, SOCK_STREAM, 0);
  // Declared ahead of _reader, which is initialized from it.
  Transport::Cipher _cipher = Transport::Cipher::FromSettings();
  Transport::FrameReader _reader{_cipher};
  std::vector<Transport::ReceiveData> _frames;
};

struct WithSampleData {
  WithSampleData() {
    Engine::SetDataFolder(SampleDataFolder());
    PlanTable::ConfigManager::GetInstance().Init();
  }
};

// WithSampleData is a base, so the data folder and the tables are ready before the server member
// is constructed.
struct LocalServer : WithSampleData, testing::Test {
  // Logs in on a connection of its own, which closes on return, and picks the last server of the
  // list. The token it brings back is meant for the logic port.
  ReqLogin FetchToken(const char* password) {
    BareClient login(server, server.login.Port());
    LoginSer::ReqLoginToSer request;
    request.account = "me";
    request.pwd = password;
    const auto list = login.Ask<LoginSer::ResLoginToSer>(LoginSer::MsgId::LoginToSer, request);
    LoginSer::ReqChooseGameSer choice;
    choice.chooseUid = list->serverList.back()->uid;
    ReqLogin ticket;
    ticket.token = login.Ask<LoginSer::ResChooseGameSer>(LoginSer::MsgId::ChooseGameSer, choice)->token;
    return ticket;
  }

  Local::Role& Enter() {
    logic.Ask<ResLogin>(MsgId::Login, FetchToken("secret"));
    ReqCreateNewRole request;
    request.name = "少侠";
    logic.Ask<ResCreateNewRole>(MsgId::CreateNewRole, request);
    return *server.FindRole("少侠");
  }

  // Must stand before logic, which connects to its port while being initialized. Members go in
  // reverse order, so the client closes first.
  Local::Server server;
  BareClient logic{server, server.logic.Port()};
};

// Wants a runtime_error with exactly this text, so a "closed" from a dropped connection does not
// pass for a refusal. It serves calls made straight on a role as well as requests over the socket.
auto IsRefusedWith(const char* text) { return ThrowsMessage<std::runtime_error>(StrEq(text)); }

TEST_F(LocalServer, ChecksPasswordsAndTakesATokenOnce) {
  EXPECT_THAT([&] { logic.Ask<ResMailList>(MsgId::MailList, ReqMailList()); }, IsRefusedWith("请先进入游戏"));
  const ReqLogin ticket = FetchToken("secret");
  EXPECT_THAT([&] { FetchToken("guess"); }, IsRefusedWith("账号或密码错误"));
  EXPECT_TRUE(logic.Ask<ResLogin>(MsgId::Login, ticket)->isNewHuman);
  EXPECT_THAT([&] { logic.Ask<ResLogin>(MsgId::Login, ticket); }, IsRefusedWith("登录已失效，请重新登录"));
}

TEST_F(LocalServer, AnItemMovesOnlyOntoFreeCells) {
  const auto sword = Enter().info->package->items.front();
  ASSERT_EQ(sword->sizeRect->y, 3);
  // The order matters. The sword is three cells high, so at y 7 it takes rows 7 to 9 and is
  // allowed, while y 8 would need row 10 and is refused. The last move, to y 6, overlaps rows 7
  // and 8 that the sword itself holds after the move before. INT32_MAX tries an x to which no
  // width can be added without overflow.
  const std::tuple<int, int, int, bool> moves[] = {
      {0, 1, 0, false}, {0, 0, 8, false}, {0, INT32_MAX, 0, false}, {3, 0, 0, false}, {0, 7, 7, true}, {0, 7, 6, true},
  };
  for (const auto& [page, x, y, allowed] : moves) {
    ReqMoveItem request;
    request.itemUid = sword->itemUUID;
    request.packIndex = page;
    request.startAxis = MakeRef<Position>();
    request.startAxis->x = x;
    request.startAxis->y = y;
    EXPECT_EQ(logic.Ask<ResMoveItem>(MsgId::MoveItem, request)->canSet, allowed) << page << " " << x << " " << y;
  }
}

TEST_F(LocalServer, AnExchangeThatFailsHalfwayChangesNothing) {
  Local::Role& role = Enter();
  const auto before = Serializer::Proto::Marshal(role.info);
  std::vector<Local::ItemRef> armoury(60);
  std::ranges::generate(armoury, [] { return Local::NewItem(1101); });
  EXPECT_THAT([&] { role.Exchange({Local::NewItem(101, 5)}, armoury); }, IsRefusedWith("背包空间不足"));
  EXPECT_THAT(
      [&] {
        // The coins asked for are 1 << 30, or 1073741824, and they come second, after an item that
        // could already have been taken. Comparing the marshalled role below would show such a
        // half-done exchange.
        role.Exchange({Local::NewItem(101, 5), Local::NewItem(Local::kCoins, 1 << 30)}, {});
      },
      IsRefusedWith("金币不足"));
  EXPECT_EQ(Serializer::Proto::Marshal(role.info), before);
}

}  // namespace
