#include "foundation/cipher.h"

#include <nettle/cbc.h>
#include <nettle/des.h>

#include <algorithm>
#include <stdexcept>

#include "engine/core/describe.h"
#include "engine/core/log.h"
#include "foundation/settings.h"
#include "foundation/strings.h"

using Utils::Bytes;
using Utils::ByteView;

namespace {

class Des {
 public:
  Des(ByteView key, ByteView iv) {
    if (key.size() != DES_KEY_SIZE || iv.size() != DES_BLOCK_SIZE) {
      throw std::invalid_argument("the key and the vector must be 8 bytes each");
    }
    // A weak key is reported but works, and the choice is the server's.
    des_set_key(&_schedule, key.data());
    std::copy(iv.begin(), iv.end(), _chain);
  }

  Bytes Encrypt(ByteView plain) {
    const uint8_t padding = DES_BLOCK_SIZE - plain.size() % DES_BLOCK_SIZE;
    Bytes data(plain.size() + padding, padding);
    std::copy(plain.begin(), plain.end(), data.begin());
    cbc_encrypt(&_schedule, &Apply<des_encrypt>, DES_BLOCK_SIZE, _chain, data.size(), data.data(), data.data());
    return data;
  }

  Bytes Decrypt(ByteView secret) {
    if (secret.empty() || secret.size() % DES_BLOCK_SIZE != 0) {
      throw std::runtime_error("the data is not a whole number of blocks");
    }
    Bytes data(secret.size());
    cbc_decrypt(&_schedule, &Apply<des_decrypt>, DES_BLOCK_SIZE, _chain, data.size(), data.data(), secret.data());

    const uint8_t padding = data.back();
    if (padding == 0 || padding > DES_BLOCK_SIZE || std::count(data.end() - padding, data.end(), padding) != padding) {
      throw std::runtime_error("the padding is wrong");
    }
    data.resize(data.size() - padding);
    return data;
  }

 private:
  template <auto Step>
  static void Apply(const void* schedule, size_t size, uint8_t* to, const uint8_t* from) {
    Step(static_cast<const des_ctx*>(schedule), size, to, from);
  }

  des_ctx _schedule;
  uint8_t _chain[DES_BLOCK_SIZE];
};

Des HelperCipher() {
  return {Utils::AsBytes(Settings::Text("desHelper.key")), Utils::AsBytes(Settings::Text("desHelper.iv"))};
}

}  // namespace

std::optional<Bytes> Utils::EncryptFromBytes(ByteView cryptBytes, ByteView tmpkey, ByteView tmpiv) {
  std::optional<Bytes> result;
  Engine::Guard("enciphering", [&] { result = Des(tmpkey, tmpiv).Encrypt(cryptBytes); });
  return result;
}

std::optional<Bytes> Utils::DecryptFromBytes(ByteView cryptBytes, ByteView tmpkey, ByteView tmpiv) {
  std::optional<Bytes> result;
  Engine::Guard("deciphering", [&] { result = Des(tmpkey, tmpiv).Decrypt(cryptBytes); });
  return result;
}

std::string DESHelper::DesEncrypt(std::string_view normalTxt) {
  return Utils::ToBase64(HelperCipher().Encrypt(Utils::AsBytes(normalTxt)));
}

std::optional<std::string> DESHelper::DesDecrypt(std::string_view securityTxt) {
  const auto secret = Utils::FromBase64(Strings::Replace(Strings::Replace(securityTxt, "_%_", "/"), "-%-", "#"));
  if (!secret) return std::nullopt;
  return std::string(Utils::AsText(HelperCipher().Decrypt(*secret)));
}

DESCRIBE_NAMESPACE("Utils") {
  type.Static("EncryptFromBytes", [](const Bytes& data, const Bytes& key, const Bytes& iv) {
    return Utils::EncryptFromBytes(data, key, iv);
  });
  type.Static("DecryptFromBytes", [](const Bytes& data, const Bytes& key, const Bytes& iv) {
    return Utils::DecryptFromBytes(data, key, iv);
  });
}
