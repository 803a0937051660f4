/*
 * Checks the wire format and the reader that takes frames out of a stream. Frames made by
 * `BuildFrame` are joined with hand-written bytes and fed to a `FrameReader`, which appends the
 * frames it completes to the caller's vector. A reader keeps unfinished bytes between calls, so
 * every stream here gets a reader of its own.
 */
#include "net/frame.h"

#include <gmock/gmock.h>

#include "support/log_capture.h"

using namespace Transport;
using testing::ElementsAre;
using Bytes = std::vector<uint8_t>;

namespace {

// The key and vector of the published DES-CBC example.
const Cipher kCipher{{0x01, 0x23, 0x45, 0x67, 0x89, 0xab, 0xcd, 0xef},
                     {0x12, 0x34, 0x56, 0x78, 0x90, 0xab, 0xcd, 0xef}};

Bytes Joined(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

Bytes FrameOf(int32_t id, const Bytes& body) { return BuildFrame(id, body, kCipher).value(); }

TEST(Frame, HasALittleEndianHeaderAndAPaddedCbcBody) {
  // Eight bytes of text become 16, because the padding adds a whole block when the text already
  // fills one. The length field counts the id and the body, 4 + 16 = 20, but not itself, hence 24
  // bytes in all.
  const Bytes frame = FrameOf(2000, {'N', 'o', 'w', ' ', 'i', 's', ' ', 't'});
  ASSERT_EQ(frame.size(), 24u);
  EXPECT_THAT(Bytes(frame.begin(), frame.begin() + 16),
              ElementsAre(20, 0, 0, 0, 0xd0, 0x07, 0, 0, 0xe5, 0xc7, 0xcd, 0xde, 0x87, 0x2b, 0xf2, 0x7c));
}

TEST(Frame, GivesTheSameFramesHoweverTheStreamIsCut) {
  const LogCapture log;
  // Length 7 leaves three bytes after the id, which is no whole cipher block. The frame comes out
  // with `nullopt` for a body, and the one after it is still found.
  const Bytes undecipherable = {7, 0, 0, 0, 9, 0, 0, 0, 1, 2, 3};
  const Bytes stream =
      Joined({FrameOf(1, {1, 2, 3}), {4, 0, 0, 0, 10, 0, 0, 0}, undecipherable, FrameOf(-2, Bytes(40, 7))});
  const std::vector<ReceiveData> expected = {{Bytes{1, 2, 3}, 1}, {Bytes(), 10}, {std::nullopt, 9}, {Bytes(40, 7), -2}};

  for (size_t piece = 1; piece <= stream.size(); ++piece) {
    FrameReader reader(kCipher);
    std::vector<ReceiveData> frames;
    for (size_t at = 0; at < stream.size(); at += piece) {
      reader.ReadBuffer(std::span(stream).subspan(at, std::min(piece, stream.size() - at)), frames);
    }
    EXPECT_EQ(frames, expected) << "in pieces of " << piece;
  }
}

TEST(Frame, StepsOverLengthsThatCannotHoldAnId) {
  for (const uint8_t length : {0, 1, 2, 3}) {
    std::vector<ReceiveData> frames;
    FrameReader(kCipher).ReadBuffer(Bytes{length, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, frames);
    EXPECT_TRUE(frames.empty());
  }
}

// Copying what has arrived at each of the 130,000 pieces would take minutes.
TEST(Frame, FindsALongFrameAfterANegativeLength) {
  // The stray byte and the start of this frame's length read as a negative number.
  const Bytes body(8 << 20, 1);
  // The padded body has 8388616 bytes, so the length is 8388620, or 0c 00 80 00 on the wire.
  // Behind the stray byte the reader first sees ff 0c 00 80, whose top bit is set.
  const Bytes stream = Joined({{0xff}, FrameOf(5, body)});
  FrameReader reader(kCipher);
  std::vector<ReceiveData> frames;
  for (std::span rest(stream); !rest.empty();) {
    const size_t piece = std::min<size_t>(64, rest.size());
    reader.ReadBuffer(rest.first(piece), frames);
    rest = rest.subspan(piece);
  }
  EXPECT_TRUE(frames == std::vector<ReceiveData>({{body, 5}}));
}

TEST(Frame, RefusesALengthAboveTheLimitButKeepsWhatCameBefore) {
  std::vector<ReceiveData> frames;
  // 0 0 0 1 is 16777216, the largest length taken: the reader just waits for the rest and adds no
  // frame. One more throws.
  FrameReader(kCipher).ReadBuffer(Bytes{0, 0, 0, 1, 5, 0, 0, 0}, frames);
  EXPECT_THROW(FrameReader(kCipher).ReadBuffer(Joined({FrameOf(1, {}), {1, 0, 0, 1, 5, 0, 0, 0}}), frames),
               FrameTooLong);
  EXPECT_EQ(frames.size(), 1u);
}

}  // namespace
