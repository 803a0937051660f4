/*
 * Parses a table's JSON in one forward pass, making a row for each object and storing each value
 * through the member pointer of the field with its key. `ReadRows` hands the text to a fresh
 * `RowReader`, and the `Read` overloads choose the conversion by the member's type. Errors from
 * simdjson end in `Fail`, which adds the class, row and key at which reading stopped.
 */
#include "content/tables/row_reader.h"

#include <fmt/format.h>
#include <simdjson.h>

#include <utility>

namespace PlanTable {
namespace {

using Json = simdjson::ondemand::value;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsNull(Json& json) { return json.type().value() == simdjson::ondemand::json_type::null && json.is_null(); }

void Read(Json& json, bool& flag) { flag = json.get_bool(); }
void Read(Json& json, int64_t& number) { number = json.get_int64(); }

// 3000000000 fits the 64-bit read but not the field, so it throws instead of wrapping.
void Read(Json& json, int32_t& number) {
  const int64_t wide = json.get_int64();
  if (!std::in_range<int32_t>(wide)) throw simdjson::simdjson_error(simdjson::NUMBER_OUT_OF_RANGE);
  number = static_cast<int32_t>(wide);
}

void Read(Json& json, std::string& text) {
  if (!IsNull(json)) text = json.get_string().value();
}

void Read(Json& json, Serializer::Text& text) {
  if (!IsNull(json)) text = json.get_string().value();
}

// `[]` gives a list that is present but empty, while null leaves `list` as it was. A null among
// text elements becomes an empty string.
template <class T>
void Read(Json& json, List<T>& list) {
  if (IsNull(json)) return;
  simdjson::ondemand::array array = json.get_array();
  std::vector<T> elements;
  elements.reserve(array.count_elements());
  for (Json element : array) Read(element, elements.emplace_back());
  list = std::move(elements);
}

class RowReader {
 public:
  explicit RowReader(const RowClass& rowClass) : _class(rowClass) {}

  std::vector<Ref<ConfigBase>> ReadAll(std::string_view json) {
    const simdjson::padded_string padded(json);
    // Declared outside the `try`, because `_key` may point into the parser's buffer when `Fail`
    // quotes it.
    simdjson::ondemand::parser parser;
    try {
      simdjson::ondemand::document document = parser.iterate(padded);
      for (Json row : document.get_array()) _rows.push_back(IsNull(row) ? nullptr : ReadRow(row));
      if (document.current_location().error() != simdjson::OUT_OF_BOUNDS) Fail("There is more text after the rows.");
    } catch (const simdjson::simdjson_error& error) {
      Fail(error.what());
    }
    return std::move(_rows);
  }

 private:
  Ref<ConfigBase> ReadRow(Json& json) {
    Ref<ConfigBase> row = _class.create();
    for (simdjson::ondemand::field entry : json.get_object()) {
      _key = entry.unescaped_key();
      const RowClass::Field* field = FindField();
      if (field) std::visit([&](auto member) { Read(entry.value(), (*row).*member); }, field->member);
    }
    // Cleared so that an error between rows names no key.
    _key = {};
    return row;
  }

  // Keys mostly come in the order of the fields, so the search goes on from the last match.
  const RowClass::Field* FindField() {
    // With fields Id, Name, Desc and keys Id, Desc: Id matches and leaves `_next` at 1, then Desc
    // passes Name, matches and wraps `_next` to 0, ready for the next row. An unknown key goes
    // round once and leaves `_next` where it was.
    for (size_t left = _class.fields.size(); left > 0; --left) {
      const RowClass::Field& field = _class.fields[_next];
      if (++_next == _class.fields.size()) _next = 0;
      if (field.key == _key) return &field;
    }
    return nullptr;
  }

  [[noreturn]] void Fail(std::string_view reason) const {
    const std::string key = _key.empty() ? "" : fmt::format(", key \"{}\"", _key);
    throw TableError(fmt::format("Table {}, row {}{}: {}", _class.name, _rows.size() + 1, key, reason));
  }

  const RowClass& _class;
  std::vector<Ref<ConfigBase>> _rows;
  std::string_view _key;
  size_t _next = 0;
};

}  // namespace

std::vector<Ref<ConfigBase>> ReadRows(const RowClass& rowClass, std::string_view json) {
  if (json.starts_with(kByteOrderMark)) json.remove_prefix(kByteOrderMark.size());
  return RowReader(rowClass).ReadAll(json);
}

}  // namespace PlanTable
