// The pilot's way into the codec: a record by its qualified name, as JSON and as a body in hexadecimal.
#pragma once

#include <string>
#include <string_view>

// "null" for the body of a missing record.
std::string DecodeRecord(std::string_view type, std::string_view hex);
std::string EncodeRecord(std::string_view type, std::string_view json);
