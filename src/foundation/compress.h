// GZip streams, as bytes and as Base64 text. Failures throw `std::runtime_error`. Safe on any thread.
#pragma once

#include <string>
#include <string_view>

#include "foundation/bytes.h"

namespace Compress {

Utils::Bytes CompressData(Utils::ByteView data);
Utils::Bytes Decompress(Utils::ByteView data);
std::string CompressString(std::string_view str);
std::string DecompressString(std::string_view str);

}  // namespace Compress
