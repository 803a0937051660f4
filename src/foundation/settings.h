// The operator's values, from "settings.json" in the data folder, by dotted key: `Settings::Text("transport.key")`.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

// A file that is missing or not JSON, a missing key and a value of another kind all throw `std::runtime_error`, naming
// the file and the key. Safe on any thread.
namespace Settings {

// Reads another file than the data folder's, which is otherwise read at the first question.
void Load(const std::filesystem::path& file);

bool Has(std::string_view key);
std::string Text(std::string_view key);
int64_t Integer(std::string_view key);

}  // namespace Settings
