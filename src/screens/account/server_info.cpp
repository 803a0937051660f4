/*
 * Fills one row of the server list. Show looks up the row's nodes on first use, then writes the
 * name, the state and the last-played mark. Bind and Unbind share one listener id.
 */
#include "screens/account/server_info.h"

#include "engine/core/describe.h"
#include "engine/draw/text.h"
#include "engine/widgets/toggle.h"
#include "foundation/lookup.h"

using namespace Engine;

namespace {

struct StateLook {
  const char* text;
  Color color;
};

// The server's state number is the index: 1 gives the second entry, in red.
constexpr StateLook kStates[] = {{"流畅", kGreen}, {"爆满", kRed}, {"维护", kGray}, {"拥挤", kYellow}};

}  // namespace

void ServerInfo::init() {
  if (std::exchange(load, true)) return;
  serverName = Utils::FindType<Text>(GetNode(), "name");
  state = Utils::FindType<Text>(GetNode(), "state");
  last = Utils::FindNode(GetNode(), "last");
}

void ServerInfo::Show(const std::string& name, int32_t stateOfServer, bool lastPlayed) {
  init();
  serverName->SetText(name);
  if (stateOfServer >= 0 && stateOfServer < static_cast<int32_t>(std::size(kStates))) {
    state->SetText(kStates[stateOfServer].text);
    state->SetColor(kStates[stateOfServer].color);
  }
  last->SetActive(lastPlayed);
}

// Only one id is kept, so Unbind comes before a second Bind; otherwise the earlier listener could
// no longer be removed.
void ServerInfo::Bind(Handle<Toggle> toggle, std::function<void(bool)> chosen) {
  _chosen = toggle->onValueChanged.Add(std::move(chosen));
}

void ServerInfo::Unbind(Handle<Toggle> toggle) { toggle->onValueChanged.Remove(std::exchange(_chosen, 0)); }

DESCRIBE(ServerInfo) { type.Method("Show", &ServerInfo::Show); }
