#include "content/tables/config_base.h"

#include "engine/core/describe.h"

namespace PlanTable {

const RowClass* RowClass::Named(std::string_view name) {
  for (const RowClass* rowClass : RowClasses()) {
    if (rowClass->name == name) return rowClass;
  }
  return nullptr;
}

DESCRIBE(PlanTable::ConfigBase) { type.Field("Id", &ConfigBase::Id); }

}  // namespace PlanTable
