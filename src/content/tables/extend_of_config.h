// The short way to the design tables, for screens and scripts.
#pragma once

#include "content/tables/config_manager.h"

namespace extendOfConfig {

template <class T>
Ref<T> GetConfigById(int32_t id) {
  return PlanTable::ConfigManager::GetInstance().GetConfigById<T>(id);
}
Ref<PlanTable::ConfigBase> GetConfigById(int32_t id, std::string_view name);

// Nothing when the text is no array of such rows, which is logged.
std::optional<std::vector<Ref<PlanTable::ConfigBase>>> DecodeJson(const PlanTable::RowClass& rowClass,
                                                                  std::string_view text);

// A cell that the map does not list cannot be passed.
bool CanPass(glm::ivec2 cell);

}  // namespace extendOfConfig
