// The small text library that scripts and the client share. A "character" is given as its UTF-8 text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Strings {

// Empty pieces are kept, so there is always at least one.
std::vector<std::string> SplitOld(std::string_view str, std::string_view c);
// Joins the one-element sequence of `list`: the separator is never written.
std::string Join(std::string_view str, std::string_view list);

bool IsNullOrEmpty(std::string_view str);
bool IsNullOrWhiteSpace(std::string_view str);
bool Contains(std::string_view str, std::string_view contain);

std::string ToLower(std::string_view str);
std::string ToUpper(std::string_view str);
// An empty `old` throws `std::invalid_argument`.
std::string Replace(std::string_view str, std::string_view old, std::string_view newString);

std::string TrimStart(std::string_view str, std::string_view trim);
std::string TrimEnd(std::string_view str, std::string_view trim);
std::string Trim(std::string_view str, std::string_view trim);

}  // namespace Strings
