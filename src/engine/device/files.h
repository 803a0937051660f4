// Whole files, read at once and replaced atomically. Failures throw an error that names the file.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace Engine {

std::string ReadFile(const std::filesystem::path& file);

// Whenever the process or the machine stops, the file holds either all of its old content or all of the new.
// Missing folders are made. Only the user can read the file.
void WriteFileAtomically(const std::filesystem::path& file, std::string_view content);

// `folder / relative` for a path that comes from outside. Throws `std::invalid_argument` when it leaves the folder,
// by being absolute, by climbing or through a link.
std::filesystem::path PathInside(const std::filesystem::path& folder, std::string_view relative);

}  // namespace Engine
