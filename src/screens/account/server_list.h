// The login screen's list of game servers: a few rows, filled again as the list scrolls, for a list of any length.
#pragma once

#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "ui/lists/reuse_scroll_rect.h"
#include "wire/messages/login_fwd.h"

class ServerInfo;

// On the list's scroll view. The first row under its content is the one the others copy.
class ServerList final : public Engine::Component, public IReuseScrollRect {
 public:
  using Servers = std::vector<Ref<LoginSer::ServerInfo>>;

  // From the top in this order, the list at its start. The row of the stored server is on; switching a row on stores
  // the server it shows.
  void Fill(Servers servers);
  // Stores the server as the one chosen.
  static void Remember(const LoginSer::ServerInfo& server);

  float GetItemHeight() override;
  float GetItemWidth() override;
  float GetItemHeightGap() override { return kGap; }
  float GetItemWidthGap() override { return 0; }
  int32_t GetAllDataCount() override { return static_cast<int32_t>(_servers.size()); }
  std::vector<Handle<Engine::Node>> CreateUIItems(int32_t count) override;
  void UpdateItem(int32_t itemIndex, int32_t dataIndex) override;

 private:
  static constexpr float kGap = 8;

  Handle<Engine::Node> Content() const;

  Servers _servers;
  std::vector<Handle<ServerInfo>> _rows;
  // What the settings hold as the chosen server, kept here since each row that scrolls into sight asks.
  std::string _chosen;
  bool _filled = false;
};
