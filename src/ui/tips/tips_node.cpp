/*
 * Puts one window through its showings. A state starts with initAllNodeState, which ends the
 * showing before it and brings up the common parts, and then picks the buttons, text and actions
 * it needs. Buttons hold a Use of the showing they were bound in; EndUse raises _useCount, so
 * clicks and masks left from an earlier showing do nothing. CloseTips hands the window back to the
 * manager's pool.
 */
#include "ui/tips/tips_node.h"

#include "engine/core/describe.h"
#include "engine/draw/image.h"
#include "engine/draw/text.h"
#include "engine/layout/layout.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/scroll_view.h"
#include "foundation/buttons.h"
#include "foundation/lookup.h"
#include "ui/tips/tips_manager.h"

using namespace Engine;

namespace {

// Most waits are over before this, and a sign that flashed up for each would only distract.
constexpr float kLoadingDelaySeconds = 0.5f;

void SetAllActive(std::initializer_list<Handle<Node>> parts, bool active) {
  for (const Handle<Node> part : parts) part->SetActive(active);
}

}  // namespace

void TipsNode::Use::EndMask() const {
  if (IsOpen()) _window->EndMask();
}

TipsNode::Use TipsNode::Mask(float endTime) {
  initAllNodeState();
  SetAllActive({msgWin, pageNode, btnGroup}, false);
  ShowBackdrop(false);
  CallAfter("CloseTips", endTime, [this] { CloseTips(); });
  // The Use must be made after initAllNodeState, which raises the count; one made earlier would
  // already be over.
  return Use(this);
}

TipsNode::Use TipsNode::Loading(const std::string& tips, float endTime) {
  const Use use = Mask(endTime);
  Utils::FindType<Text>(loadingNode, "msg")->SetText(tips);
  // If endTime is 0.3, CloseTips comes first and cancels this call, so the sign never shows.
  CallAfter("openLoading", kLoadingDelaySeconds, [this] { openLoading(); });
  return use;
}

void TipsNode::openLoading() {
  loadingNode->SetActive(true);
  ShowBackdrop(true);
}

void TipsNode::Alert(const std::string& notice, Action call, bool maskClose) {
  initAllNodeState();
  OfferOneButton(call, maskClose);
  ShowNotice(notice);
  _givesWay = !call;
  if (_givesWay) _plainNotice = notice;
}

void TipsNode::Confirm(const std::string& notice, Action confirm, Action cancel) {
  initAllNodeState();
  OfferTwoButtons();
  BindClosing(yesBtn, std::move(confirm));
  BindClosing(noBtn, std::move(cancel));
  ShowNotice(notice);
}

void TipsNode::InputWindows(const std::string& notice, const std::string& inputDefault, Answer confirm, Answer cancel) {
  initAllNodeState();
  OfferTwoButtons();
  inputField->GetNode()->SetActive(true);
  inputField->SetHint(inputDefault);
  Bind(yesBtn, [use = Use(this), input = inputField, confirm = std::move(confirm)] {
    if (confirm && !confirm(std::string(input->GetText()))) return;
    // confirm may itself have closed this window or caused it to be reused. The Use is then over,
    // and this leaves the newer showing alone.
    use.EndMask();
    if (confirm && input) input->SetText("");
  });
  BindClosing(noBtn, [input = inputField, cancel = std::move(cancel)] {
    if (cancel) cancel(std::string(input->GetText()));
  });
  ShowNotice(notice);
}

// The node goes inactive before Reshade, which passes over inactive windows when it looks for the
// top backdrop.
void TipsNode::CloseTips() {
  EndUse();
  GetNode()->SetActive(false);
  KeepFewRows();
  if (!manager) return;
  manager->ReturnNode(this);
  manager->Reshade();
}

void TipsNode::InitAll() {
  const Handle<Node> window = GetNode();
  btnGroup = window->At("btnGroup");
  yesBtn = btnGroup->At("yesBtn");
  noBtn = btnGroup->At("noBtn");
  confirmBtn = btnGroup->At("confirmBtn");
  pageNode = window->At("page");
  msgWin = window->At("msgWin");
  msgLine = msgWin->At("port/Content/msg")->GetComponent<Text>();
  inputField = Utils::FindType<InputField>(window, "input");
  itemWin = window->At("itemList");
  itemLayOut = itemWin->At("view/con");
  loadingNode = window->At("loading");
  bgMask = window->At("bg");
  bgShade = bgMask->GetComponent<Image>();
  window->SetActive(false);
}

void TipsNode::initAllNodeState() {
  InitAll();
  EndUse();
  GetNode()->SetAsLastSibling();
  SetAllActive({itemWin, loadingNode}, false);
  if (inputField) inputField->GetNode()->SetActive(false);
  Utils::ButtonUnset(bgMask);
  // InitAll has switched the window off, so it is among the parts turned on here.
  SetAllActive({msgWin, pageNode, btnGroup, GetNode()}, true);
  ShowBackdrop(true);
}

void TipsNode::EndUse() {
  ++_useCount;
  _givesWay = false;
  _plainNotice.reset();
  CancelCalls("openLoading");
  CancelCalls("CloseTips");
}

void TipsNode::KeepFewRows() {
  if (!itemLayOut) return;
  const std::vector<Handle<Node>> rows = itemLayOut->Children();
  // Of 26 rows, those at 20 to 25 are destroyed. The vector is a separate list, so the indices
  // hold while the children go.
  for (size_t row = kRowsKept; row < rows.size(); ++row) rows[row]->DestroyNow();
}

void TipsNode::ShowBackdrop(bool shown) {
  bgMask->SetActive(shown);
  if (manager) manager->Reshade();
}

void TipsNode::SetShading(bool shading) { bgShade->SetTint(shading ? kWhite : kClear); }

void TipsNode::Bind(Handle<Node> button, Action action) {
  Utils::ButtonEvent(button, [use = Use(this), action = std::move(action)] {
    if (use.IsOpen()) action();
  });
}

void TipsNode::BindClosing(Handle<Node> button, Action action) {
  Bind(button, [this, action = std::move(action)] {
    // Closed first, so that the action may open a window of its own and even get this one from the
    // pool.
    CloseTips();
    if (action) action();
  });
}

void TipsNode::OfferOneButton(const Action& call, bool maskClose) {
  SetAllActive({yesBtn, noBtn}, false);
  confirmBtn->SetActive(true);
  BindClosing(confirmBtn, call);
  // Both clicks belong to one showing, so the first ends it and call runs once at most.
  if (maskClose) BindClosing(bgMask, call);
}

void TipsNode::OfferTwoButtons() {
  SetAllActive({yesBtn, noBtn}, true);
  confirmBtn->SetActive(false);
}

void TipsNode::ShowNotice(const std::string& notice) {
  msgLine->SetText(notice);
  // The layout is brought up to date first, since the page takes its length from the content
  // measured after it.
  Layout::Now(GetNode());
  Layout::SetLength(*pageNode, 1, Layout::ContentLength(*GetNode(), 1));
  for (const Handle<ScrollView> view : GetNode()->GetComponentsInChildren<ScrollView>()) view->SetVerticalPosition(1);
}

DESCRIBE(TipsNode) {}
