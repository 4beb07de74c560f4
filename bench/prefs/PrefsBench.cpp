#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/prefs/MemoryPreferences.h"
#include "engine/prefs/OpenPreferences.h"
#include "tests/support/TempDir.h"

namespace {

// A real save in a scratch folder, with a quiet log; the benchmark is marked
// failed when the store cannot be opened.
struct ScratchStore {
  TempDir dir;
  engine::Log log;
  engine::PrefsOpenResult result;
  explicit ScratchStore(benchmark::State& state) {
    log.SetEcho(false);
    result = engine::OpenPreferences(dir.path(), log);
    if (!result) state.SkipWithError(result.error.c_str());
  }
  explicit operator bool() const { return static_cast<bool>(result); }
  engine::Preferences& store() { return *result.store; }
};

// One frame = range(0) writes to distinct keys, then the end-of-frame commit.
void BM_SqliteFrame(benchmark::State& state) {
  ScratchStore r(state);
  if (!r) return;
  const int writes = static_cast<int>(state.range(0));
  float value = 0;
  for (auto _ : state) {
    for (int i = 0; i < writes; ++i) r.store().SetFloat("key" + std::to_string(i), value);
    value += 1;
    r.store().Flush();
  }
  state.SetItemsProcessed(state.iterations() * writes);
  state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SqliteFrame)->Arg(1)->Arg(10)->Arg(100)->Arg(1000);

// The world records text (about 60 bytes a record) rewritten once per frame.
void BM_SqliteRecordsTextFrame(benchmark::State& state) {
  ScratchStore r(state);
  if (!r) return;
  std::string text;
  for (long i = 0; i < state.range(0); ++i)
    text += "Interactive Box/Milk/milk/0/" + std::to_string(i) + "/(3.50, 0.00, -2.25)/(0.00, 90.00, 0.00)\n";
  int n = 0;
  for (auto _ : state) {
    text[26] = static_cast<char>('0' + (n++ % 2));  // a real change each frame
    r.store().SetString("GamePlayContainers", text);
    r.store().Flush();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<long>(text.size()));
}
BENCHMARK(BM_SqliteRecordsTextFrame)->Arg(100)->Arg(1000);

// The world records text of range(0) records, as the game stores it.
std::string RecordsText(long records) {
  std::string text;
  for (long i = 0; i < records; ++i)
    text += "Interactive Box/Milk/milk/0/" + std::to_string(i) + "/(3.50, 0.00, -2.25)/(0.00, 90.00, 0.00)/#" +
            std::to_string(i + 1) + "\n";
  return text;
}

// Reading the records text: a copy (GetString) against a view (PeekString).
template <bool kView>
void BM_ReadRecordsText(benchmark::State& state) {
  engine::MemoryPreferences p;
  p.SetString("GamePlayContainers", RecordsText(state.range(0)));
  std::size_t seen = 0;
  for (auto _ : state) {
    if constexpr (kView)
      seen += p.PeekString("GamePlayContainers").size();
    else
      seen += p.GetString("GamePlayContainers").size();
  }
  benchmark::DoNotOptimize(seen);
}
BENCHMARK(BM_ReadRecordsText<false>)->Name("BM_ReadRecordsText/copy")->Arg(100)->Arg(1000);
BENCHMARK(BM_ReadRecordsText<true>)->Name("BM_ReadRecordsText/view")->Arg(100)->Arg(1000);

// Writing a new records text: passed as it stands (copied in) against moved in.
template <bool kMove>
void BM_WriteRecordsText(benchmark::State& state) {
  engine::MemoryPreferences p;
  const std::string text = RecordsText(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    std::string next = text;
    state.ResumeTiming();
    if constexpr (kMove)
      p.SetString("GamePlayContainers", std::move(next));
    else
      p.SetString("GamePlayContainers", next);
  }
}
BENCHMARK(BM_WriteRecordsText<false>)->Name("BM_WriteRecordsText/copy")->Arg(100)->Arg(1000);
BENCHMARK(BM_WriteRecordsText<true>)->Name("BM_WriteRecordsText/move")->Arg(100)->Arg(1000);

void BM_MemoryWrite(benchmark::State& state) {
  engine::MemoryPreferences p;
  float v = 0;
  for (auto _ : state) p.SetFloat("CashValue", v += 1);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MemoryWrite);

}  // namespace
