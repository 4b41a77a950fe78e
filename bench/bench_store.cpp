#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/store/memory_store.h"
#include "platform/store/open_store.h"

namespace wm {
namespace {

namespace fs = std::filesystem;

// A scratch data directory for one benchmark run.
struct ScratchDir {
  ScratchDir() {
    std::string pattern = (fs::temp_directory_path() / "waymark-bench-store-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path = pattern;
  }
  ~ScratchDir() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
  fs::path path;
};

// A durable write: one committed transaction with its sync to disk.
void BM_SqliteSetInt(benchmark::State& state) {
  ScratchDir dir;
  auto store = OpenStore(dir.path);
  int32_t value = 0;
  for (auto _ : state) store->SetInt("openlevel", ++value);
}
BENCHMARK(BM_SqliteSetInt);

// The read the level screens do for each button.
void BM_SqliteGetInt(benchmark::State& state) {
  ScratchDir dir;
  auto store = OpenStore(dir.path);
  store->SetInt("openlevel", 7);
  for (auto _ : state) benchmark::DoNotOptimize(store->GetInt("openlevel"));
}
BENCHMARK(BM_SqliteGetInt);

void BM_MemoryGetInt(benchmark::State& state) {
  MemoryStore store;
  store.SetInt("openlevel", 7);
  for (auto _ : state) benchmark::DoNotOptimize(store.GetInt("openlevel"));
}
BENCHMARK(BM_MemoryGetInt);

// Opening the file, integrity check included: part of every app start.
void BM_SqliteOpen(benchmark::State& state) {
  ScratchDir dir;
  OpenStore(dir.path)->SetInt("openlevel", 7);
  for (auto _ : state) benchmark::DoNotOptimize(OpenStore(dir.path));
}
BENCHMARK(BM_SqliteOpen);

}  // namespace
}  // namespace wm
