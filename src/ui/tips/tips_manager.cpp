#include "ui/tips/tips_manager.h"

#include <algorithm>
#include <cmath>

#include "content/resources_loader.h"
#include "engine/draw/opacity_group.h"
#include "engine/draw/text.h"
#include "engine/layout/layout.h"
#include "engine/tween/tweens.h"
#include "foundation/lookup.h"

using namespace Engine;

namespace {

constexpr int kFloatSpacing = 20;
// Between two messages shown together.
constexpr float kFloatGap = 6;
constexpr int kLowestFloat = kScreenHeight / 3;
constexpr int kFloatEnd = 2 * kScreenHeight / 5;
constexpr float kFloatRestSeconds = 1;
constexpr float kFloatRiseSeconds = 1.5f;
// A server that sends alert after alert would otherwise pile up windows without end; nobody reads past a few. Only
// windows that nothing waits on give way, since the answer to a question may be the only way on. The questions
// that a server can bring are bounded where they are asked.
constexpr size_t kMostOpenWindows = 16;

// What was pooled in an earlier scene has gone with it.
template <class T>
Handle<T> TakeLiving(std::deque<Handle<T>>& pool) {
  while (!pool.empty()) {
    const Handle<T> first = pool.front();
    pool.pop_front();
    if (first) return first;
  }
  return nullptr;
}

Handle<Node> PutOnCanvas(const std::string& prefab) {
  return ResourcesLoader::LoadPrefab(prefab)->Instantiate(Utils::GetCanvas());
}

}  // namespace

TipsManager& TipsManager::GetInstance() {
  static TipsManager& instance = *new TipsManager;
  return instance;
}

void TipsManager::FloatMsg(const std::string& text, Color color) {
  TipsManager& tips = GetInstance();
  const Handle<Node> message = tips.TakeFloatingMsg();
  const Handle<Text> label = message->GetComponentInChildren<Text>();
  label->SetColor(color);
  label->SetText(text);

  std::erase_if(tips._rising, [](Handle<Node> rising) { return !rising; });
  const float start = tips.FreePlace(message);
  tips._rising.push_back(message);
  message->SetLocalPosition({0, start, 0});

  const auto opacity = Utils::TryFindComponent<OpacityGroup>(message);
  opacity->SetAlpha(1);
  Tweens::ToProperty(opacity, &OpacityGroup::Alpha, &OpacityGroup::SetAlpha, 0.01f, kFloatRiseSeconds)
      ->SetDelay(kFloatRestSeconds);
  const auto putAway = [&tips, message] {
    message->SetActive(false);
    std::erase(tips._rising, message);
    tips.floatingMsgList.push_back(message);
  };
  // Each rises as far as a lone one, so that those shown together stay apart to the end.
  Tweens::LocalMoveAxis(message, Tweens::Axis::Y, start + kFloatSpacing + kFloatEnd, kFloatRiseSeconds)
      ->SetDelay(kFloatRestSeconds)
      ->SetEase(Ease::OutExpo)
      ->OnComplete(putAway);
}

// The highest place from just below the middle, a step at a time, where the message covers none of those still on
// the screen; the lowest place when there is none.
float TipsManager::FreePlace(Handle<Node> message) const {
  Layout::Now(message);
  const float height = message->Size().y;
  const auto clear = [&](float y) {
    return std::ranges::all_of(_rising, [&](Handle<Node> other) {
      return std::abs(other->LocalPosition().y - y) >= (other->Size().y + height) / 2 + kFloatGap;
    });
  };
  float y = -kFloatSpacing;
  while (!clear(y) && y - kFloatSpacing >= -kLowestFloat) y -= kFloatSpacing;
  return clear(y) ? y : -kLowestFloat;
}

Handle<Node> TipsManager::TakeFloatingMsg() {
  const Handle<Node> pooled = TakeLiving(floatingMsgList);
  if (!pooled) return PutOnCanvas("tips/floatMsg");
  pooled->SetAsLastSibling();
  pooled->SetActive(true);
  return pooled;
}

TipsNode::Use TipsManager::Mask(float endTime) { return getNode()->Mask(endTime); }

TipsNode::Use TipsManager::Loading(const std::string& tips, float endTime) { return getNode()->Loading(tips, endTime); }

void TipsManager::Alert(const std::string& notice, Action call, bool maskClose) {
  // The same news twice is one window, brought to the front.
  const auto same =
      std::ranges::find_if(_open, [&](Handle<TipsNode> window) { return window && window->PlainNotice() == notice; });
  if (!call && same != _open.end()) {
    const Handle<TipsNode> window = *same;
    _open.erase(same);
    _open.push_back(window);
    window->GetNode()->SetAsLastSibling();
    return Reshade();
  }
  getNode()->Alert(notice, std::move(call), maskClose);
}

void TipsManager::Confirm(const std::string& notice, Action confirm, Action cancel) {
  getNode()->Confirm(notice, std::move(confirm), std::move(cancel));
}

void TipsManager::InputWindows(const std::string& notice, const std::string& inputDefault, TipsNode::Answer confirm,
                               TipsNode::Answer cancel) {
  getNode()->InputWindows(notice, inputDefault, std::move(confirm), std::move(cancel));
}

void TipsManager::ItemShowWindows(const TipsNode::Items& items, const std::string& text, Action afterCall,
                                  Action cancelCall) {
  getNode()->ItemShowWindows(items, text, std::move(afterCall), std::move(cancelCall));
}

void TipsManager::ItemShowFunctionWin(const TipsNode::Items& items, const std::string& text,
                                      std::function<void(const Ref<LogicSer::Item>&)> itemSlotFunc, Action cancelCall) {
  getNode()->ItemShowFunctionWin(items, text, std::move(itemSlotFunc), std::move(cancelCall));
}

Handle<TipsNode> TipsManager::getNode() {
  std::erase_if(_open, [this](Handle<TipsNode> window) {
    return !window || !window->GetNode()->IsActive() || std::ranges::find(myNode, window) != myNode.end();
  });
  // The oldest of those that nothing waits on lies under the others and gives way.
  const auto oldest = std::ranges::find_if(_open, [](Handle<TipsNode> window) { return window->GivesWay(); });
  // It leaves the list at once: taken from the pool again below, it would otherwise stand in it twice, and the
  // next window would close it again, the newest in place of the oldest.
  if (_open.size() >= kMostOpenWindows && oldest != _open.end()) {
    (*oldest)->CloseTips();
    _open.erase(oldest);
  }
  Handle<TipsNode> window = TakeLiving(myNode);
  if (!window) {
    window = PutOnCanvas("tips/tipPage")->AddComponent<TipsNode>();
    window->SetManager(*this);
  }
  _open.push_back(window);
  return window;
}

void TipsManager::ReturnNode(Handle<TipsNode> node) {
  if (std::ranges::find(myNode, node) == myNode.end()) myNode.push_back(node);
}

// Every backdrop would darken all that lies below it, and a pile of windows would black out the screen behind.
void TipsManager::Reshade() {
  const auto shades = [](Handle<TipsNode> window) { return window && window->ShowsBackdrop(); };
  const auto top = std::find_if(_open.rbegin(), _open.rend(), shades);
  for (auto window = _open.rbegin(); window != _open.rend(); ++window) {
    if (*window) (*window)->SetShading(window == top);
  }
}

namespace ExtentOfTips {

void Fly(const std::string& line, Color color) { TipsManager::FloatMsg(line, color); }

void Alert(const std::string& line, Action a, bool maskClose) {
  TipsManager::GetInstance().Alert(line, std::move(a), maskClose);
}

void Confirm(const std::string& line, Action a, Action cancle) {
  TipsManager::GetInstance().Confirm(line, std::move(a), std::move(cancle));
}

}  // namespace ExtentOfTips
