/*
 * Checks the WAV reader against files made by the writer: samples survive a round trip, 8-bit
 * sound is widened to 16 bits, and damaged files are refused with a reason. The altered files are
 * patched at fixed offsets, which relies on the writer's 44-byte header.
 */
#include "platform/audio/wav_file.h"

#include <gtest/gtest.h>

#include <cstring>

namespace vellomar {
namespace {

TEST(WavFileTest, WrittenFileReadsBackTheSameSamples) {
  const WavData original{22050, 2, {0, 1, -1, 32767, -32768, 1234, -4321, 7}};
  const WavReadResult read = ReadWav(WriteWav(original));
  ASSERT_TRUE(read.ok) << read.error;
  EXPECT_EQ(read.data.sampleRate, 22050);
  EXPECT_EQ(read.data.channels, 2);
  EXPECT_EQ(read.data.samples, original.samples);
}

TEST(WavFileTest, EightBitSamplesAreWidenedAroundTheMidpoint) {
  std::vector<uint8_t> bytes = WriteWav({8000, 1, {0, 0}});
  // Rewrite as an 8-bit file holding 0, 128, 255.
  bytes[34] = 8;  // bits per sample
  bytes[40] = 3;  // data size
  bytes.resize(44);
  // Chunks are padded to an even length. Four bytes replace the four removed, so the RIFF size in
  // the header still fits.
  bytes.insert(bytes.end(), {0, 128, 255, 0});  // three samples and the pad byte
  const WavReadResult read = ReadWav(bytes);
  ASSERT_TRUE(read.ok) << read.error;
  // Each sample becomes (value - 128) * 256, so 255 gives 32512, not 32767.
  EXPECT_EQ(read.data.samples, (std::vector<int16_t>{-32768, 0, 127 * 256}));
}

struct BadWav {
  const char* what;
  size_t offset;  // byte to overwrite in a valid file (or past the end: truncate to it)
  uint8_t value;
  const char* reason;
};

class WavRejectTest : public testing::TestWithParam<BadWav> {};

TEST_P(WavRejectTest, IsRefusedWithAReason) {
  std::vector<uint8_t> bytes = WriteWav({8000, 1, {1, 2, 3, 4}});
  const BadWav& bad = GetParam();
  // Offsets from 1000 up mean a cut: 1000 + 36 keeps the first 36 bytes, ending just before the
  // data chunk.
  if (bad.offset >= 1000) {
    bytes.resize(bad.offset - 1000);
  } else {
    bytes[bad.offset] = bad.value;
  }
  const WavReadResult read = ReadWav(bytes);
  EXPECT_FALSE(read.ok);
  EXPECT_NE(read.error.find(bad.reason), std::string::npos) << read.error;
}

// Byte 41 is the second byte of the little-endian data size, so 0x10 there turns 8 into 0x1008 =
// 4104 bytes, far more than the file holds.
INSTANTIATE_TEST_SUITE_P(Cases, WavRejectTest,
                         testing::Values(BadWav{"not riff", 0, 'X', "RIFF"},
                                         BadWav{"compressed", 20, 3, "PCM"},
                                         BadWav{"five channels", 22, 5, "mono and stereo"},
                                         BadWav{"24-bit", 34, 24, "8 and 16 bit"},
                                         BadWav{"data longer than file", 41, 0x10, "past the end"},
                                         BadWav{"header only", 1000 + 8, 0, "RIFF"},
                                         BadWav{"no data chunk", 1000 + 36, 0, "no data"}));

}  // namespace
}  // namespace vellomar
