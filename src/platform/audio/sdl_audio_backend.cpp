/*
 * Plays clips through SDL_mixer: Play turns a clip into a cached Mix_Chunk, starts it on a free
 * channel and returns an id made of the channel and its generation. Later calls compare that
 * generation first, so an id whose channel a newer sound has taken does nothing.
 */
#include "platform/audio/sdl_audio_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "framework/core/check.h"
#include "framework/core/log.h"
#include "platform/audio/wav_file.h"

namespace vellomar {
namespace {
constexpr int kChannels = 64;  // every pack voice of the game at once, with room to spare
constexpr int kSampleRate = 44100;
}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  if (Mix_OpenAudio(kSampleRate, AUDIO_S16SYS, 2, 1024) != 0) {
    error = Mix_GetError();
    // No object exists yet whose destructor would balance the SDL_InitSubSystem above.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  const int channels = Mix_AllocateChannels(kChannels);
  return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend(channels));
}

SdlAudioBackend::SdlAudioBackend(int channels) : _generations(static_cast<size_t>(channels), 0) {}

SdlAudioBackend::~SdlAudioBackend() {
  // -1 halts every channel; the chunks are then freed while the mixer is still open.
  Mix_HaltChannel(-1);
  for (auto& [clip, cached] : _chunks) Mix_FreeChunk(cached.chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioBackend::ChunkOf(const AudioClip& clip) {
  auto found = _chunks.find(&clip);
  if (found != _chunks.end() && found->second.samples == clip.samples().data()) return found->second.chunk;
  if (found != _chunks.end()) {
    // Mix_FreeChunk also stops any channel still playing the old chunk.
    Mix_FreeChunk(found->second.chunk);
    _chunks.erase(found);
  }
  // Going through WAV bytes lets SDL_mixer convert the clip to the device's format.
  const std::vector<uint8_t> bytes = WriteWav({clip.sampleRate(), clip.channels(), clip.samples()});
  // The chunk gets its own converted samples, so `bytes` may die on return; the final 1 makes
  // SDL_mixer close the stream.
  Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
  VM_FAIL_COND_V_MSG(
      chunk == nullptr, nullptr,
      "Audio clip " + clip.name() + " could not be prepared for the device: " + Mix_GetError());
  _chunks[&clip] = {clip.samples().data(), chunk};
  return chunk;
}

void SdlAudioBackend::Apply(int channel, const VoiceSettings& settings) {
  Mix_Volume(channel, static_cast<int>(std::clamp(settings.volume, 0.f, 1.f) * MIX_MAX_VOLUME));
  const float pan = std::clamp(settings.pan, -1.f, 1.f);
  // Panning only lowers the far side: pan 0.5 gives left 127 and right 255, pan 0 leaves both at
  // 255.
  const auto left = static_cast<Uint8>(255.f * std::min(1.f, 1.f - pan));
  const auto right = static_cast<Uint8>(255.f * std::min(1.f, 1.f + pan));
  Mix_SetPanning(channel, left, right);
}

VoiceId SdlAudioBackend::Play(const AudioClip& clip, const VoiceSettings& settings) {
  Mix_Chunk* chunk = ChunkOf(clip);
  if (chunk == nullptr) return {};
  // The first -1 asks for any free channel, and with none free the call returns -1; a loop count
  // of -1 repeats forever, 0 plays once.
  const int channel = Mix_PlayChannel(-1, chunk, settings.loop ? -1 : 0);
  if (channel < 0 || channel >= static_cast<int>(_generations.size())) return {};
  Apply(channel, settings);
  // Raising the generation retires the ids handed out earlier for this channel.
  return {channel, ++_generations[static_cast<size_t>(channel)]};
}

bool SdlAudioBackend::Current(VoiceId voice) const {
  return voice.slot >= 0 && voice.slot < static_cast<int32_t>(_generations.size()) &&
         _generations[static_cast<size_t>(voice.slot)] == voice.generation;
}

void SdlAudioBackend::Stop(VoiceId voice) {
  if (Current(voice)) Mix_HaltChannel(voice.slot);
}

bool SdlAudioBackend::IsPlaying(VoiceId voice) const {
  // The generation stays the same after a sound ends, so the mixer must be asked too.
  return Current(voice) && Mix_Playing(voice.slot) != 0;
}

void SdlAudioBackend::Update(VoiceId voice, const VoiceSettings& settings) {
  if (IsPlaying(voice)) Apply(voice.slot, settings);
}

void SdlAudioBackend::SetMasterGain(float gain) {
  _masterGain = std::clamp(gain, 0.f, 1.f);
  // The mixer applies this on top of each channel's own volume, so Apply needs no gain.
  Mix_MasterVolume(static_cast<int>(_masterGain * MIX_MAX_VOLUME));
}

}  // namespace vellomar
