#include "app/screen_ports.h"

#include "foundation/log.h"
#include "foundation/settings.h"
#include "net/ports.h"
#include "screens/town/chat_page.h"
#include "screens/town/option_page.h"
#include "ui/ads/stand_in_kit.h"

namespace {

constexpr int64_t kStandInSeconds = 30;

template <class Screen>
void ShowOn(UIManager::UIType type, const ChatScreen::Chats& chats, bool guild) {
  // A page that GetUI does not find is skipped, so chat may arrive while neither is there.
  if (const Handle<Screen> screen = UIManager::GetUI<Screen>(type)) screen->Show(chats, guild);
}

}  // namespace

void PlugChatAndAdverts() {
  NetPorts::Get().showChat = [](const ChatScreen::Chats& chats, bool guild) {
    ShowOn<ChatPage>(UIManager::UIType::ChatPage, chats, guild);
    ShowOn<ChatPageBattle>(UIManager::UIType::ChatPageBattle, chats, guild);
  };

  // No real kit exists on a desktop. The stand-in serves only a game played on this machine's own server.
  if (Settings::Has("adverts.kit") && Settings::Text("adverts.kit") == "stand-in") {
    // The settings' own length wins; without that key an advert lasts 30 seconds.
    const int64_t seconds =
        Settings::Has("adverts.standInSeconds") ? Settings::Integer("adverts.standInSeconds") : kStandInSeconds;
    AdKit::Plug(std::make_unique<StandInKit>(static_cast<float>(seconds), OptionPage::kShortestAdvertMs));
  }
}
