/*
 * Gives screens and scripts short functions over the one `ConfigManager`, and turns a table's text
 * into rows for it. The manager's `Table::Fill` decodes through `DecodeJson` here, which does not
 * touch the manager and so can run on the preload worker.
 */
#include "content/tables/extend_of_config.h"

#include "content/tables/row_reader.h"
#include "engine/core/describe.h"
#include "foundation/log.h"

using namespace Engine;
using namespace PlanTable;

namespace extendOfConfig {
namespace {

// A script names the row class by its type or by that of an array of it.
const RowClass& RowClassOf(const Type& type) {
  const Type& rowType = type.Element() ? *type.Element() : type;
  // The ancestry is checked first, so a foreign type that merely shares a row class's name is
  // refused.
  const RowClass* rowClass = rowType.IsA(TypeOf<ConfigBase>()) ? RowClass::Named(rowType.ShortName()) : nullptr;
  if (!rowClass) throw ConversionError(rowType.InWords() + " is no row of a design table");
  return *rowClass;
}

}  // namespace

Ref<ConfigBase> GetConfigById(int32_t id, std::string_view name) {
  return ConfigManager::GetInstance().GetConfigById(id, name);
}

std::optional<std::vector<Ref<ConfigBase>>> DecodeJson(const RowClass& rowClass, std::string_view text) {
  // Only a `TableError` becomes an empty result; other exceptions go on to the caller.
  try {
    return ReadRows(rowClass, text);
  } catch (const TableError& error) {
    Log::Error(error.what());
    return std::nullopt;
  }
}

bool CanPass(glm::ivec2 cell) { return ConfigManager::GetInstance().CanPass(cell); }

DESCRIBE_NAMESPACE("extendOfConfig") {
  type.Extension("GetConfigById", [](int32_t id, std::string_view name) { return GetConfigById(id, name); });
  // The type serves only to find the name, so both forms end in the same lookup.
  type.Extension("GetConfigById", [](int32_t id, const Type* row) { return GetConfigById(id, RowClassOf(*row).name); });
  type.Static("DecodeJson",
              [](const Type* rows, std::string_view text) { return DecodeJson(RowClassOf(*rows), text); });
  type.Extension("CanPass", CanPass);
}

}  // namespace extendOfConfig
