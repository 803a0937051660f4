/*
 * Builds the town fixture in the order its parts depend on: services, connection, then role.
 * Open() makes sure the tables are there before it instantiates a screen, and Answer() lets a test
 * play the server's side.
 */
#include "screens/town/on_town.h"

#include "content/resources_loader.h"
#include "content/tables/config_manager.h"
#include "engine/assets/template.h"
#include "engine/draw/text.h"
#include "engine/scene/frame.h"
#include "net/logic_service.h"
#include "net/server_data.h"
#include "wire/messages/logic.h"

using namespace Engine;

OnTown::OnTown() {
  services = Node::Create("services");
  logic = services->AddComponent<LogicService>();
  logic->StartNet(server.Host(), server.Port(), "token", nullptr);
  server.Accept();
  StepUntil([this] { return logic->net->IsConnected(); });

  role = MakeRef<LogicSer::AccountInfo>();
  role->uUID = 7;
  role->name = "李青";
  role->level = 30;
  ServerData::SetRoleData(role);
}

OnTown::~OnTown() {
  // Every request a test provokes must be taken with Expect, or the test fails here.
  EXPECT_TRUE(server.HeardNothing());
  Shutdown();
}

Handle<Node> OnTown::Open(const std::string& path) {
  PlanTable::ConfigManager::GetInstance().Init();
  const Handle<Node> screen = ResourcesLoader::Load<Template>(path, true)->Instantiate(canvas);
  screen->SetActive(true);
  StepFrames();
  return screen;
}

void OnTown::Answer(MessageId id, const Serializer::ISerializable& record) {
  server.Send(id, record);
  server.Settle(*logic->net);
}

std::string OnTown::WindowLine() const {
  const auto windows = Shown("tipPage");
  // With no window open the line is empty, whereas TapYes needs one, since it takes the last
  // element unchecked.
  if (windows.empty()) return "";
  return windows.back()->At("msgWin/port/Content/msg")->GetComponent<Text>()->GetText();
}

void OnTown::TapYes() { Tap(Shown("tipPage").back()->At("btnGroup/yesBtn")); }
