// Writes the game's sound effects and music loops as WAV files. Everything is synthesised here
// from oscillators, noise and envelopes, so the game ships no recorded sound of anyone else's;
// the same files come out of every build.
//
//   vellomar_soundgen OUTPUT_DIR

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <vector>

#include "platform/audio/wav_file.h"

namespace {

constexpr int kRate = 22050;
constexpr float kTwoPi = 2.f * std::numbers::pi_v<float>;
constexpr int kRest = 99;  // a melody step without a note

using Buffer = std::vector<float>;
using Wave = float (*)(float phase);

size_t Samples(float seconds) { return static_cast<size_t>(seconds * kRate); }
Buffer Silence(float seconds) { return Buffer(Samples(seconds), 0.f); }

// Small deterministic noise source.
struct Noise {
  uint32_t state = 0x9E3779B9u;
  float Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) / 2147483648.f - 1.f;
  }
};

float Sine(float phase) { return std::sin(kTwoPi * phase); }
float Triangle(float phase) { return 4.f * std::fabs(phase - std::floor(phase) - 0.5f) - 1.f; }
// A square's first three odd harmonics: its hollow colour without the harsh top.
float SoftSquare(float phase) {
  return (Sine(phase) + Sine(3.f * phase) / 3.f + Sine(5.f * phase) / 5.f) * 0.8f;
}

// How a note sounds: its wave, how fast it rises and dies, and its vibrato.
struct Voice {
  Wave wave = Sine;
  float attack = 0.004f;     // seconds
  float decay = 6.f;         // exponential decay over the note's length
  float vibratoDepth = 0.f;  // fraction of the frequency
  float vibratoRate = 5.5f;  // Hz
};

// A note gliding from `from` to `to` Hz; its envelope ends at zero, so it never clicks.
void AddTone(Buffer& out, float start, float seconds, float from, float to, float gain, const Voice& voice) {
  const size_t first = Samples(start);
  const size_t count = Samples(seconds);
  if (out.size() < first + count) out.resize(first + count, 0.f);
  float phase = 0.f;
  for (size_t i = 0; i < count; ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float u = t / seconds;
    const float vibrato = 1.f + voice.vibratoDepth * Sine(voice.vibratoRate * t);
    phase += (from + (to - from) * u) * vibrato / kRate;
    phase -= std::floor(phase);
    const float attack = std::min(1.f, t / voice.attack);
    out[first + i] += gain * attack * std::exp(-voice.decay * u) * (1.f - u) * voice.wave(phase);
  }
}

// Noise through a one-pole filter: `smoothing` near 1 keeps it bright, small values darken it;
// `highPass` keeps what the filter takes away (hats, sizzle).
void AddNoise(Buffer& out, float start, float seconds, float gain, float decay, float smoothing,
              bool highPass = false) {
  const size_t first = Samples(start);
  const size_t count = Samples(seconds);
  if (out.size() < first + count) out.resize(first + count, 0.f);
  Noise noise;
  float low = 0.f;
  for (size_t i = 0; i < count; ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float u = static_cast<float>(i) / static_cast<float>(count);
    const float sample = noise.Next();
    low += smoothing * (sample - low);
    const float attack = std::min(1.f, t / 0.002f);
    out[first + i] += gain * attack * std::exp(-decay * u) * (1.f - u) * (highPass ? sample - low : low);
  }
}

float Note(int semitonesFromA4) { return 440.f * std::pow(2.f, static_cast<float>(semitonesFromA4) / 12.f); }

void AddNote(Buffer& out, float start, float seconds, int note, float gain, const Voice& voice) {
  AddTone(out, start, seconds, Note(note), Note(note), gain, voice);
}

// --- Drums ----------------------------------------------------------------------------------

void Kick(Buffer& out, float at, float gain) {
  AddTone(out, at, 0.16f, 150.f, 42.f, gain, {Sine, 0.002f, 5.f});
}

void Snare(Buffer& out, float at, float gain) {
  AddNoise(out, at, 0.14f, gain, 5.f, 0.55f);
  AddTone(out, at, 0.08f, 200.f, 170.f, gain * 0.5f, {Triangle, 0.002f, 6.f});
}

void Hat(Buffer& out, float at, float gain) { AddNoise(out, at, 0.035f, gain, 6.f, 0.3f, true); }

// --- Music ----------------------------------------------------------------------------------

struct Chord {
  int root;  // semitones from A4 of the pad's root; the bass plays an octave below, the arpeggio above
  bool minor;
};

struct Song {
  float bpm;
  std::vector<Chord> bars;  // one chord a bar of four beats
  std::vector<int> melody;  // one note a beat (kRest for none)
  bool driving;             // gameplay: eighth-note bass, kick on every beat, snare on 2 and 4
};

// A loop that ends where it begins: tails running past the end are folded onto the start, as
// they would sound when the loop plays again.
Buffer MusicLoop(const Song& song) {
  const float beat = 60.f / song.bpm;
  const float length = beat * 4.f * static_cast<float>(song.bars.size());
  Buffer out = Silence(length + 2.f);
  const Voice pad{Sine, 0.25f, 1.2f, 0.004f, 4.5f};
  const Voice pluck{Triangle, 0.003f, 5.f};
  const Voice bass{SoftSquare, 0.006f, 3.f};
  const Voice lead{song.driving ? SoftSquare : Sine, 0.02f, 1.8f, 0.006f, 5.f};
  for (size_t bar = 0; bar < song.bars.size(); ++bar) {
    const Chord chord = song.bars[bar];
    const std::array<int, 3> triad{chord.root, chord.root + (chord.minor ? 3 : 4), chord.root + 7};
    const float barStart = static_cast<float>(bar) * 4.f * beat;
    for (const int note : triad) AddNote(out, barStart, beat * 4.f, note, song.driving ? 0.035f : 0.06f, pad);
    for (int b = 0; b < 4; ++b) {
      const float at = barStart + static_cast<float>(b) * beat;
      if (song.driving) {
        Kick(out, at, 0.34f);
        if (b % 2 == 1) Snare(out, at, 0.16f);
        for (int e = 0; e < 2; ++e) {
          const float eighth = at + static_cast<float>(e) * beat * 0.5f;
          AddNote(out, eighth, beat * 0.45f, chord.root - 12 + (e == 1 ? 12 : 0), 0.15f, bass);
          Hat(out, eighth + beat * 0.25f, 0.05f);
        }
      } else {
        if (b % 2 == 0) {
          Kick(out, at, 0.15f);
          AddNote(out, at, beat * 1.9f, chord.root - 12, 0.14f, {Sine, 0.01f, 2.f});
        }
        Hat(out, at + beat * 0.5f, 0.025f);
      }
      static constexpr int kArpeggio[] = {0, 1, 2, 1};
      for (int e = 0; e < 2; ++e) {
        const int note = triad[static_cast<size_t>(kArpeggio[(b * 2 + e) % 4])] + 12;
        AddNote(out, at + static_cast<float>(e) * beat * 0.5f, beat * 0.5f, note, 0.08f, pluck);
      }
    }
  }
  for (size_t i = 0; i < song.melody.size(); ++i) {
    if (song.melody[i] == kRest) continue;
    // A note held until the next one, so phrases sing instead of ticking.
    size_t held = 1;
    while (i + held < song.melody.size() && song.melody[i + held] == kRest && held < 3) ++held;
    AddNote(out, static_cast<float>(i) * beat, beat * (static_cast<float>(held) - 0.05f), song.melody[i],
            song.driving ? 0.16f : 0.18f, lead);
  }
  const size_t loop = Samples(length);
  for (size_t i = loop; i < out.size(); ++i) out[i - loop] += out[i];
  out.resize(loop);
  return out;
}

// --- Effects --------------------------------------------------------------------------------

Buffer Click() {
  Buffer out = Silence(0.05f);
  AddTone(out, 0.f, 0.035f, 1500.f, 1000.f, 0.6f, {Sine, 0.001f, 8.f});
  AddNoise(out, 0.f, 0.008f, 0.15f, 4.f, 0.8f, true);
  return out;
}

Buffer Bounce() {
  Buffer out = Silence(0.1f);
  AddTone(out, 0.f, 0.09f, 640.f, 540.f, 0.7f, {Triangle, 0.001f, 5.f});
  AddTone(out, 0.f, 0.05f, 1280.f, 1080.f, 0.15f, {Sine, 0.001f, 6.f});
  return out;
}

// Glassy: a few inharmonic partials over a short crunch.
Buffer Break() {
  Buffer out = Silence(0.22f);
  AddNoise(out, 0.f, 0.05f, 0.5f, 5.f, 0.7f, true);
  const float partials[] = {1320.f, 1980.f, 2790.f};
  for (size_t i = 0; i < 3; ++i)
    AddTone(out, 0.f, 0.2f - 0.04f * static_cast<float>(i), partials[i], partials[i] * 0.97f, 0.3f,
            {Sine, 0.001f, 5.f});
  return out;
}

Buffer Explosion() {
  Buffer out = Silence(0.9f);
  AddNoise(out, 0.f, 0.85f, 1.f, 4.f, 0.08f);
  AddNoise(out, 0.f, 0.25f, 0.25f, 6.f, 0.6f, true);
  AddTone(out, 0.f, 0.5f, 110.f, 35.f, 0.7f, {Sine, 0.003f, 3.f});
  return out;
}

// A quick rise through a major pentatonic, sparkling at the top.
Buffer PowerUp() {
  Buffer out = Silence(0.45f);
  const int notes[] = {3, 5, 7, 10, 15};
  for (size_t i = 0; i < 5; ++i)
    AddNote(out, 0.045f * static_cast<float>(i), 0.12f, notes[i], 0.4f, {SoftSquare, 0.003f, 4.f});
  AddNote(out, 0.22f, 0.22f, 27, 0.15f, {Sine, 0.003f, 4.f, 0.01f, 12.f});
  return out;
}

Buffer Coin() {
  Buffer out = Silence(0.32f);
  AddNote(out, 0.f, 0.08f, 14, 0.45f, {SoftSquare, 0.002f, 1.f});
  AddNote(out, 0.07f, 0.24f, 19, 0.45f, {SoftSquare, 0.002f, 4.f});
  return out;
}

// One ball gone, the match goes on: a short falling whistle, no melody.
Buffer BallLost() {
  Buffer out = Silence(0.5f);
  AddTone(out, 0.f, 0.45f, 900.f, 200.f, 0.5f, {Sine, 0.01f, 2.f, 0.03f, 9.f});
  AddTone(out, 0.f, 0.45f, 1800.f, 400.f, 0.1f, {Sine, 0.01f, 3.f});
  return out;
}

// The match won: a bright rising fanfare ending on a held major chord with a sparkle.
Buffer Win() {
  Buffer out = Silence(1.7f);
  const Voice brass{SoftSquare, 0.005f, 2.5f, 0.004f, 6.f};
  const int run[] = {3, 7, 10};
  for (size_t i = 0; i < 3; ++i) AddNote(out, 0.12f * static_cast<float>(i), 0.14f, run[i], 0.35f, brass);
  for (const int note : {15, 19, 22})
    AddNote(out, 0.36f, 1.3f, note, 0.25f, {SoftSquare, 0.01f, 2.f, 0.006f, 6.f});
  AddNote(out, 0.36f, 1.3f, 3, 0.25f, {Triangle, 0.01f, 2.f});
  for (size_t i = 0; i < 4; ++i)
    AddNote(out, 0.5f + 0.09f * static_cast<float>(i), 0.25f, 34 + static_cast<int>(i % 2) * 5, 0.06f,
            {Sine, 0.002f, 5.f});
  return out;
}

// The match lost: a slow falling minor phrase, low and soft, the last note wavering.
Buffer Lose() {
  Buffer out = Silence(2.1f);
  const int notes[] = {-2, -3, -4};
  for (size_t i = 0; i < 3; ++i)
    AddNote(out, 0.38f * static_cast<float>(i), 0.36f, notes[i], 0.4f, {Triangle, 0.02f, 1.5f});
  AddNote(out, 1.14f, 0.95f, -5, 0.45f, {Triangle, 0.02f, 1.5f, 0.03f, 4.5f});
  AddNote(out, 1.14f, 0.95f, -17, 0.25f, {SoftSquare, 0.02f, 2.f});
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

// C major, calm: C Am F G C Am Dm G; the melody ends on the leading note back into the top.
const Song kMenuSong{92.f,
                     {{-9, false},
                      {-12, true},
                      {-16, false},
                      {-14, false},
                      {-9, false},
                      {-12, true},
                      {-19, true},
                      {-14, false}},
                     {7, kRest, 10, 7,  12, kRest, 10, 7,     8, 7, 5, 3, 5, kRest, kRest, kRest,
                      7, 10,    15, 12, 10, 7,     12, kRest, 8, 7, 5, 8, 7, 5,     2,     kRest},
                     false};

// A minor, driving: Am F C G twice, the second time higher.
const Song kGameplaySong{124.f,
                         {{-12, true},
                          {-16, false},
                          {-9, false},
                          {-14, false},
                          {-12, true},
                          {-16, false},
                          {-9, false},
                          {-14, false}},
                         {0, 3, 0, -5, -4, 0,  -4, -7, -5, -2, 3,  -2, 2, 0,  -2, kRest,
                          0, 3, 5, 3,  0,  -4, 0,  3,  7,  3,  -2, 3,  2, -2, 2,  kRest},
                         true};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: vellomar_soundgen OUTPUT_DIR\n");
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::error_code error;
  std::filesystem::create_directories(dir, error);

  bool ok = true;
  ok &= Write(dir, "click", Click());
  ok &= Write(dir, "bounce", Bounce());
  ok &= Write(dir, "break", Break());
  ok &= Write(dir, "explosion", Explosion());
  ok &= Write(dir, "powerup", PowerUp());
  ok &= Write(dir, "coin", Coin());
  ok &= Write(dir, "ball_lost", BallLost());
  ok &= Write(dir, "win", Win());
  ok &= Write(dir, "lose", Lose());
  ok &= Write(dir, "music_menu", MusicLoop(kMenuSong));
  ok &= Write(dir, "music_gameplay", MusicLoop(kGameplaySong));
  return ok ? 0 : 1;
}
