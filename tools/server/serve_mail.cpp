/*
 * Answers the mail requests of the logic port from the role's own mailbox. Reading, deleting and
 * taking rewards pick their letters through Named and reply with the ids they acted on. GetRole
 * refuses a peer that has not entered the game.
 */
#include <ctime>

#include "server/local_server.h"

namespace Local {
namespace {

using namespace LogicSer;

// Copies the handles, not the letters: changes reach the mailbox, yet Delete can erase from it
// during its loop. Only the keys of ids count, and an id without a letter is passed over.
std::vector<Ref<Mail>> Named(const Peer& peer, const std::map<std::string, bool>& ids) {
  std::vector<Ref<Mail>> letters = peer.GetRole().mail;
  std::erase_if(letters, [&](const Ref<Mail>& letter) { return !ids.contains(letter->mailId); });
  return letters;
}

ResMailList List(Peer& peer, const ReqMailList&) {
  ResMailList reply;
  reply.mailList = peer.GetRole().mail;
  return reply;
}

ResReadMail Read(Peer& peer, const ReqReadMail& request) {
  ResReadMail reply;
  for (const Ref<Mail>& letter : Named(peer, request.mailUidList)) {
    letter->read = true;
    reply.mailUidList.push_back(letter->mailId);
  }
  return reply;
}

ResDeleteMail Delete(Peer& peer, const ReqDeleteMail& request) {
  ResDeleteMail reply;
  for (const Ref<Mail>& letter : Named(peer, request.mailUidList)) {
    std::erase(peer.GetRole().mail, letter);
    reply.mailUidList.push_back(letter->mailId);
  }
  return reply;
}

ResTakeRewardMail Take(Peer& peer, const ReqTakeRewardMail& request) {
  ResTakeRewardMail reply;
  std::vector<Ref<Mail>> taken;
  std::vector<ItemRef> items;
  for (const Ref<Mail>& letter : Named(peer, request.mailUidList)) {
    // A letter whose endTime is the current second has already expired. An unexpired one claimed
    // before lands in neither list.
    if (letter->endTime <= std::time(nullptr)) {
      reply.timeOutList.push_back(letter->mailId);
    } else if (!letter->takeReward) {
      taken.push_back(letter);
      for (const auto& attachment : letter->itemList) items.push_back(NewItem(attachment->itemId, attachment->count));
    }
  }
  Award(peer, {}, items);
  // Marked only after Award, so that if it throws the letters can still be claimed.
  for (const Ref<Mail>& letter : taken) {
    letter->read = letter->takeReward = true;
    reply.mailUidList.push_back(letter->mailId);
  }
  return reply;
}

}  // namespace

void ServeMail(Service& logic) {
  logic.On<ReqMailList>(MsgId::MailList, List);
  logic.On<ReqReadMail>(MsgId::ReadMail, Read);
  logic.On<ReqDeleteMail>(MsgId::DeleteMail, Delete);
  logic.On<ReqTakeRewardMail>(MsgId::TakeRewardMail, Take);
}

}  // namespace Local
