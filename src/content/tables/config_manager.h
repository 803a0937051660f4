// The store of the design tables, their name indexes and the walkability map.
#pragma once

#include <glm/vec2.hpp>

#include <map>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include "content/tables/rows.h"
#include "foundation/numbers.h"

namespace PlanTable {

// Main thread only. The rows it hands out are shared: `Clone` one before changing it.
class ConfigManager {
 public:
  struct Point {
    int32_t x = 0;
    int32_t y = 0;
    bool block = false;
  };

  static ConfigManager& GetInstance();

  // Loads the tables that are still missing, the indexes and the map. Later calls do nothing.
  void Init();
  // Reads the missing tables' texts now and parses them on a worker. Whatever needs the tables waits for it.
  void AsyncLoad(std::stop_token token);
  // A table is loaded once. Throws for a class that has no table, and at a null row.
  void LoadConfig(const RowClass& rowClass, std::string_view text);

  Ref<ConfigBase> GetConfigById(int32_t id, std::string_view tableName);
  std::vector<Ref<ConfigBase>> GetConfigList(std::string_view tableName);

  template <class T>
  Ref<T> GetConfigById(int32_t id) {
    return Ref<T>(static_cast<T*>(FindRow(T::kClass, id)));
  }
  template <class T>
  std::vector<Ref<T>> GetConfigList() {
    std::vector<Ref<T>> rows;
    for (const auto& row : RowsOf(T::kClass)) rows.emplace_back(static_cast<T*>(row.Get()));
    return rows;
  }

  Ref<Global> GetGlobalData();
  Ref<MagicLevelUp> GetSkillLevelUpCnfByIdAndLv(int32_t id, int32_t level) const;
  std::optional<std::string> GetItemDescByItemName(const std::string& name) const;
  Ref<Item> GetItemCnfByName(const std::string& name) const;
  Ref<Monster> GetMonsterByName(const std::string& name) const;
  // The towns are no `JsonType`; their text is read when the first is asked for.
  Ref<GameTown> GetTownById(int32_t id);
  bool CanPass(glm::ivec2 cell) const;

  // To a number, a flag or a text. Throws `std::invalid_argument` when the text is no such value.
  template <class T>
  static T ChangeTo(std::string_view text) {
    if constexpr (std::is_same_v<T, bool>) {
      return ToFlag(text);
    } else if constexpr (std::is_arithmetic_v<T>) {
      return Utils::ToNumber<T>(text);
    } else {
      return T(text);
    }
  }

 private:
  struct Table {
    void Fill(const RowClass& rowClass, std::string_view text);
    ConfigBase* Find(const RowClass& rowClass, int32_t id) const;

    std::vector<Ref<ConfigBase>> rows;
    std::unordered_map<int32_t, size_t> positions;
  };

  ConfigManager() = default;

  static bool ToFlag(std::string_view text);
  void AwaitPreload();
  void AddTable(const RowClass& rowClass, std::string_view text);
  std::vector<const RowClass*> MissingTables();
  const Table* FindTable(const RowClass& rowClass);
  ConfigBase* FindRow(const RowClass& rowClass, int32_t id);
  std::span<const Ref<ConfigBase>> RowsOf(const RowClass& rowClass);
  void BuildIndexes();
  void LoadMap();

  bool init = false;
  std::stop_source tokenSource;
  std::thread _preload;
  std::map<JsonType, Table> ConfigDic;
  std::optional<Table> _towns;
  std::map<std::pair<int32_t, int32_t>, bool> mapData;
  std::unordered_map<int32_t, std::vector<Ref<MagicLevelUp>>> skillLevelGroupMap;
  std::unordered_map<std::string, std::string> itemDescMap;
  std::unordered_map<std::string, Ref<Item>> ItemNameMap;
  std::unordered_map<std::string, Ref<Monster>> monsterMap;
};

}  // namespace PlanTable
