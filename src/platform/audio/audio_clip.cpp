#include "platform/audio/audio_clip.h"

#include "framework/core/bounded_file.h"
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
  // A device or a pipe named as a sound must not be read forever.
  const BoundedFileText contents = ReadBoundedFile(file, kMaxFileBytes, "file");
  VM_FAIL_COND_V_MSG(!contents.text, nullptr,
                     "Audio clip " + file.string() + " could not be opened: " + contents.error);
  // Read in place: the music is a megabyte, and start-up waits for it.
  const std::string& text = *contents.text;
  WavReadResult read = ReadWav({reinterpret_cast<const uint8_t*>(text.data()), text.size()});
  VM_FAIL_COND_V_MSG(!read.ok, nullptr, "Audio clip " + file.string() + " is not usable: " + read.error);
  return std::make_shared<const AudioClip>(file.stem().string(), read.data.sampleRate, read.data.channels,
                                           std::move(read.data.samples));
}

}  // namespace vellomar
