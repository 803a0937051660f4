/*
 * Compares the bytes that BinaryWriter makes with written-out hex and feeds the same or damaged
 * hex to BinaryReader. Single values, lists, maps and records go through the same few helpers,
 * which encode one field, decode over an existing value and check the round trip. Later tests
 * cover counts, values that are missing or malformed, and the buffer and position handling of the
 * two classes themselves.
 */
#include <gmock/gmock.h>

#include "hex.h"
#include "wire/binary_reader.h"
#include "wire/binary_writer.h"
#include "wire/messages/logic.h"

namespace Serializer {
namespace {

using LogicSer::CampType;
using LogicSer::Position;
using std::map;
using std::vector;
using testing::ElementsAre;
using testing::Pair;

template <class T>
std::string Written(const T& field, ByteOrder order = ByteOrder::LittleEndian) {
  BinaryWriter writer(order);
  // Marks the one field as present; the flag itself doesn't appear in the bytes.
  writer.SetFlag(1);
  writer.Write(field);
  return ToHex(writer.ToBytes());
}

template <class T>
T ReadOver(T field, const std::string& hex, ByteOrder order = ByteOrder::LittleEndian) {
  const auto bytes = FromHex(hex);
  BinaryReader reader(bytes, order);
  reader.SetFlag(1);
  reader.Read(field);
  return field;
}

template <class T>
void ExpectEncoding(const T& field, const std::string& hex, ByteOrder order = ByteOrder::LittleEndian) {
  EXPECT_EQ(Written(field, order), hex);
  // Comparing the bytes written again, not the values, works for records behind a Ref too.
  EXPECT_EQ(Written(ReadOver(T{}, hex, order), order), hex);
  // Drops the last byte. Every encoding needs all its bytes, so reading must fail and not return a
  // partial value.
  EXPECT_THROW(ReadOver(T{}, hex.substr(0, hex.size() - 2), order), CodecError) << hex;
}

Ref<Position> AtX(int x) {
  auto position = MakeRef<Position>();
  position->x = x;
  return position;
}

TEST(Codec, EncodesEveryKindAndShape) {
  ExpectEncoding(true, "01");
  ExpectEncoding(uint8_t{200}, "C8");
  ExpectEncoding(int16_t{-2}, "FE FF");
  ExpectEncoding(-1, "FF FF FF FF");
  ExpectEncoding(258u, "02 01 00 00");
  ExpectEncoding(258u, "00 00 01 02", ByteOrder::BigEndian);
  ExpectEncoding(int64_t{1}, "01 00 00 00 00 00 00 00");
  ExpectEncoding(1.0f, "00 00 80 3F");
  ExpectEncoding(1.0, "00 00 00 00 00 00 F0 3F");
  ExpectEncoding(1.0, "3F F0 00 00 00 00 00 00", ByteOrder::BigEndian);
  ExpectEncoding(Text("中"), "03 E4 B8 AD");
  ExpectEncoding(Text(""), "00");
  ExpectEncoding(CampType::Enemy, "FF FF FF FF");
  ExpectEncoding(CampType{77}, "4D 00 00 00");
  // A record opens with a mask: bit 0 says it exists and bit 1 that x follows, which makes 03.
  // With x at 0 the mask is 01 and nothing follows, and a null record is 00.
  ExpectEncoding(AtX(5), "03 05 00 00 00");

  ExpectEncoding(vector{1, 2}, "02 01 00 00 00 02 00 00 00");
  ExpectEncoding(vector{true, false}, "02 01 00");
  // A Text with no text is written as length 0, just like the empty text.
  ExpectEncoding(vector<Text>{"ab", {}}, "02 02 61 62 00");
  ExpectEncoding(vector{CampType::Enemy}, "01 FF FF FF FF");
  ExpectEncoding(vector<Ref<Position>>{nullptr, AtX(0)}, "02 00 01");

  ExpectEncoding(map<int, int>{{1, 1001}}, "01 01 00 00 00 E9 03 00 00");
  ExpectEncoding(map<std::string, bool>{{"ab", true}}, "01 02 61 62 01");
  ExpectEncoding(map<int64_t, Ref<Position>>{{5, AtX(3)}}, "01 05 00 00 00 00 00 00 00 03 03 00 00 00");
  ExpectEncoding(map<int16_t, Ref<Position>>{{-2, nullptr}}, "01 FE FF 00");
  ExpectEncoding(map<int, Text>{{7, ""}}, "01 07 00 00 00 00");
  ExpectEncoding(map<Ref<Position>, CampType>{{AtX(0), CampType::Enemy}}, "01 01 FF FF FF FF");
}

template <class... Kinds>
void ExpectEveryPairToSurvive(const Kinds&... samples) {
  const auto withKey = [&]<class Key>(const Key& key) {
    (ExpectEncoding(map<Key, Kinds>{{key, samples}}, "01 " + Written(key) + " " + Written(samples)), ...);
  };
  (withKey(samples), ...);
}

TEST(Codec, MapsPairAnyKeyWithAnyValue) {
  // One kind for each way of writing a value: the other numbers differ only in width.
  ExpectEveryPairToSurvive(true, 2.5f, Text("玉"), CampType::Enemy, AtX(3));
}

TEST(Codec, CountsAreVarints) {
  // Each byte carries 7 bits, lowest first, and its top bit says that more follow. 300 is 2 * 128
  // + 44, so it becomes 44 + 128 = AC and then 02.
  const std::pair<size_t, const char*> cases[] = {{127, "7F"}, {128, "80 01"}, {300, "AC 02"}, {16384, "80 80 01"}};
  for (const auto& [count, hex] : cases) {
    const std::string written = Written(vector<uint8_t>(count, 0xEE));
    EXPECT_THAT(written, testing::StartsWith(std::string(hex) + " EE"));
    EXPECT_EQ(ReadOver(vector<uint8_t>{}, written).size(), count);
  }
  // The eighth byte ends a varint whatever its top bit says.
  EXPECT_THAT(ReadOver(vector<uint8_t>{}, "81 80 80 80 80 80 80 80 EE"), ElementsAre(0xEE));
}

TEST(Codec, ReadingReplacesCollectionsButKeepsWhatIsMissing) {
  EXPECT_TRUE(ReadOver(false, "02"));
  // Length 0 leaves the old text, and a null record leaves the old one; a record that is present
  // but has no fields comes back with its defaults.
  EXPECT_EQ(ReadOver(Text("kept"), "00"), "kept");
  EXPECT_EQ(ReadOver(AtX(4), "00")->x, 4);
  EXPECT_EQ(ReadOver(AtX(4), "01")->x, 0);
  EXPECT_TRUE(ReadOver(vector{1}, "00").empty());
  // Of two entries with the same key the last one wins, and the old entry 9 is gone.
  EXPECT_THAT(ReadOver(map<uint8_t, uint8_t>{{9, 9}}, "02 01 05 01 06"), ElementsAre(Pair(1, 6)));
  EXPECT_THAT(ReadOver(map<uint8_t, uint8_t>{}, "03 03 07 01 08 03 09"), ElementsAre(Pair(1, 8), Pair(3, 9)));
  // Record keys are told apart by identity, so two records with equal content stay two entries.
  EXPECT_EQ(ReadOver(map<Ref<Position>, bool>{}, "02 01 00 01 00").size(), 2u);
}

TEST(Codec, DistrustsItsInput) {
  EXPECT_EQ(ReadOver(Text(), "03 61 FF 62"), "a\uFFFDb");

  // The eight count bytes make 2^56 - 1 while only two bytes follow, so the count has to be
  // refused.
  const std::string hugeCount = "FF FF FF FF FF FF FF 7F 01 01";
  EXPECT_THROW(ReadOver(Text(), hugeCount), CodecError);
  EXPECT_THROW(ReadOver(vector<int64_t>{}, hugeCount), CodecError);
  EXPECT_THROW(ReadOver(map<bool, bool>{}, hugeCount), CodecError);
  // A key must be there: neither a text of length 0 nor a null record can be one.
  EXPECT_THROW(ReadOver(map<std::string, bool>{}, "01 00 01"), CodecError);
  EXPECT_THROW(ReadOver(map<Ref<Position>, bool>{}, "01 00 01"), CodecError);
}

TEST(BinaryWriter, GrowsFromAnySize) {
  for (const uint32_t size : {0, 1, 256}) {
    BinaryWriter writer(ByteOrder::LittleEndian);
    // These two bytes must be missing from the result, as Reset discards what was written.
    writer.PutUint16(0xFFFF);
    writer.Reset(size);
    // 33 * 8 = 264 bytes exceed even the largest starting size, so every round has to grow.
    for (int i = 0; i < 33; ++i) writer.PutUint64(0x0707070707070707);
    EXPECT_EQ(writer.ToBytes(), vector<uint8_t>(33 * 8, 7));
  }
}

TEST(BinaryReader, BackupMovesOnItsOwn) {
  const auto bytes = FromHex("01 02 03");
  BinaryReader reader(bytes, ByteOrder::LittleEndian);
  reader.SetFlag(0b11);
  reader.GetUint8();

  uint16_t field = 0;
  reader.Backup().Read(field);
  // The copy starts at the second byte, so it reads 02 03, lowest byte first.
  EXPECT_EQ(field, 0x0302);
  EXPECT_EQ(reader.GetFlag(), 0b11u);

  vector<uint8_t> rest(2);
  // The target has room for one byte only. The failed call must not move the reader, since the
  // next one still gets 2 and 3.
  EXPECT_THROW(reader.GetArray(std::span(rest).first(1), 2), CodecError);
  reader.GetArray(rest, 2);
  EXPECT_THAT(rest, ElementsAre(2, 3));
  EXPECT_THROW(reader.GetArray(rest, 1), CodecError);
}

}  // namespace
}  // namespace Serializer
