/*
 * Converts between WAV bytes and interleaved 16-bit samples, putting numbers together byte by byte
 * in little-endian order whatever the host's own order. ReadWav walks the chunks, keeps the format
 * and returns at the first data chunk, while WriteWav puts a 44-byte header before the samples.
 * The small readers check no bounds, so ReadWav must do so before calling them.
 */
#include "platform/audio/wav_file.h"

#include <cstring>

namespace vellomar {
namespace {

uint32_t ReadU32(std::span<const uint8_t> bytes, size_t at) {
  // Each byte is widened before its shift, as a high byte shifted by 24 would not fit an int; 44
  // AC 00 00 in hex reads as 44100.
  return static_cast<uint32_t>(bytes[at]) | static_cast<uint32_t>(bytes[at + 1]) << 8 |
         static_cast<uint32_t>(bytes[at + 2]) << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
}

uint16_t ReadU16(std::span<const uint8_t> bytes, size_t at) {
  return static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

bool TagIs(std::span<const uint8_t> bytes, size_t at, const char* tag) {
  return std::memcmp(bytes.data() + at, tag, 4) == 0;
}

void PutU32(std::vector<uint8_t>& out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void PutU16(std::vector<uint8_t>& out, uint16_t value) {
  out.push_back(static_cast<uint8_t>(value));
  out.push_back(static_cast<uint8_t>(value >> 8));
}

void PutTag(std::vector<uint8_t>& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

WavReadResult Fail(std::string reason) {
  WavReadResult result;
  result.error = std::move(reason);
  return result;
}

}  // namespace

WavReadResult ReadWav(std::span<const uint8_t> bytes) {
  if (bytes.size() < 12 || !TagIs(bytes, 0, "RIFF") || !TagIs(bytes, 8, "WAVE"))
    return Fail("not a RIFF/WAVE file");
  uint16_t format = 0;
  uint16_t channels = 0;
  uint32_t rate = 0;
  uint16_t bits = 0;
  bool haveFormat = false;
  size_t at = 12;
  // A chunk header takes 8 bytes; a shorter tail ends the walk.
  while (at + 8 <= bytes.size()) {
    const uint32_t size = ReadU32(bytes, at + 4);
    const size_t body = at + 8;
    // The loop condition keeps `body` within the file, so the subtraction cannot wrap, whereas
    // `body + size` could where size_t has 32 bits.
    if (size > bytes.size() - body) return Fail("chunk runs past the end of the file");
    if (TagIs(bytes, at, "fmt ")) {
      // The fields read below end at byte 16; a longer format chunk is accepted and its extra
      // bytes skipped.
      if (size < 16) return Fail("format chunk too short");
      format = ReadU16(bytes, body);
      channels = ReadU16(bytes, body + 2);
      rate = ReadU32(bytes, body + 4);
      bits = ReadU16(bytes, body + 14);
      haveFormat = true;
    } else if (TagIs(bytes, at, "data")) {
      if (!haveFormat) return Fail("data chunk before the format chunk");
      if (format != 1) return Fail("only PCM data is supported");
      if (channels != 1 && channels != 2) return Fail("only mono and stereo are supported");
      if (bits != 8 && bits != 16) return Fail("only 8 and 16 bit samples are supported");
      if (rate == 0 || rate > 384000) return Fail("invalid sample rate");
      WavReadResult result;
      result.ok = true;
      result.data.sampleRate = static_cast<int32_t>(rate);
      result.data.channels = channels;
      const size_t width = bits / 8u;
      // Keeps whole frames only: 10 bytes of 16-bit stereo make 5 samples, rounded down to 4.
      const size_t count = size / width / channels * channels;
      result.data.samples.resize(count);
      const uint8_t* in = bytes.data() + body;
      int16_t* out = result.data.samples.data();
      if (bits == 8) {
        // 8-bit samples are unsigned around 128: 0 becomes -32768, 128 becomes 0 and 255 becomes
        // 32512.
        for (size_t i = 0; i < count; ++i) out[i] = static_cast<int16_t>((in[i] - 128) * 256);
      } else {
        for (size_t i = 0; i < count; ++i)
          out[i] = static_cast<int16_t>(static_cast<uint16_t>(in[2 * i] | in[2 * i + 1] << 8));
      }
      return result;
    }
    at = body + size + (size & 1u);  // chunks are padded to even sizes
  }
  return Fail(haveFormat ? "no data chunk" : "no format chunk");
}

std::vector<uint8_t> WriteWav(const WavData& data) {
  const auto dataBytes = static_cast<uint32_t>(data.samples.size() * 2);
  std::vector<uint8_t> out;
  out.reserve(44 + dataBytes);
  PutTag(out, "RIFF");
  // The RIFF size leaves out its own tag and size field: 44 header bytes less 8, plus the data.
  PutU32(out, 36 + dataBytes);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  PutU32(out, 16);
  PutU16(out, 1);
  PutU16(out, static_cast<uint16_t>(data.channels));
  PutU32(out, static_cast<uint32_t>(data.sampleRate));
  // Bytes per second, 176400 for 44100 Hz stereo; the next field is the bytes per frame, 4 for
  // stereo.
  PutU32(out, static_cast<uint32_t>(data.sampleRate * data.channels * 2));
  PutU16(out, static_cast<uint16_t>(data.channels * 2));
  PutU16(out, 16);
  PutTag(out, "data");
  PutU32(out, dataBytes);
  for (const int16_t sample : data.samples) PutU16(out, static_cast<uint16_t>(sample));
  return out;
}

}  // namespace vellomar
