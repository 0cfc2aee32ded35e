#include "platform/audio/audio_clip.h"

#include <fstream>

#include "framework/core/check.h"
#include "framework/core/log.h"
#include "platform/audio/wav_file.h"

namespace vellomar {

AudioClip::AudioClip(std::string name, int32_t sampleRate, int32_t channels, std::vector<int16_t> samples)
    : _name(std::move(name)),
      _sampleRate(sampleRate > 0 ? sampleRate : 1),
      _channels(channels > 0 ? channels : 1),
      _samples(std::move(samples)) {}

std::shared_ptr<const AudioClip> AudioClip::Load(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  VM_FAIL_COND_V_MSG(!in, nullptr, "Audio clip " + file.string() + " could not be opened");
  // Read in one go: the music is a megabyte, and start-up waits for it.
  const std::streamoff size = in.tellg();
  VM_FAIL_COND_V_MSG(size < 0, nullptr, "Audio clip " + file.string() + " could not be read");
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  in.seekg(0);
  VM_FAIL_COND_V_MSG(!in.read(reinterpret_cast<char*>(bytes.data()), size), nullptr,
                     "Audio clip " + file.string() + " could not be read");
  WavReadResult read = ReadWav(bytes);
  VM_FAIL_COND_V_MSG(!read.ok, nullptr, "Audio clip " + file.string() + " is not usable: " + read.error);
  return std::make_shared<const AudioClip>(file.stem().string(), read.data.sampleRate, read.data.channels,
                                           std::move(read.data.samples));
}

}  // namespace vellomar
