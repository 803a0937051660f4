// What all rows of the design tables have in common, and the description by which they are read.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <variant>

#include "content/tables/list.h"
#include "engine/core/ref.h"
#include "wire/text.h"

enum class JsonType : int32_t;

namespace PlanTable {

struct ConfigBase : Engine::Shared {
  int32_t Id = 0;
};

// Generated for each record of rows.schema.
struct RowClass {
  struct Field {
    std::string_view key;
    std::variant<int32_t ConfigBase::*, int64_t ConfigBase::*, bool ConfigBase::*, Serializer::Text ConfigBase::*,
                 List<int32_t> ConfigBase::*, List<std::string> ConfigBase::*>
        member;
  };

  // Null when there is none.
  static const RowClass* Named(std::string_view name);

  std::string_view name;
  std::optional<JsonType> table;
  Ref<ConfigBase> (*create)();
  std::span<const Field> fields;
};

// Those with a table come in the order of `JsonType`.
std::span<const RowClass* const> RowClasses();

}  // namespace PlanTable
