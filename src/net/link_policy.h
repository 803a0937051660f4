// What the player sees when a server refuses a request or a link is lost.
#pragma once

#include "net/socket_tcp.h"

namespace Extend {

// Shows the server's refusals, and reconnects a lost link: after asking the player, or else silently, after a pause
// that grows while the server cannot be reached. `reconnectCall` runs each time such a reconnect has connected, and so
// it does after a refusal that hung up. Given `giveUp`, a link that cannot be made, or that fails again and again
// without the server saying a word, tells the player "连接失败，请重新登录" and leads there instead of asking again.
void RegisterErrorMsg(const Ref<Socket_Tcp>& net, Engine::Action reconnectCall = {}, bool needConfirm = true,
                      Engine::Action giveUp = {});

// Only shows the refusals. A connection that is given `giveUp` is of no use after one, and never offers to reconnect.
void RegisterRefusals(const Ref<Socket_Tcp>& net, Engine::Action giveUp = {});

}  // namespace Extend
