// Small values kept by key from one run to the next, in the file "preferences.json" of the home folder.
#pragma once

#include <cstdint>
#include <string>

// Every change is on disk when its call returns; one that cannot be written is logged and lasts for this run. So does
// everything while there is no home folder. A damaged file is reported and set aside. Main thread only.
namespace Engine::Preferences {

bool HasKey(const std::string& key);
void DeleteKey(const std::string& key);
void DeleteAll();

// The fallback stands in for a missing key and for a value of another kind.
std::string GetString(const std::string& key, const std::string& fallback = {});
int32_t GetInt(const std::string& key, int32_t fallback = 0);
float GetFloat(const std::string& key, float fallback = 0);

void SetString(const std::string& key, const std::string& value);
void SetInt(const std::string& key, int32_t value);
void SetFloat(const std::string& key, float value);

}  // namespace Engine::Preferences
