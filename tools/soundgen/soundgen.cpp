// Writes the game's sound effects and music loops as WAV files. Everything is synthesised here
// from oscillators, noise and envelopes, so the game ships no recorded sound of anyone else's.
//
//   vellomar_soundgen OUTPUT_DIR

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numbers>
#include <vector>

#include "platform/audio/wav_file.h"

namespace {

constexpr int kRate = 22050;
constexpr float kTwoPi = 2.f * std::numbers::pi_v<float>;

using Buffer = std::vector<float>;

Buffer Silence(float seconds) { return Buffer(static_cast<size_t>(seconds * kRate), 0.f); }

// Small deterministic noise source: the same files on every build.
struct Noise {
  uint32_t state = 0x9E3779B9u;
  float Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) / 2147483648.f - 1.f;
  }
};

float Square(float phase) { return std::fmod(phase, 1.f) < 0.5f ? 1.f : -1.f; }
float Triangle(float phase) { return 4.f * std::fabs(std::fmod(phase, 1.f) - 0.5f) - 1.f; }
float Sine(float phase) { return std::sin(kTwoPi * phase); }

// A tone gliding from `from` to `to` Hz with an attack/exponential-decay envelope.
void AddTone(Buffer& out, float start, float seconds, float from, float to, float gain,
             const std::function<float(float)>& wave, float decay = 6.f) {
  const auto first = static_cast<size_t>(start * kRate);
  const auto count = static_cast<size_t>(seconds * kRate);
  if (out.size() < first + count) out.resize(first + count, 0.f);
  float phase = 0.f;
  for (size_t i = 0; i < count; ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float u = t / seconds;
    const float frequency = from + (to - from) * u;
    phase += frequency / kRate;
    const float attack = std::min(1.f, t / 0.004f);
    const float envelope = attack * std::exp(-decay * u) * (1.f - u);
    out[first + i] += gain * envelope * wave(phase);
  }
}

void AddNoise(Buffer& out, float start, float seconds, float gain, float decay, float smoothing) {
  const auto first = static_cast<size_t>(start * kRate);
  const auto count = static_cast<size_t>(seconds * kRate);
  if (out.size() < first + count) out.resize(first + count, 0.f);
  Noise noise;
  float low = 0.f;
  for (size_t i = 0; i < count; ++i) {
    const float u = static_cast<float>(i) / static_cast<float>(count);
    low += smoothing * (noise.Next() - low);  // one-pole low-pass: darker for small smoothing
    out[first + i] += gain * std::exp(-decay * u) * (1.f - u) * low;
  }
}

float Note(int semitonesFromA4) { return 440.f * std::pow(2.f, static_cast<float>(semitonesFromA4) / 12.f); }

// A loop of `bars` bars of four beats: bass on each beat, an arpeggio on eighths, a soft hat.
Buffer MusicLoop(float bpm, const std::vector<int>& chordRoots, const std::vector<int>& melody,
                 float brightness) {
  const float beat = 60.f / bpm;
  const float length = beat * 4.f * static_cast<float>(chordRoots.size());
  Buffer out = Silence(length);
  for (size_t bar = 0; bar < chordRoots.size(); ++bar) {
    const int root = chordRoots[bar];
    for (int b = 0; b < 4; ++b) {
      const float at = (static_cast<float>(bar) * 4.f + static_cast<float>(b)) * beat;
      AddTone(out, at, beat * 0.9f, Note(root - 24), Note(root - 24), 0.32f, Triangle, 3.f);
      AddNoise(out, at + beat * 0.5f, 0.05f, 0.05f * brightness, 8.f, 0.9f);
      for (int e = 0; e < 2; ++e) {
        static constexpr int kArp[] = {0, 4, 7, 12, 7, 4, 0, 7};
        const int step = kArp[(b * 2 + e) % 8];
        const float noteAt = at + static_cast<float>(e) * beat * 0.5f;
        AddTone(out, noteAt, beat * 0.45f, Note(root + step), Note(root + step), 0.12f * brightness, Square,
                5.f);
      }
    }
  }
  for (size_t i = 0; i < melody.size(); ++i) {
    if (melody[i] == 99) continue;  // rest
    AddTone(out, static_cast<float>(i) * beat, beat * 0.95f, Note(melody[i]), Note(melody[i]), 0.16f, Sine,
            2.f);
  }
  out.resize(static_cast<size_t>(length * kRate));  // tails past the end would break the loop
  return out;
}

bool Write(const std::filesystem::path& dir, const char* name, const Buffer& buffer) {
  float peak = 0.f;
  for (const float s : buffer) peak = std::max(peak, std::fabs(s));
  const float scale = peak > 0.f ? 0.85f / peak : 0.f;
  vellomar::WavData data{kRate, 1, {}};
  data.samples.reserve(buffer.size());
  for (const float s : buffer) data.samples.push_back(static_cast<int16_t>(std::lround(s * scale * 32767.f)));
  const std::vector<uint8_t> bytes = vellomar::WriteWav(data);
  std::ofstream out(dir / (std::string(name) + ".wav"), std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) {
    std::fprintf(stderr, "soundgen: could not write %s\n", (dir / name).c_str());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: vellomar_soundgen OUTPUT_DIR\n");
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::error_code error;
  std::filesystem::create_directories(dir, error);

  Buffer click = Silence(0.06f);
  AddTone(click, 0.f, 0.05f, 1800.f, 1200.f, 0.6f, Square, 9.f);

  Buffer bounce = Silence(0.12f);
  AddTone(bounce, 0.f, 0.11f, 660.f, 520.f, 0.7f, Triangle, 5.f);

  Buffer breakSound = Silence(0.2f);
  AddNoise(breakSound, 0.f, 0.18f, 0.7f, 6.f, 0.6f);
  AddTone(breakSound, 0.f, 0.1f, 900.f, 300.f, 0.3f, Square, 6.f);

  Buffer explosion = Silence(0.9f);
  AddNoise(explosion, 0.f, 0.85f, 1.f, 4.f, 0.08f);
  AddTone(explosion, 0.f, 0.5f, 120.f, 40.f, 0.6f, Sine, 3.f);

  Buffer powerUp = Silence(0.4f);
  AddTone(powerUp, 0.f, 0.35f, 400.f, 1400.f, 0.5f, Square, 2.f);

  Buffer coin = Silence(0.3f);
  AddTone(coin, 0.f, 0.08f, Note(14), Note(14), 0.5f, Square, 1.f);
  AddTone(coin, 0.07f, 0.22f, Note(19), Note(19), 0.5f, Square, 4.f);

  Buffer win = Silence(1.2f);
  const int winNotes[] = {3, 7, 10, 15};
  for (int i = 0; i < 4; ++i)
    AddTone(win, 0.14f * static_cast<float>(i), i == 3 ? 0.7f : 0.16f, Note(winNotes[i]), Note(winNotes[i]),
            0.5f, Square, 3.f);

  Buffer lose = Silence(1.1f);
  const int loseNotes[] = {3, 2, 1, -2};
  for (int i = 0; i < 4; ++i)
    AddTone(lose, 0.22f * static_cast<float>(i), i == 3 ? 0.5f : 0.24f, Note(loseNotes[i]),
            Note(loseNotes[i] - 1), 0.5f, Triangle, 3.f);

  const Buffer menuMusic =
      MusicLoop(96.f, {0, -4, 3, -2}, {12, 99, 10, 7, 8, 99, 7, 3, 10, 99, 7, 5, 7, 99, 99, 99}, 0.6f);
  const Buffer gameMusic =
      MusicLoop(128.f, {-9, -5, -2, -7}, {3, 5, 7, 99, 7, 10, 7, 5, 5, 7, 10, 99, 12, 10, 7, 99}, 1.f);

  bool ok = true;
  ok &= Write(dir, "click", click);
  ok &= Write(dir, "bounce", bounce);
  ok &= Write(dir, "break", breakSound);
  ok &= Write(dir, "explosion", explosion);
  ok &= Write(dir, "powerup", powerUp);
  ok &= Write(dir, "coin", coin);
  ok &= Write(dir, "win", win);
  ok &= Write(dir, "lose", lose);
  ok &= Write(dir, "music_menu", menuMusic);
  ok &= Write(dir, "music_gameplay", gameMusic);
  return ok ? 0 : 1;
}
