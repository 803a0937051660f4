#include "net/socket_updater.h"

#include "engine/scene/scene.h"

using State = Transport::Link::State;

void Socket_Tcp::Updater::SetTcp(Ref<Socket_Tcp> tcp) {
  _tcp = std::move(tcp);
  _tcp->_pump = this;
  Engine::Scene::Keep(GetNode());
}

// A copy of the node has a pump that never was, and any callback may have closed the connection.
bool Socket_Tcp::Updater::IsBound() const { return _tcp && _tcp->_pump.Id() == InstanceId(); }

State Socket_Tcp::Updater::LinkState() const { return _tcp->_link ? _tcp->_link->CurrentState() : State::Lost; }

// The connected action is for a link that a fixed step sees standing. A server that hangs up at once never gets
// that far, and the reconnect that follows brings its own action.
void Socket_Tcp::Updater::FixedUpdate() {
  if (!IsBound() || LinkState() != State::Connected) return;
  _tcp->_stood = true;
  if (const Action connected = std::exchange(_connected, {})) connected();
  if (IsBound()) _tcp->StartToReadMsg();
}

void Socket_Tcp::Updater::Update() {
  if (!IsBound()) return;

  _tcp->CheckConnecting();
  _tcp->CheckAnswers();
  const State state = LinkState();
  // A server's last words often say why it hung up. The loss is told after the last of them, which a flood may leave
  // to later frames.
  if (state == State::Lost && _tcp->_link) {
    _tcp->StartToReadMsg();
    if (IsBound() && _tcp->HasWaitingFrames()) return;
  }
  if (state == State::Unreachable && !std::exchange(_refusalReported, true)) _connectError = true;

  const bool failed = std::exchange(_connectError, false) || state == State::Lost;
  if (!failed || !IsBound()) return;
  if (const Action disconnected = _tcp->_disEvent) disconnected();
}

void Socket_Tcp::Updater::OnApplicationFocus(bool focused) {
  if (focused && IsBound() && _tcp->IsConnected()) _tcp->Write(Transport::heartBeatBytes);
}

void Socket_Tcp::Updater::OnApplicationQuit() {
  if (IsBound()) _tcp->CloseAll();
}

void Socket_Tcp::Updater::OnDestroy() {
  if (IsBound()) _tcp->CloseLink();
}
