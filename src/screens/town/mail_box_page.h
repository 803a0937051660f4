// The post station: the role's mails, one mail opened with its attachments, and the two bulk actions.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "foundation/event_center.h"
#include "wire/messages/logic_fwd.h"

namespace Engine {
class Image;
class Text;
}  // namespace Engine

// The list, rebuilt from the role model each time it shows and whenever a mail changes.
class MailBoxPage final : public Engine::Component {
 public:
  using Mails = std::vector<Ref<LogicSer::Mail>>;

  void LoadMailList();
  // The listeners of the events that a mail came or changed.
  void OnNewMailReceived() { LoadMailList(); }
  void OnMailStateChanged() { LoadMailList(); }
  void RefreshButton();
  void FilterMailData();
  void DeleteReaded();
  void GetAllAppend();

  // Read, and finished with: expired, or without attachments, or with them taken.
  static bool CanDelete(const LogicSer::Mail& mail);
  // Attachments that wait and may still be taken, read or not.
  static bool CanReceiv(const LogicSer::Mail& mail);
  static bool MailIsExpired(const LogicSer::Mail& mail);
  // The seconds until the mail's end, rounded to the nearest, halves to even.
  static int64_t SecondsLeft(const LogicSer::Mail& mail);
  static Ref<LogicSer::Mail> FindOldMail(const Mails& oldMailList, const std::string& uid);

  Handle<Engine::Node> mailInfoPage;

 private:
  void Awake() override;
  void OnEnable() override;
  void OpenMail(const Ref<LogicSer::Mail>& mail, Handle<Engine::Node> row);

  Handle<Engine::Node> _mailBox;
  Handle<Engine::Node> _delete;
  Handle<Engine::Node> _get;
  Mails _canDeleteMailList;
  Mails _canReceivMailList;
};

// One row of the list.
class MailItem final : public Engine::Component {
 public:
  void InitUI(const Ref<LogicSer::Mail>& _mailData);
};

// One mail, opened over the list.
class MailPage final : public Engine::Component {
 public:
  void Refresh();

  // The id of the mail to show.
  std::string UID;

 private:
  void Awake() override;
  void OnEnable() override;
  void TakeAppend();

  Handle<Engine::Node> itemList;
  Ref<LogicSer::Mail> _mailData;
  Handle<Engine::Image> takeMailBtn;
  Handle<Engine::Text> takeBtnText;
};

// What scripts may raise about one mail.
struct MailEvent : EventCenter::EventArgs {
  std::string mailId;
};
