#include "content/tables/config_base.h"

#include "engine/core/describe.h"

namespace PlanTable {

namespace {

// The base itself, which a script may ask rows of: their ids alone. It has no table.
constexpr RowClass::Field kBaseFields[] = {{"Id", &ConfigBase::Id}};
constinit const RowClass kBaseClass = {"ConfigBase", std::nullopt,
                                       []() -> Ref<ConfigBase> { return MakeRef<ConfigBase>(); }, kBaseFields};

}  // namespace

const RowClass* RowClass::Named(std::string_view name) {
  for (const RowClass* rowClass : RowClasses()) {
    if (rowClass->name == name) return rowClass;
  }
  return name == kBaseClass.name ? &kBaseClass : nullptr;
}

DESCRIBE(PlanTable::ConfigBase) { type.Field("Id", &ConfigBase::Id); }

}  // namespace PlanTable
