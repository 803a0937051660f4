/*
 * Decodes the design tables from JSON, keeps their rows in `ConfigDic` and answers lookups by id,
 * by name and by map cell. `Init` loads what is still missing, then builds the name indexes and
 * the map; `AsyncLoad` may parse tables ahead on a worker. Both fill `ConfigDic` through
 * `AddTable` without a lock, so readers reach it through `FindTable`, which joins the worker
 * first. The indexes and the map are filled by `Init` alone and find nothing before it.
 */
#include "content/tables/config_manager.h"

#include <fmt/format.h>

#include <chrono>

#include "content/resources_loader.h"
#include "content/tables/extend_of_config.h"
#include "engine/core/describe.h"
#include "engine/core/log.h"
#include "foundation/json_helpers.h"
#include "foundation/log.h"
#include "foundation/strings.h"

using namespace Engine;

namespace PlanTable {
namespace {

class Stopwatch {
 public:
  void Report(std::string_view label) const {
    const auto elapsed = std::chrono::steady_clock::now() - _start;
    LogInfo(fmt::format("{}{}", label, elapsed / std::chrono::milliseconds(1)));
  }

 private:
  std::chrono::steady_clock::time_point _start = std::chrono::steady_clock::now();
};

// A table that fails costs only that table.
void AttemptTable(const RowClass& rowClass, const std::function<void()>& step) {
  try {
    step();
  } catch (const std::exception& error) {
    LogError(fmt::format("{}.json.txt配置载入失败{}", rowClass.name, error.what()));
  }
}

Ref<TextAsset> TextOf(const RowClass& rowClass) {
  return ResourcesLoader::Load<TextAsset>(fmt::format("config/{}.json", rowClass.name), true);
}

// Gives a copy of the value, or a default one for an unknown key: a null `Ref` or an empty list.
// Nothing is added to the map.
template <class Map>
typename Map::mapped_type Lookup(const Map& map, const typename Map::key_type& key) {
  const auto found = map.find(key);
  return found == map.end() ? typename Map::mapped_type() : found->second;
}

}  // namespace

void ConfigManager::Table::Fill(const RowClass& rowClass, std::string_view text) {
  auto decoded = extendOfConfig::DecodeJson(rowClass, text);
  if (!decoded) return;
  rows.reserve(decoded->size());
  positions.reserve(decoded->size());
  for (Ref<ConfigBase>& row : *decoded) {
    if (!row) throw std::runtime_error("a row is null");
    // A repeated id keeps its first position but takes the later row. With ids 5, 7, 5 the third
    // row finds position 0 for 5 and replaces `rows[0]`, so two rows remain and `positions` still
    // fits them.
    const auto [position, isNew] = positions.try_emplace(row->Id, rows.size());
    if (isNew) {
      rows.push_back(std::move(row));
    } else {
      LogError(fmt::format("{}存在相同的ID ->{}", rowClass.name, row->Id));
      rows[position->second] = std::move(row);
    }
  }
}

ConfigBase* ConfigManager::Table::Find(const RowClass& rowClass, int32_t id) const {
  if (const auto position = positions.find(id); position != positions.end()) return rows[position->second].Get();
  LoggerHelper::Error(fmt::format("没有该配置 T:{}  ID{}", rowClass.name, id));
  return nullptr;
}

ConfigManager& ConfigManager::GetInstance() {
  // The instance is never destroyed: destroying a `_preload` that is still joinable would
  // terminate the program.
  static ConfigManager& instance = *new ConfigManager;
  return instance;
}

void ConfigManager::Init() {
  if (std::exchange(init, true)) return;
  // Comes before `MissingTables`, which joins the worker: told to stop, the worker finishes at
  // most the table in hand, and those it did not reach are loaded here.
  tokenSource.request_stop();
  const Stopwatch stopwatch;
  for (const RowClass* rowClass : MissingTables()) {
    AttemptTable(*rowClass, [&] {
      if (const auto text = TextOf(*rowClass)) AddTable(*rowClass, text->text);
    });
  }
  BuildIndexes();
  Guard("map/1", [this] { LoadMap(); });
  stopwatch.Report("Init:");
}

void ConfigManager::AsyncLoad(std::stop_token token) {
  const Stopwatch stopwatch;
  // The loader's cache keeps the texts for good.
  std::vector<std::pair<const RowClass*, std::string_view>> texts;
  // This also joins an earlier worker, so that `_preload` can be assigned below; assigning to a
  // joinable thread terminates the program.
  for (const RowClass* rowClass : MissingTables()) {
    AttemptTable(*rowClass, [&] {
      if (const auto text = TextOf(*rowClass)) texts.emplace_back(rowClass, text->text);
    });
  }
  if (token.stop_requested()) return;
  _preload = std::thread([this, stopwatch, texts = std::move(texts), token = std::move(token)] {
    for (const auto& text : texts) {
      // Either token ends the work between two tables: the caller's, or `tokenSource`, which
      // `Init` stops.
      if (token.stop_requested() || tokenSource.stop_requested()) return;
      AttemptTable(*text.first, [&] { AddTable(*text.first, text.second); });
    }
    stopwatch.Report("PreLoad:");
  });
}

void ConfigManager::AwaitPreload() {
  if (_preload.joinable()) _preload.join();
}

std::vector<const RowClass*> ConfigManager::MissingTables() {
  std::vector<const RowClass*> missing;
  for (const RowClass* rowClass : RowClasses()) {
    if (rowClass->table && !FindTable(*rowClass)) missing.push_back(rowClass);
  }
  return missing;
}

// The wait is here and not in `AddTable`, because the worker calls `AddTable` itself and cannot
// join its own thread.
void ConfigManager::LoadConfig(const RowClass& rowClass, std::string_view text) {
  AwaitPreload();
  AddTable(rowClass, text);
}

void ConfigManager::AddTable(const RowClass& rowClass, std::string_view text) {
  if (!rowClass.table) throw std::invalid_argument(fmt::format("{} is no table", rowClass.name));
  // The entry is made before it is filled, so a table whose text does not decode stays in the map
  // without rows, and `MissingTables` no longer lists it.
  const auto [table, isNew] = ConfigDic.try_emplace(*rowClass.table);
  if (isNew) table->second.Fill(rowClass, text);
}

void ConfigManager::BuildIndexes() {
  // For a repeated name the last row wins, here and in the next two maps.
  for (const auto& item : GetConfigList<Item>()) ItemNameMap[item->Name] = item;
  for (const auto& monster : GetConfigList<Monster>()) monsterMap[monster->Name] = monster;
  // The text is copied into the map first and loses its backslashes there, so the row keeps its
  // own: `1\2` becomes `12`.
  for (const auto& row : GetConfigList<ItemDesc>()) std::erase(itemDescMap[row->Name] = row->Desc, '\\');
  for (const auto& row : GetConfigList<MagicLevelUp>()) skillLevelGroupMap[row->SkillId].push_back(row);
}

// Without the text the map stays empty, and `CanPass` refuses every cell.
void ConfigManager::LoadMap() {
  const auto text = ResourcesLoader::Load<TextAsset>("map/1", true);
  if (!text) return;
  const auto cells = Utils::DecodeJson<std::vector<Point>>(text->text);
  if (!cells) throw std::runtime_error("the text is no list of cells");
  for (const Point& cell : *cells) {
    if (!mapData.try_emplace({cell.x, cell.y}, cell.block).second) {
      throw std::runtime_error(fmt::format("the cell ({}, {}) is listed twice", cell.x, cell.y));
    }
  }
}

// The pointer stays good after later loads: `ConfigDic` is a `std::map`, which does not move its
// entries, and none is erased.
const ConfigManager::Table* ConfigManager::FindTable(const RowClass& rowClass) {
  AwaitPreload();
  const auto table = rowClass.table ? ConfigDic.find(*rowClass.table) : ConfigDic.end();
  return table == ConfigDic.end() ? nullptr : &table->second;
}

ConfigBase* ConfigManager::FindRow(const RowClass& rowClass, int32_t id) {
  const Table* table = FindTable(rowClass);
  return table ? table->Find(rowClass, id) : nullptr;
}

std::span<const Ref<ConfigBase>> ConfigManager::RowsOf(const RowClass& rowClass) {
  const Table* table = FindTable(rowClass);
  return table ? table->rows : std::span<const Ref<ConfigBase>>();
}

Ref<ConfigBase> ConfigManager::GetConfigById(int32_t id, std::string_view tableName) {
  const RowClass* rowClass = RowClass::Named(tableName);
  return Ref<ConfigBase>(rowClass ? FindRow(*rowClass, id) : nullptr);
}

std::vector<Ref<ConfigBase>> ConfigManager::GetConfigList(std::string_view tableName) {
  const RowClass* rowClass = RowClass::Named(tableName);
  if (!rowClass) return {};
  const auto rows = RowsOf(*rowClass);
  return {rows.begin(), rows.end()};
}

Ref<Global> ConfigManager::GetGlobalData() {
  const auto rows = RowsOf(Global::kClass);
  return rows.empty() ? nullptr : rows.front().As<Global>();
}

// The first row with that level wins. An unknown id gives an empty list, and so null.
Ref<MagicLevelUp> ConfigManager::GetSkillLevelUpCnfByIdAndLv(int32_t id, int32_t level) const {
  for (const Ref<MagicLevelUp>& row : Lookup(skillLevelGroupMap, id)) {
    if (row->SkillLevel == level) return row;
  }
  return nullptr;
}

std::optional<std::string> ConfigManager::GetItemDescByItemName(const std::string& name) const {
  const auto found = itemDescMap.find(name);
  return found == itemDescMap.end() ? std::nullopt : std::optional(found->second);
}

Ref<Item> ConfigManager::GetItemCnfByName(const std::string& name) const { return Lookup(ItemNameMap, name); }

Ref<Monster> ConfigManager::GetMonsterByName(const std::string& name) const { return Lookup(monsterMap, name); }

Ref<GameTown> ConfigManager::GetTownById(int32_t id) {
  // Set before the text is read, so that a failed load is not tried again; later calls search
  // whatever rows it left.
  if (!_towns) {
    _towns.emplace();
    AttemptTable(GameTown::kClass, [this] {
      if (const auto text = TextOf(GameTown::kClass)) _towns->Fill(GameTown::kClass, text->text);
    });
  }
  return Ref<GameTown>(static_cast<GameTown*>(_towns->Find(GameTown::kClass, id)));
}

bool ConfigManager::CanPass(glm::ivec2 cell) const {
  const auto found = mapData.find({cell.x, cell.y});
  return found != mapData.end() && !found->second;
}

// Case and the spaces around the word do not matter: " True " is true, while "1" and an empty text
// throw.
bool ConfigManager::ToFlag(std::string_view text) {
  const std::string word = Strings::ToLower(Strings::Trim(text, " "));
  if (word != "true" && word != "false") throw std::invalid_argument(fmt::format("\"{}\" is not true or false", text));
  return word == "true";
}

DESCRIBE(PlanTable::ConfigManager::Point) {
  using Point = ConfigManager::Point;
  type.Field("x", &Point::x).Field("y", &Point::y).Field("block", &Point::block);
}

}  // namespace PlanTable
