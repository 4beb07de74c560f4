#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/AudioMixer.h"

using namespace engine;

// One device buffer (1024 frames, 23 ms at 44.1 kHz) with n voices sounding;
// the callback must finish far inside that time.
static void BM_MixBuffer(benchmark::State& state) {
  const int voices = static_cast<int>(state.range(0));
  std::vector<float> tone(44100);
  for (std::size_t i = 0; i < tone.size(); ++i) tone[i] = 0.1f * std::sin(0.05f * static_cast<float>(i));
  auto clip = std::make_shared<const AudioClip>("tone", tone, 1, 44100);
  AudioMixer mixer;
  for (int v = 0; v < voices; ++v) mixer.Play(static_cast<VoiceId>(v + 1), clip, 0.5f, 1.0f + 0.01f * v, true);
  std::vector<float> out(1024 * 2);
  for (auto _ : state) {
    mixer.Render(out.data(), 1024);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * 1024);
}
BENCHMARK(BM_MixBuffer)->Arg(1)->Arg(16)->Arg(64);
