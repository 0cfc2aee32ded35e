#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vellomar {

struct WavData {
  int32_t sampleRate = 0;
  int32_t channels = 0;
  std::vector<int16_t> samples;  // interleaved, 16-bit
};

struct WavReadResult {
  bool ok = false;
  std::string error;  // what is wrong with the bytes when !ok
  WavData data;
};

// RIFF/WAVE with PCM data of 8 or 16 bits per sample and 1 or 2 channels; anything else is
// refused with a reason, never guessed at.
WavReadResult ReadWav(std::span<const uint8_t> bytes);

// The bytes of a 16-bit PCM WAV file.
std::vector<uint8_t> WriteWav(const WavData& data);

}  // namespace vellomar
