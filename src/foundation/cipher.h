// DES in CBC mode with PKCS#7 padding, which the servers speak. Safe on any thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "foundation/bytes.h"

namespace Utils {

// Key and vector are 8 bytes each. A failure writes one line to the engine's error log and gives none.
std::optional<Bytes> EncryptFromBytes(ByteView cryptBytes, ByteView tmpkey, ByteView tmpiv);
std::optional<Bytes> DecryptFromBytes(ByteView cryptBytes, ByteView tmpkey, ByteView tmpiv);

}  // namespace Utils

// Texts as Base64, under the settings "desHelper.key" and "desHelper.iv". Failures of the cipher throw.
namespace DESHelper {

std::string DesEncrypt(std::string_view normalTxt);
// None when the text is not Base64.
std::optional<std::string> DesDecrypt(std::string_view securityTxt);

}  // namespace DESHelper
