// Packages made on the spot.
#pragma once

#include <map>
#include <string>

#include "engine/core/value.h"

// A zip file of these files, uncompressed.
std::string Zip(const std::map<std::string, std::string>& files);
Engine::Bytes BytesOf(const std::string& text);
