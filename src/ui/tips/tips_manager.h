// How everything tells the player something: floating messages, windows that ask, and masks that make them wait.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "ui/tips/tips_node.h"

// Main thread only. Every action may be empty.
class TipsManager {
 public:
  using Action = Engine::Action;

  static TipsManager& GetInstance();

  // Shows the line below the middle of the screen, from where it rises and fades.
  static void FloatMsg(const std::string& text, Engine::Color color);

  // These open a window in the `TipsNode` state of the same name.
  TipsNode::Use Mask(float endTime);
  TipsNode::Use Loading(const std::string& tips, float endTime);
  void Alert(const std::string& notice, Action call = {}, bool maskClose = false);
  void Confirm(const std::string& notice, Action confirm, Action cancel = {});
  void InputWindows(const std::string& notice, const std::string& inputDefault, TipsNode::Answer confirm,
                    TipsNode::Answer cancel = {});

  void ItemShowWindows(const TipsNode::Items& items, const std::string& text, Action afterCall = {},
                       Action cancelCall = {});
  void ItemShowFunctionWin(const TipsNode::Items& items, const std::string& text,
                           std::function<void(const Ref<LogicSer::Item>&)> itemSlotFunc, Action cancelCall = {});

  // A window from the pool, or a new one. When too many are open, the oldest of them.
  Handle<TipsNode> getNode();
  void ReturnNode(Handle<TipsNode> node);
  // After a window opened, closed or showed or hid its backdrop: only the top one of those with a backdrop shades.
  void Reshade();

 private:
  TipsManager() = default;

  Handle<Engine::Node> TakeFloatingMsg();
  float FreePlace(Handle<Engine::Node> message) const;

  std::deque<Handle<TipsNode>> myNode;
  // Those handed out, oldest first; some may have closed since.
  std::deque<Handle<TipsNode>> _open;
  std::deque<Handle<Engine::Node>> floatingMsgList;
  std::vector<Handle<Engine::Node>> _rising;
};

namespace ExtentOfTips {

// Red is for refusals, `Engine::kYellow` for good news.
void Fly(const std::string& line, Engine::Color color = Engine::kRed);
void Alert(const std::string& line, Engine::Action a = {}, bool maskClose = false);
void Confirm(const std::string& line, Engine::Action a, Engine::Action cancle = {});

}  // namespace ExtentOfTips
