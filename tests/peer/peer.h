// The server's end of a real loopback connection, played step by step by the test itself.
#pragma once

#include <functional>
#include <string>

#include "net/socket_tcp.h"
#include "support/stage.h"

// Listens on a free port, with the cipher of the data folder that is set. Every wait is a `StepUntil`.
class Peer {
 public:
  explicit Peer(std::string host = "127.0.0.1");
  Peer(const Peer&) = delete;
  ~Peer();

  const std::string& Host() const { return _host; }
  int32_t Port() const { return _port; }
  // While it does not listen, connections are refused.
  void Listen(bool listen);
  // Until it listens again, a connect is neither taken nor refused but waits, as for a host that never answers.
  void Hang();
  // Waits for the next client, who replaces the last.
  void Accept();
  void HangUp();
  // Takes the next client, sends `lastWords` and hangs up, all before the client runs a frame with its link
  // standing, as a server that is full or in maintenance does. The client must be connecting already.
  void HangUpOnArrival(const Socket_Tcp& client, std::span<const uint8_t> lastWords = {});
  void AwaitHangUp();

  // Waits for the client's next frame.
  Transport::ReceiveData Next();
  // The same, but throws unless the frame has this id.
  template <class T>
  Ref<T> Expect(MessageId id) {
    Ref<T> record;
    Serializer::Proto::Unmarshal(NextBody(id), record);
    return record;
  }
  // Whether every frame sent so far has been taken.
  bool HeardNothing();

  std::vector<uint8_t> FrameOf(int32_t id, std::span<const uint8_t> body) const;
  void SendBytes(std::span<const uint8_t> bytes);
  void Send(MessageId id, const Serializer::ISerializable& record);
  // Sends the common error message about a request.
  void Refuse(MessageId id, int32_t level, const std::string& info);
  // Waits until `client` has handled everything sent so far.
  void Settle(Socket_Tcp& client);

 private:
  std::vector<uint8_t> NextBody(MessageId id);
  // False while nobody of this process is waiting.
  bool TakeClient();
  // False once the client has closed.
  bool Read();

  std::string _host;
  int32_t _port = 0;
  int _listener = -1;
  int _client = -1;
  // The connects of its own that fill the queue of a listener that hangs.
  std::vector<int> _queued;
  Transport::Cipher _cipher = Transport::Cipher::FromSettings();
  Transport::FrameReader _reader{_cipher};
  std::vector<Transport::ReceiveData> _frames;
};
