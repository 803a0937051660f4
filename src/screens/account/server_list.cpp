#include "screens/account/server_list.h"

#include "engine/core/describe.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/toggle.h"
#include "foundation/lookup.h"
#include "net/player_cache.h"
#include "screens/account/server_info.h"
#include "wire/messages/login.h"

using namespace Engine;
using Server = LoginSer::ServerInfo;

namespace {

constexpr const char* kChosenUid = "lastSelectServerUid";

}  // namespace

void ServerList::Remember(const Server& server) {
  PlayerCache::StoreSetting(kChosenUid, std::string(server.uid));
  PlayerCache::StoreSetting("lastSelectServerName", std::string(server.name));
}

void ServerList::Fill(Servers servers) {
  _servers = std::move(servers);
  _chosen = PlayerCache::RestoreSetting<std::string>(kChosenUid);
  // A recycling view keeps the count it was built with, so each later list has a view of its own.
  const bool again = std::exchange(_filled, true);
  Handle<ReuseScrollRect> view = GetNode()->GetComponent<ReuseScrollRect>();
  if (view && again) view->DestroyNow();
  if (!view) {
    view = GetNode()->AddComponent<ReuseScrollRect>();
    view->layoutTp = ReuseScrollRect::LayoutType::Vertical;
  }
  view->Init(*this);
}

Handle<Node> ServerList::Content() const { return GetNode()->GetComponent<ScrollView>()->Content(); }

float ServerList::GetItemHeight() { return Content()->ChildAt(0)->Size().y; }

float ServerList::GetItemWidth() { return Content()->ChildAt(0)->Size().x; }

std::vector<Handle<Node>> ServerList::CreateUIItems(int32_t count) {
  const Handle<Node> content = Content();
  // The rows of an earlier list serve again.
  while (content->ChildCount() < count) content->ChildAt(0)->Instantiate(content);
  std::vector<Handle<Node>> cells;
  _rows.clear();
  for (int i = 0; i < content->ChildCount(); ++i) {
    const Handle<Node> row = content->ChildAt(i);
    if (i >= count) {
      row->SetActive(false);
      continue;
    }
    // The view places the rows down the list; across it they stand in the middle.
    row->SetLocalPosition2D({content->Size().x / 2, row->LocalPosition().y});
    cells.push_back(row);
    _rows.push_back(Utils::TryFindComponent<ServerInfo>(row));
  }
  return cells;
}

void ServerList::UpdateItem(int32_t itemIndex, int32_t dataIndex) {
  if (dataIndex < 0 || dataIndex >= GetAllDataCount()) return;
  const Handle<ServerInfo> row = _rows.at(static_cast<size_t>(itemIndex));
  const Ref<Server> server = _servers[static_cast<size_t>(dataIndex)];
  row->Show(server->name, server->state, server->last);
  // The row forgets the server it showed before; only a row switched on by the player stores its own.
  const Handle<Toggle> toggle = row->GetNode()->GetComponent<Toggle>();
  row->Unbind(toggle);
  toggle->SetOn(_chosen == server->uid);
  const Handle<ServerList> self = this;
  row->Bind(toggle, [self, server](bool on) {
    if (!on) return;
    Remember(*server);
    if (self) self->_chosen = server->uid;
  });
}

DESCRIBE(ServerList) {}
