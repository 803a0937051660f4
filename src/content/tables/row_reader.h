// Reads the text of a design table: a JSON array of row objects.
#pragma once

#include <stdexcept>
#include <string_view>
#include <vector>

#include "content/tables/config_base.h"

namespace PlanTable {

class TableError : public std::runtime_error {
 public:
  using runtime_error::runtime_error;
};

// Keys match fields exactly, and unknown ones are skipped. A null in the array gives an empty `Ref`; a null for a text
// or a list leaves it out. Anything else that does not fit throws a `TableError` that names the class, row and key.
std::vector<Ref<ConfigBase>> ReadRows(const RowClass& rowClass, std::string_view json);

}  // namespace PlanTable
