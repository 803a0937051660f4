// The root of the main scene's interface: it knows the screens, opens and closes them, and leads into the game.
#pragma once

#include <deque>
#include <functional>
#include <queue>
#include <set>
#include <typeindex>
#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/node.h"

namespace Engine {
class Toggle;
}
namespace PlanTable {
struct SystemUnlock;
}

class UIManager final : public Engine::Component {
 public:
  using Action = Engine::Action;
  // Whether a system may be used. When it may not, the player is told why.
  using Gate = std::function<bool()>;

  enum class UIType : int32_t {
    GamePlay,
    Login,
    BattlePage,
    RolePackage,
    RolePage,
    GameShop,
    ChatPage,
    ChatPageBattle,
    MapPage,
    OptionPage,
    Rank,
    TopUI,
  };

  // Rows of the table `SystemUnlock`.
  enum class SystemType : int32_t {
    Instance = 2,
    EquipCollection,
    Achievement,
    Task,
    GoldPick,
    DiamondPick,
    EquipStrength,
    Chat,
    TakePart,
    OnekeyCombine,
    Guild,
  };

  // The event raised at the end of every start-up sequence, when the role, its mail and its storage stand. Screens
  // outlast a log-out, and this is their cue to drop what they kept of the last role.
  static constexpr const char* kGameEntered = "GameEntered";
  // Raised by every answer about the role's instances, however it was asked for.
  static constexpr const char* kInstanceRefresh = "副本刷新";

  static Handle<UIManager> GetInstance();

  // ---- The screens, by kind or by the type of their component. `fade` hides one at once; one that has not been
  // registered comes back empty.

  static void SetUI(Handle<Engine::Node> screen, UIType type, bool fade);
  template <class T>
  static void SetUI(Handle<Engine::Node> screen, bool fade) {
    Register(UITypeDic(typeid(T)), screen, fade);
  }
  static Handle<Engine::Node> GetUI(UIType type);
  template <class T>
  static Handle<T> GetUI(UIType type) {
    return ComponentOf<T>(GetUI(type));
  }
  template <class T>
  static Handle<T> GetUI() {
    return ComponentOf<T>(GetUI<T>(true));
  }
  template <class T>
  static Handle<Engine::Node> GetUI(bool /*asNode*/) {
    return RegisteredByType(typeid(T));
  }

  // Does nothing to a screen that shows, even while it slides out.
  static void OpenPanel(UIType type);
  static void ClosePanel(UIType type);

  // ---- Level gates

  static Ref<PlanTable::SystemUnlock> GetSystemUnlockCnf(SystemType tp);
  // While the role's level is too low the node wears a lock, and with `lockDisable` it is hidden. A system without a
  // row is open, and so is every system while there is no role.
  static Gate CheckUnlockSystem(Handle<Engine::Node> node, SystemType tp, bool lockDisable);

  // ---- Timers, by game time. Their actions run after the frame's updates, as do those put into the list.

  static void NewTask(int64_t waitMills, Action call);
  static void NewRoundTask(int32_t gap, std::function<void(int64_t key)> call);
  // The task runs once more.
  static void DelRoundTask(int64_t key);
  static std::queue<Action>& listOfTask();

  // ---- Adverts

  // Shows a full-screen video advert behind a loading window that closes itself after 5 s. `complete` gets the
  // milliseconds watched, also when the player closed the video early; `error` gets the kit's message.
  void GetAd(std::function<void(int32_t)> complete, std::function<void(const std::string&)> error);

  // ---- The way into the game

  // Logs in on the standing logic connection, then opens character creation or starts the sequence.
  void EnterGame();
  void StartLoadingPage();
  // Fetches the role's data and, the first time, makes the main screens, one a frame.
  Engine::Routine loadAllPage();
  void PlusPlusLoadingCnt() { ++loadingCnt; }
  void CompleteOneLoading();

  // The pool of click effects, and the handler that shows one wherever a click reaches the manager.
  void LoadClickEffect();

  Handle<Engine::Node> loadingPage;
  std::vector<Handle<Engine::Node>> MainPageUI, WorldBattleUI;

 private:
  static Handle<Engine::Node>& UITypeDic(std::type_index type);
  static Handle<Engine::Node> RegisteredByType(std::type_index type);
  static void Register(Handle<Engine::Node>& entry, Handle<Engine::Node> screen, bool fade);
  template <class T>
  static Handle<T> ComponentOf(Handle<Engine::Node> screen) {
    return screen ? screen->GetComponent<T>() : nullptr;
  }

  void Awake() override;
  void LateUpdate() override;

  // What the loading page waits for. Each counts once, however often it is asked for or answered.
  enum class LoadingStep { Storage, Collection, Mail, Screens };
  void AwaitStep(LoadingStep step);
  void CompleteStep(LoadingStep step);

  void ShowLoadingPage();
  // Asks for the role's data that has not come yet.
  void RequestRoleData();
  void ResetScreens(bool sameRole);
  void FinishLoading();
  void ResumeLoading();

  Handle<Engine::Node> TakeClickEffect();
  Handle<Engine::Node> MakeClickEffect();

  Handle<Engine::Node> uiGroup, btnGroup;
  Handle<Engine::Node> _clickPrefab;
  std::deque<Handle<Engine::Node>> _clickEffects;
  Handle<Engine::Toggle> battleToggleBtn;
  int32_t loadingCnt = 0;
  int32_t completeCnt = 0;
  Action completLoading;
  std::set<LoadingStep> _awaited;
  bool lastLoad = false;
  // The role that last entered the game, whose untaken red packets wait for its return.
  int64_t _lastRole = 0;
  int64_t openPageSec = 0;
};
