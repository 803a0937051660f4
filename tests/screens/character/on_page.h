// The fixture of the page tests: the sample content on a canvas, a role, and a logic server that the test plays.
#pragma once

#include "content/tables/config_manager.h"
#include "engine/scene/frame.h"
#include "net/logic_service.h"
#include "net/server_data.h"
#include "peer/peer.h"
#include "ui/on_canvas.h"
#include "wire/messages/logic.h"

class OnPage : public OnCanvas {
 protected:
  OnPage() {
    PlanTable::ConfigManager::GetInstance().Init();
    role->uUID = 7001;
    role->level = 1;
    ServerData::SetRoleData(role);
    logic = Engine::Node::Create("services")->AddComponent<LogicService>();
    logic->StartNet(peer.Host(), peer.Port(), "token", [] {});
    peer.Accept();
    StepUntil([this] { return logic->net->IsConnected(); });
  }
  // The connection's threads end before the process does.
  ~OnPage() override { Engine::Shutdown(); }

  // One of the shipped page templates, on the canvas, once it is laid out.
  Handle<Engine::Node> Open(const std::string& prefab) {
    const Handle<Engine::Node> page = Spawn(R"(<node use=")" + prefab + R"("/>)", canvas);
    StepFrames();
    return page;
  }

  // In the sample tables drugs have ids from 101, books from 301 and equipment from 1001.
  static Ref<LogicSer::Item> NewItem(int64_t uid, int32_t itemId, LogicSer::EquipType kind, int64_t count = 1) {
    auto item = MakeRef<LogicSer::Item>();
    item->itemUUID = uid;
    item->itemId = itemId;
    item->itemType = kind;
    item->count = count;
    item->startAxis = MakeRef<LogicSer::Position>();
    item->sizeRect = MakeRef<LogicSer::Position>();
    return item;
  }

  template <class T>
  Ref<T> Expect(LogicSer::MsgId id) {
    return peer.Expect<T>(id);
  }
  void Answer(LogicSer::MsgId id, const Serializer::ISerializable& reply) {
    peer.Send(id, reply);
    peer.Settle(*logic->net);
  }

  Ref<LogicSer::AccountInfo> role = MakeRef<LogicSer::AccountInfo>();
  Peer peer;
  Handle<LogicService> logic;
};
