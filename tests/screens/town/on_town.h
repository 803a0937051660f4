// The fixture of the town screens' tests: the sample content on a canvas, a role, and a logic server that the test
// plays itself.
#pragma once

#include "engine/core/ref.h"
#include "peer/peer.h"
#include "ui/on_canvas.h"
#include "wire/messages/logic_fwd.h"

class LogicService;

class OnTown : public OnCanvas {
 protected:
  OnTown();
  ~OnTown() override;

  // Instantiates the shipped template on the canvas, active, once the tables that the test has not loaded itself are.
  Handle<Engine::Node> Open(const std::string& path);
  // Sends the record and waits until the client has handled it.
  void Answer(MessageId id, const Serializer::ISerializable& record);
  // The line of the frontmost tips window, and its buttons.
  std::string WindowLine() const;
  void TapYes();

  Handle<Engine::Node> services;
  Handle<LogicService> logic;
  Ref<LogicSer::AccountInfo> role;
  Peer server;
};
