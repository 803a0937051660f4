/*
 * Lists the role's mails, opens one, takes attachments and deletes mails that are done with. The
 * mails live in ServerData; rows and the open page read them from there, and server replies change
 * their flags and then announce it through MailsChanged, on which the screens redraw.
 * RefreshButton sorts the box into the two lists that the delete and take-all buttons act on, so
 * it has to follow a change to the box. MailPage gets only an id and looks its mail up at each
 * refresh, which lets it notice that the mail has gone.
 */
#include "screens/town/mail_box_page.h"

#include <algorithm>
#include <cmath>

#include "content/resources_loader.h"
#include "engine/core/clock.h"
#include "engine/core/describe.h"
#include "engine/draw/image.h"
#include "engine/draw/text.h"
#include "engine/widgets/button.h"
#include "foundation/buttons.h"
#include "foundation/children.h"
#include "foundation/durations.h"
#include "foundation/lookup.h"
#include "net/logic_service.h"
#include "net/server_data.h"
#include "ui/items/item_show.h"
#include "ui/items/item_slot.h"
#include "ui/markers.h"
#include "ui/tips/tips_manager.h"
#include "ui/ui_manager.h"
#include "wire/messages/logic.h"

using namespace Engine;
using namespace LogicSer;
using EventCenter::EM;
using EventCenter::EType;

namespace {

constexpr const char* kExpired = "已过期，下次登录时自动<color=#C33535>删除</color>";
constexpr Color kTakeTint{0.3f, 0.55f, 0.68f, 1};
// Some thirty thousand years.
constexpr int64_t kFarSeconds = 1'000'000'000'000;

std::string TimeLine(const Mail& mail) {
  return MailBoxPage::MailIsExpired(mail) ? kExpired : "有效时长：" + Utils::GetDay(MailBoxPage::SecondsLeft(mail));
}

bool HasAppend(const Mail& mail) { return !mail.itemList.empty(); }

// Each id once, though the box may hold a mail twice.
LogicService::MailIds IdsOf(const MailBoxPage::Mails& mails) {
  LogicService::MailIds ids;
  for (const Ref<Mail>& mail : mails) {
    if (std::ranges::find(ids, mail->mailId) == ids.end()) ids.push_back(mail->mailId);
  }
  return ids;
}

// Every screen that shows the mails redraws on it: the mailbox, and the red dot of the town's post station.
void MailsChanged() { EM::Singleton().Invoke(EType::Mail_StateChanged); }

void MarkTaken(const std::string& id) {
  // Goes through the whole box without stopping, since a mail may be in it twice. It also sets
  // read, without which CanDelete would hold the mail back. Announcing the change is left to the
  // caller, so several mails cost one redraw.
  for (const Ref<Mail>& mail : ServerData::mailBox()) {
    if (mail->mailId == id) mail->read = mail->takeReward = true;
  }
}

template <class T>
Handle<T> Part(Handle<Node> node, std::string_view path) {
  return node->At(path)->GetComponent<T>();
}

}  // namespace

// ---- The rules of a mail

int64_t MailBoxPage::SecondsLeft(const Mail& mail) {
  // An end that a server set beyond any calendar counts as merely that far.
  const int64_t end = std::clamp(mail.endTime, -kFarSeconds, kFarSeconds);
  const double now = static_cast<double>(Clock::UnixMilliseconds()) / 1000;
  // Rounded to the nearest second, a tie going to the even one: with 0.6 seconds left it gives 1,
  // with 0.5 it gives 0, and the mail counts as expired that little bit early. The clamp above
  // keeps the difference within what the cast can hold.
  return static_cast<int64_t>(std::nearbyint(static_cast<double>(end) - now));
}

bool MailBoxPage::MailIsExpired(const Mail& mail) { return SecondsLeft(mail) <= 0; }

// A mail must be read and have nothing left to take. Unread mail stays even when it has expired,
// and so does a read one whose attachment can still be taken.
bool MailBoxPage::CanDelete(const Mail& mail) {
  return mail.read && (MailIsExpired(mail) || !HasAppend(mail) || mail.takeReward);
}

// Whether the mail is read does not matter here. The condition is the opposite of the bracket in
// CanDelete, so at a given moment no mail qualifies for both.
bool MailBoxPage::CanReceiv(const Mail& mail) { return HasAppend(mail) && !mail.takeReward && !MailIsExpired(mail); }

Ref<Mail> MailBoxPage::FindOldMail(const Mails& oldMailList, const std::string& uid) {
  // The first match wins, and no match gives null.
  const auto found = std::ranges::find_if(oldMailList, [&](const Ref<Mail>& mail) { return mail->mailId == uid; });
  return found == oldMailList.end() ? nullptr : *found;
}

void MailBoxPage::FilterMailData() {
  // The lists are a snapshot: a mail that runs out afterwards stays in its old list until the next
  // refresh.
  _canDeleteMailList.clear();
  _canReceivMailList.clear();
  for (const Ref<Mail>& mail : ServerData::mailBox()) {
    if (CanDelete(*mail)) _canDeleteMailList.push_back(mail);
    if (CanReceiv(*mail)) _canReceivMailList.push_back(mail);
  }
}

void MailBoxPage::RefreshButton() {
  // Filters first, so that the dots and the lists behind the buttons agree.
  FilterMailData();
  _canDeleteMailList.empty() ? Extend::SetRedDotOff(_delete) : Extend::SetOnRedDot(_delete);
  _canReceivMailList.empty() ? Extend::SetRedDotOff(_get) : Extend::SetOnRedDot(_get);
}

// ---- The list

void MailBoxPage::Awake() {
  Utils::HideOnClick(GetNode()->At("maskBg"), GetNode());
  _mailBox = GetNode()->At("MailBox/Viewport/Content");
  _delete = GetNode()->At("DeleteReaded");
  Utils::ButtonEvent(_delete, [this] { DeleteReaded(); });
  mailInfoPage = GetNode()->At("MailPage");
  _get = GetNode()->At("GetAll");
  Utils::ButtonEvent(_get, [this] { GetAllAppend(); });
  // Both end with the page.
  EM::Singleton().Add(EType::NewMail_Received, this, &MailBoxPage::OnNewMailReceived);
  EM::Singleton().Add(EType::Mail_StateChanged, this, &MailBoxPage::OnMailStateChanged);
}

void MailBoxPage::OnEnable() { LoadMailList(); }

void MailBoxPage::LoadMailList() {
  Utils::CloseAllChild(_mailBox);
  // The first child serves as the pattern for further rows, so the content must have one.
  const Handle<Node> rowTemplate = _mailBox->ChildAt(0);
  int index = 0;
  for (const Ref<Mail>& mail : ServerData::mailBox()) {
    Utils::ReloadViewListWithOldChild(_mailBox, &index, rowTemplate, [&](Handle<Node> row) {
      Utils::TryFindComponent<MailItem>(row)->InitUI(mail);
      Utils::ButtonEvent(row, [this, mail, row] { OpenMail(mail, row); });
    });
  }
  // The index has counted the rows by now; 0 means the box is empty.
  GetNode()->At("none")->SetActive(index == 0);
  RefreshButton();
}

void MailBoxPage::OpenMail(const Ref<Mail>& mail, Handle<Node> row) {
  // Redraws the row at the click, as the mail may have expired since the list was loaded.
  Utils::TryFindComponent<MailItem>(row)->InitUI(mail);
  // The flag waits for the server's answer, so a request that gets none leaves the mail unread,
  // and opening it again asks once more.
  if (!mail->read) {
    LogicService::GetInstance()->ReadMail(
        [mail](const auto&) {
          mail->read = true;
          MailsChanged();
        },
        {mail->mailId});
  }
  // Set before the page is activated, because its OnEnable refreshes from this id.
  mailInfoPage->GetComponent<MailPage>()->UID = mail->mailId;
  mailInfoPage->SetActive(true);
}

void MailBoxPage::DeleteReaded() {
  if (_canDeleteMailList.empty()) return ExtentOfTips::Fly("没有已读邮件");
  // The ids are collected before the mails leave the box. The loop below walks the page's own
  // list, not the box it is deleting from, and the change is announced after it, so a redraw
  // cannot rebuild the list midway.
  const LogicService::MailIds ids = IdsOf(_canDeleteMailList);
  // The rows go at once; the server's answer only ends the wait.
  for (const Ref<Mail>& mail : _canDeleteMailList) ServerData::DeleteMail(mail->mailId);
  LogicService::GetInstance()->DeleteMail(nullptr, ids);
  MailsChanged();
}

void MailBoxPage::GetAllAppend() {
  if (_canReceivMailList.empty()) return ExtentOfTips::Fly("没有可以领取的附件");

  // Captures nothing of the page, so a reply that comes after the page has gone still marks the
  // mails.
  const auto markTaken = [](const Ref<ResTakeRewardMail>& reply) {
    // Mail that expired on the way is missing from the reply and keeps its flags.
    for (const auto& id : reply->mailUidList) MarkTaken(id);
    MailsChanged();
  };
  LogicService::GetInstance()->TakeMailReward(markTaken, IdsOf(_canReceivMailList));
}

// ---- One row

void MailItem::InitUI(const Ref<Mail>& mail) {
  // Without a mail the row keeps what it showed.
  if (!mail) return;
  const Handle<Node> row = GetNode();
  const Handle<Text> title = Part<Text>(row, "Title");
  const Handle<Node> append = row->At("Append");
  const Handle<Text> appendText = append->GetComponentInChildren<Text>(true);
  // Despite its name, this node follows the read flag, not takeReward.
  row->At("taked")->SetActive(mail->read);
  Part<Text>(row, "Time")->SetText(TimeLine(*mail));
  append->SetActive(HasAppend(*mail));

  std::string heading = mail->title;
  // Expiry is tested first and outranks the rest: an expired mail is labelled so even if its
  // attachment was taken.
  if (MailBoxPage::MailIsExpired(*mail)) {
    heading += " <color=#C33535>已过期</color>";
    appendText->SetText("已过期");
    appendText->SetColor(kRed);
  } else {
    appendText->SetText("附件");
    // Without an attachment neither branch applies; a reused row may keep an old colour, but its
    // label is hidden then.
    if (HasAppend(*mail) && mail->takeReward) {
      heading += " <color=#67AD2E>已领取</color>";
      appendText->SetColor(kGray);
    } else if (HasAppend(*mail)) {
      heading += " <color=#4C8DAE>待领取</color>";
      appendText->SetColor(kGreen);
    }
  }
  title->SetText(heading);
}

// ---- One mail

void MailPage::Awake() {
  itemList = GetNode()->At("Mail/Text/AppendList/Viewport/Content");
  const Handle<Node> take = GetNode()->At("GetAppend");
  takeMailBtn = take->GetComponent<Image>();
  takeBtnText = Part<Text>(GetNode(), "GetAppend/Text");
  Utils::ButtonEvent(take, [this] { TakeAppend(); });
  Utils::HideOnClick(GetNode()->At("Close"), GetNode());
  // A mail left open belongs to the character before the log-out.
  EM::Singleton().Add(UIManager::kGameEntered, this, [self = Handle(this)] {
    // The id is cleared too, so that enabling the page again does not look up the old mail.
    self->UID.clear();
    self->GetNode()->SetActive(false);
  });
}

void MailPage::OnEnable() { Refresh(); }

void MailPage::Refresh() {
  // The page may be enabled before a mail has been chosen.
  if (UID.empty()) return;
  _mailData = ServerData::FindMail(UID);
  // Deleted, or a mail of the character before the last log-out: nothing of it stays on the screen.
  if (!_mailData) return GetNode()->SetActive(false);
  const Mail& mail = *_mailData;
  const Handle<Node> page = GetNode();
  Part<Text>(page, "Mail/Title")->SetText(mail.title);
  Part<Text>(page, "Mail/Text/Viewport/Content/Text")->SetText(mail.msg);

  const Handle<Node> appendList = page->At("Mail/Text/AppendList");
  appendList->SetActive(HasAppend(mail));
  if (HasAppend(mail)) {
    const Handle<Node> cell = ResourcesLoader::getItemSlotPrefab();
    int index = 0;
    for (const Ref<SimpleItem>& item : mail.itemList) {
      Utils::ReloadViewListWithOldChild(itemList, &index, cell, [&](Handle<Node> slot) {
        Utils::TryFindComponent<ItemSlot>(slot)->Show(item->itemId, item->count);
        Utils::ButtonEvent(slot,
                           [item] { extendItemShowCell::OpenDialog(ItemShow::ItemOf(item->itemId, item->count)); });
      });
    }
  }
  Part<Text>(page, "Mail/Time")->SetText(TimeLine(mail));

  // The same rule as CanReceiv. The button is both hidden and disabled otherwise, and its tint and
  // label are left as they were.
  const bool takeable = !MailBoxPage::MailIsExpired(mail) && HasAppend(mail) && !mail.takeReward;
  takeMailBtn->GetNode()->SetActive(takeable);
  takeMailBtn->GetNode()->GetComponent<Button>()->SetInteractable(takeable);
  if (!takeable) return;
  takeMailBtn->SetColor(kTakeTint);
  takeBtnText->SetText("领取附件");
}

void MailPage::TakeAppend() {
  if (UID.empty() || !_mailData || _mailData->takeReward) return;
  const Handle<MailPage> self = this;
  // Copied, since another mail may be opened before the reply comes and UID would then name that
  // one.
  const std::string id = UID;
  LogicService::GetInstance()->TakeMailReward(
      [self, id](const Ref<ResTakeRewardMail>& reply) {
        // Marks before refreshing, because Refresh reads the flags. If the reply leaves the id
        // out, the flags stay, but the redraw still removes the button from a mail that has
        // expired meanwhile.
        if (std::ranges::find(reply->mailUidList, id) != reply->mailUidList.end()) MarkTaken(id);
        // Only the redraw needs the page; the box is updated and the change announced even if the
        // page has gone.
        if (self) self->Refresh();
        MailsChanged();
      },
      {id});
}

DESCRIBE(MailBoxPage) {
  type.Method("LoadMailList", &MailBoxPage::LoadMailList).Method("RefreshButton", &MailBoxPage::RefreshButton);
  type.Method("DeleteReaded", &MailBoxPage::DeleteReaded).Method("GetAllAppend", &MailBoxPage::GetAllAppend);
  type.Static("FindOldMail", &MailBoxPage::FindOldMail);
}
DESCRIBE(MailItem) { type.Method("InitUI", &MailItem::InitUI); }
DESCRIBE(MailPage) {
  type.Field("UID", &MailPage::UID);
  type.Method("Refresh", &MailPage::Refresh);
}
