// The character's storage page open and full: a frame that lays out and draws all of it afresh, against a frame in
// which nothing changed, and the time the page takes to open.
#include "content/tables/config_manager.h"
#include "engine/assets/resources.h"
#include "engine/assets/template.h"
#include "engine/draw/canvas.h"
#include "engine/draw/renderer.h"
#include "engine/scene/frame.h"
#include "foundation/children.h"
#include "net/server_data.h"
#include "ratio.h"
#include "wire/messages/logic.h"

namespace {

using namespace Engine;
using namespace LogicSer;

constexpr int kItems = 320;
// Weapons, armour, helmets, rings and horses of the sample tables.
constexpr int32_t kEquipment[] = {1001, 1002, 1011, 1041, 1101, 1103, 1201, 1401, 1601, 2101};

Ref<Item> Equipment(int64_t uid) {
  auto item = MakeRef<Item>();
  item->itemUUID = uid;
  item->itemId = kEquipment[uid % std::size(kEquipment)];
  item->itemType = EquipType::ItemTypeWeapon;
  item->count = 1;
  item->starRank = static_cast<int32_t>(uid % 4);
  return item;
}

Handle<Node> Build(std::string xml, Handle<Node> parent = nullptr) {
  return Template({Resources(), "bench.xml", std::move(xml)}).Instantiate(parent);
}

// More equipment in the bag and in storage than either grid has cells.
class Stage {
 public:
  Stage() : _canvas({kScreenWidth, kScreenHeight}), _renderer(_canvas) {
    PlanTable::ConfigManager::GetInstance().Init();
    auto role = MakeRef<AccountInfo>();
    role->uUID = 1;
    role->level = 1;
    role->package = MakeRef<RolePackage>();
    ServerData::Items storage;
    for (int uid = 1; uid <= kItems; ++uid) {
      role->package->items.push_back(Equipment(uid));
      storage.push_back(Equipment(kItems + uid));
    }
    ServerData::SetRoleData(role);
    ServerData::GetStorage() = storage;
    _root = Build(R"(<node name="Canvas" anchor="fill" inset="0"/>)");
  }

  // Made anew, so that its cells are made too.
  void MakePage() {
    if (_page) _page->DestroyNow();
    _page = Build(R"(<node use="prefab/role/storage" active="false"/>)", _root);
  }
  void Show(bool shown) {
    _page->SetActive(shown);
    RunFrame();
  }
  void Draw() {
    TakeRedrawRequest();
    _renderer.Draw();
  }
  void DrawIfAsked() {
    if (TakeRedrawRequest()) _renderer.Draw();
  }
  void MarkEverything() {
    Utils::FindAllChild(_root, [](Handle<Node> node) {
      node->MarkLayoutDirty();
      return true;
    });
  }
  // Shown and drawn once, so that every picture it needs is made.
  void Open() {
    if (!_page) MakePage();
    Show(true);
    Draw();
  }

 private:
  Canvas _canvas;
  Renderer _renderer;
  Handle<Node> _root;
  Handle<Node> _page;
};

Stage& TheStage() {
  static Stage& stage = *new Stage;
  return stage;
}

void FreshFrame(benchmark::State& state) {
  Stage& stage = TheStage();
  stage.Open();
  for (auto _ : state) {
    stage.MarkEverything();
    RunFrame();
    stage.Draw();
  }
}

void StillFrame(benchmark::State& state) {
  Stage& stage = TheStage();
  stage.Open();
  for (auto _ : state) {
    RunFrame();
    stage.DrawIfAsked();
  }
}

// The first opening makes the cells of both grids.
void OpenNewPage(benchmark::State& state) {
  Stage& stage = TheStage();
  for (auto _ : state) {
    state.PauseTiming();
    stage.MakePage();
    state.ResumeTiming();
    stage.Show(true);
  }
}

void OpenPageAgain(benchmark::State& state) {
  Stage& stage = TheStage();
  stage.Open();
  for (auto _ : state) {
    state.PauseTiming();
    stage.Show(false);
    state.ResumeTiming();
    stage.Show(true);
  }
}

BENCHMARK(FreshFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(StillFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(OpenNewPage)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenPageAgain)->Unit(benchmark::kMillisecond);
RATIO(still_frame, FreshFrame, StillFrame, 20);

}  // namespace
