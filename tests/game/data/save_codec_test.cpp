#include "game/data/save_codec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/late_game_save.h"

namespace vellomar {
namespace {

// Standard Base64 written out by hand, so the stored texts of the cases do not come from the
// encoder under test.
std::string Base64(const std::string& bytes) {
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string text;
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
    unsigned chunk = 0;
    for (std::size_t j = 0; j < 3; ++j)
      chunk = chunk << 8 | (j < n ? static_cast<unsigned char>(bytes[i + j]) : 0u);
    for (std::size_t k = 0; k < 4; ++k)
      text.push_back(k <= n ? kAlphabet[(chunk >> (18 - 6 * k)) & 63] : '=');
  }
  return text;
}

TEST(SaveCodec, AFreshSaveIsSixBytesAndEightCharacters) {
  const PlayerGameData fresh = FreshSave();
  EXPECT_EQ(SerializeSave(fresh), Bytes({0x10, 0x05, 0x18, 0x05, 0x20, 0x01}));
  EXPECT_EQ(EncodeSave(fresh), "EAUYBSAB");
  EXPECT_EQ(fresh.diamonds(), 0);
  EXPECT_FALSE(fresh.has_storedata());
  EXPECT_TRUE(fresh.unlockedids().empty());
}

TEST(SaveCodec, OurBase64MatchesTheStandardAlphabetWithPadding) {
  // The hand encoder above must agree with the codec, or the cases below prove nothing.
  PlayerGameData save = FreshSave();
  save.set_diamonds(1234567);
  save.add_unlockedids(-5);
  EXPECT_EQ(Base64(SerializeSave(save)), EncodeSave(save));
  save.set_localization(1);
  EXPECT_EQ(Base64(SerializeSave(save)), EncodeSave(save));
}

struct WireCase {
  const char* name;
  std::string stored;     // bytes as some writer left them
  std::string rewritten;  // the bytes we write after reading them
  friend void PrintTo(const WireCase& c, std::ostream* out) { *out << c.name; }
};

const WireCase kWireCases[] = {
    // Diamonds 0 written explicitly reads as the default and is not written again.
    {"ExplicitZero", Bytes({0x08, 0x00, 0x10, 0x05}), Bytes({0x10, 0x05})},
    // UnlockedIds written unpacked (wire type 0) come back packed (wire type 2).
    {"UnpackedIds", Bytes({0x58, 0x01, 0x58, 0x96, 0x01}), Bytes({0x5A, 0x03, 0x01, 0x96, 0x01})},
    // Fields the schema does not know (30 as a varint, 99 as bytes) survive, after the known ones.
    {"UnknownFields", Bytes({0x08, 0x07, 0xF0, 0x01, 0x2A, 0x9A, 0x06, 0x03, 'n', 'e', 'w'}),
     Bytes({0x08, 0x07, 0xF0, 0x01, 0x2A, 0x9A, 0x06, 0x03, 'n', 'e', 'w'})},
    // An empty StoreData is written as its field with length 0.
    {"EmptyStoreData", Bytes({0x82, 0x01, 0x00}), Bytes({0x82, 0x01, 0x00})},
    // A world entry without results stays; map entries are written with key and value.
    {"EmptyWorld", Bytes({0x7A, 0x02, 0x08, 0x02}), Bytes({0x7A, 0x04, 0x08, 0x02, 0x12, 0x00})},
    // An old 32-bit timestamp of -1 (ten-byte varint) reads the same in 64 bits.
    {"OldNegativeTimestamp", Bytes({0x40, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}),
     Bytes({0x40, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01})},
};

class SaveWireForm : public ::testing::TestWithParam<WireCase> {};

TEST_P(SaveWireForm, ReadsAndIsWrittenBackAsExpected) {
  PlayerGameData save;
  ASSERT_EQ(DecodeSave(Base64(GetParam().stored), save), std::nullopt);
  EXPECT_EQ(SerializeSave(save), GetParam().rewritten);
}

INSTANTIATE_TEST_SUITE_P(Cases, SaveWireForm, ::testing::ValuesIn(kWireCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SaveCodec, ReadsTheFieldsTheWireCasesCarry) {
  PlayerGameData save;
  ASSERT_EQ(DecodeSave(Base64(Bytes({0x58, 0x01, 0x58, 0x96, 0x01})), save), std::nullopt);
  EXPECT_EQ(std::vector<int32_t>(save.unlockedids().begin(), save.unlockedids().end()),
            (std::vector<int32_t>{1, 150}));
  ASSERT_EQ(DecodeSave(Base64(Bytes({0x82, 0x01, 0x00})), save), std::nullopt);
  EXPECT_TRUE(save.has_storedata());
  ASSERT_EQ(DecodeSave(Base64(Bytes({0x7A, 0x02, 0x08, 0x02})), save), std::nullopt);
  ASSERT_TRUE(save.worldprogression().contains(2));
  EXPECT_TRUE(save.worldprogression().at(2).levelresult().empty());
}

TEST(SaveCodec, TimestampsAfter2038RoundTrip) {
  PlayerGameData save;
  const int64_t after2038 = 2147483648LL;  // 2038-01-19 03:14:08 UTC
  save.set_lastdailybonusdisplaytimestamp(after2038);
  PlayerGameData read;
  ASSERT_EQ(DecodeSave(EncodeSave(save), read), std::nullopt);
  EXPECT_EQ(read.lastdailybonusdisplaytimestamp(), after2038);
}

struct BadTextCase {
  const char* name;
  std::string text;
  const char* reason;
  friend void PrintTo(const BadTextCase& c, std::ostream* out) { *out << c.name; }
};

const BadTextCase kBadTexts[] = {
    {"NotBase64", "not base64 at all!", "Base64"},
    {"WrongAlphabet", "EAUYBSA_", "Base64"},
    {"BrokenPadding", "EAUYBSA=B", "Base64"},
    {"CutOff", "EAUYBSA", "Base64"},
    {"WithoutPadding", "EAUYBQ", "Base64"},
    {"LineBreak", "EAUYBSAB\n", "Base64"},
    {"Space", "EAUY BSAB", "Base64"},
    // A field header with wire type 7 does not exist.
    {"InvalidWireType", "Dw==", "PlayerGameData"},
    // A length-delimited field that claims more bytes than follow.
    {"TruncatedField", "ggEF", "PlayerGameData"},
};

class UnreadableSaveText : public ::testing::TestWithParam<BadTextCase> {};

TEST_P(UnreadableSaveText, IsRejectedWithItsReason) {
  PlayerGameData save;
  const std::optional<std::string> failure = DecodeSave(GetParam().text, save);
  ASSERT_TRUE(failure.has_value());
  EXPECT_NE(failure->find(GetParam().reason), std::string::npos) << *failure;
}

INSTANTIATE_TEST_SUITE_P(Cases, UnreadableSaveText, ::testing::ValuesIn(kBadTexts),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vellomar
