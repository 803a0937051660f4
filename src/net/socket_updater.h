// The pump of a connection: brings what happened on the link's thread into the game's frames.
#pragma once

#include "engine/scene/component.h"
#include "net/socket_tcp.h"

// One for each attempt to connect. It keeps its connection alive.
class Socket_Tcp::Updater final : public Engine::Component {
 public:
  void SetTcp(Ref<Socket_Tcp> tcp);
  void SetOnConnected(Action connected) { _connected = std::move(connected); }
  void ConnectedFailed() { _connectError = true; }

 private:
  void FixedUpdate() override;
  void Update() override;
  void OnApplicationFocus(bool focused) override;
  void OnApplicationQuit() override;
  void OnDestroy() override;

  bool IsBound() const;
  Transport::Link::State LinkState() const;

  Ref<Socket_Tcp> _tcp;
  Action _connected;
  bool _connectError = false;
  bool _refusalReported = false;
};
