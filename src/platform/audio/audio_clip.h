#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace vellomar {

// Decoded sound: interleaved signed 16-bit samples. Clips are shared, read-only assets; sources
// and their clones hold the same clip.
class AudioClip {
 public:
  AudioClip(std::string name, int32_t sampleRate, int32_t channels, std::vector<int16_t> samples);

  // A WAV file (PCM, 8 or 16 bit, mono or stereo); nullptr and one error line naming the file
  // when it can't be read. The clip is named after the file's stem.
  static std::shared_ptr<const AudioClip> Load(const std::filesystem::path& file);
  // The longest music layer is a few megabytes; a larger file is no sound of the game.
  static constexpr std::size_t kMaxFileBytes = 64 << 20;

  const std::string& name() const { return _name; }
  int32_t sampleRate() const { return _sampleRate; }
  int32_t channels() const { return _channels; }
  int64_t frames() const { return static_cast<int64_t>(_samples.size()) / _channels; }
  // Seconds of sound.
  double length() const { return static_cast<double>(frames()) / _sampleRate; }
  const std::vector<int16_t>& samples() const { return _samples; }

 private:
  std::string _name;
  int32_t _sampleRate;
  int32_t _channels;
  std::vector<int16_t> _samples;
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

}  // namespace vellomar
