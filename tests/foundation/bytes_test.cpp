/*
 * Checks byte order, digests, the block cipher and compression, mostly by comparing hexadecimal
 * text with known answers or by a round trip. Failure has two forms that callers must tell apart:
 * the cipher functions return an empty optional for bad input, while short integers, damaged
 * streams and some helper input throw.
 */
#include "foundation/bytes.h"

#include <gtest/gtest.h>

#include "foundation/cipher.h"
#include "foundation/compress.h"
#include "foundation/strings.h"
#include "support/log_capture.h"

namespace {

using namespace Utils;

const Bytes kKey = {0x01, 0x23, 0x45, 0x67, 0x89, 0xab, 0xcd, 0xef};
const Bytes kVector = {0x12, 0x34, 0x56, 0x78, 0x90, 0xab, 0xcd, 0xef};

TEST(Bytes, OrdersAreTheOppositeOfTheirNames) {
  // The LittEnd functions put the most significant byte first, and the BigEnd ones the least
  // significant.
  EXPECT_EQ(ByesToHex(IntToBytesLittEnd(-2)), "fffffffe");
  EXPECT_EQ(ByesToHex(IntoBytesBigEnd(0x01020304)), "04030201");
  EXPECT_EQ(BytesToIntLittEnd(Bytes{0x80, 0, 0, 1}), INT32_MIN + 1);
  EXPECT_EQ(BytesToInt(Bytes{0, 0, 0, 1, 0}), 0);
  EXPECT_EQ(BytesToIntBigEnd(Bytes{1, 0, 0, 0x80, 9}), INT32_MIN + 1);
  EXPECT_THROW(BytesToIntBigEnd(Bytes{1, 0, 0}), std::invalid_argument);
}

TEST(Bytes, DigestsMatchRfc1321) {
  const std::pair<const char*, const char*> cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"}};
  for (const auto& [text, digest] : cases) EXPECT_EQ(ByesToHex(AsBytes(MD5Encrypt(text))), digest);
}

TEST(Cipher, MatchesFips81AndPadsEveryLength) {
  const Bytes secret = *EncryptFromBytes(AsBytes("Now is the time for all "), kKey, kVector);
  // The 24 bytes of text fill three blocks, 48 hexadecimal digits; the fourth block is padding and
  // is left out of the comparison.
  EXPECT_EQ(ByesToHex(secret).substr(0, 48), "e5e09a91d1b705c5a8f479caab72d4cbd29eff82e41af3fa");

  // The text consists of eights, the very byte that pads a full block, so removing more than the
  // padding would show. A length of 8 gives 16 bytes, and 17 gives 24.
  for (Bytes plain; plain.size() < 18; plain.push_back(8)) {
    const Bytes enciphered = *EncryptFromBytes(plain, kKey, kVector);
    EXPECT_EQ(enciphered.size(), plain.size() / 8 * 8 + 8);
    EXPECT_EQ(DecryptFromBytes(enciphered, kKey, kVector), plain);
  }
}

TEST(Cipher, BadInputGivesNothingAndOneLogLine) {
  const auto endingIn = [](const Bytes& block) {
    Bytes secret = *EncryptFromBytes(block, kKey, kVector);
    // Dropping the padding block leaves the given block last, so its own final bytes are read as
    // padding: 0 and 9 lie outside 1 to 8, and 2, 3, 3 is not three threes.
    secret.resize(8);
    return secret;
  };
  for (const Bytes& bad :
       {Bytes(), Bytes(7), endingIn(Bytes(8, 0)), endingIn(Bytes(8, 9)), endingIn({1, 1, 1, 1, 1, 2, 3, 3})}) {
    const LogCapture log;
    EXPECT_FALSE(DecryptFromBytes(bad, kKey, kVector));
    EXPECT_EQ(log.Errors().size(), 1u);
  }
  EXPECT_FALSE(EncryptFromBytes(kKey, Bytes(7), kVector));
}

TEST(Cipher, HelperReadsItsEscapesAndRefusesOtherText) {
  const std::string text(300, 'x');
  const std::string secret = DESHelper::DesEncrypt(text);
  // Without a slash in the secret, the replacement below would test nothing.
  ASSERT_TRUE(Strings::Contains(secret, "/"));
  EXPECT_EQ(DESHelper::DesDecrypt(Strings::Replace(secret, "/", "_%_")), text);
  EXPECT_FALSE(DESHelper::DesDecrypt("not Base64!"));
  // This is valid Base64, but its three bytes are no whole block.
  EXPECT_THROW(DESHelper::DesDecrypt("AAAA"), std::runtime_error);
}

TEST(Compress, ReadsGzipAndRefusesDamage) {
  EXPECT_EQ(Compress::DecompressString("H4sIAAAAAAACA0tMSgYAwkEkNQMAAAA="), "abc");
  std::string text;
  for (int line = 0; line < 9000; ++line) text += "玉门" + std::to_string(line * 7919);
  EXPECT_EQ(Compress::DecompressString(Compress::CompressString(text)), text);
  EXPECT_EQ(Compress::DecompressString(Compress::CompressString("")), "");

  Bytes stream = Compress::CompressData(AsBytes(text));
  EXPECT_THROW(Compress::Decompress(ByteView(stream).first(stream.size() - 1)), std::runtime_error);
  stream[stream.size() / 2] ^= 1;
  EXPECT_THROW(Compress::Decompress(stream), std::runtime_error);
}

}  // namespace
