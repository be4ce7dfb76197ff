// SPDX-License-Identifier: MIT
// Loading generated day files of 1, 2, 4 and 8 MB, from bytes and from a file.
// Every section is filled up to the 32,767-character limit of its lines, so
// all of it is read. The refusal of a file over the size limit. And the
// start's day-file work (the default's check, the loading) in a folder that
// holds 0 or 10,000 other files, as a downloads folder or a desktop does.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "catalogue/catalogue.h"
#include "catalogue/day_file.h"
#include "catalogue/day_file_system.h"

namespace {

constexpr std::size_t kMegabyte = 1024 * 1024;

// Sections of day entries ("d=Russian#English" for the days 1 to 366 over and
// over), each just under the section limit, until the file reaches its size.
std::string GenerateDayFile(std::size_t size) {
  std::string file;
  file.reserve(size + 64 * 1024);
  int section = 0;
  while (file.size() < size) {
    file += "[Group " + std::to_string(++section) + "#\xC3\xF0\xF3\xEF\xEF\xE0]\r\n";
    std::size_t used = 1;
    for (int day = 1;; day = day % 366 + 1) {
      const std::string line = std::to_string(day) + "=\xC4\xE5\xED\xFC " + std::to_string(day) +
                               " of the group#Day " + std::to_string(day) + " of the group";
      if (used + line.size() + 1 > 32767) break;
      used += line.size() + 1;
      file += line + "\r\n";
    }
    file += "\r\n";
  }
  return file;
}

void LoadFromBytes(benchmark::State& state) {
  const std::string file = GenerateDayFile(static_cast<std::size_t>(state.range(0)) * kMegabyte);
  for (auto _ : state) {
    catalogue::Catalogue loaded = catalogue::LoadCatalogueFromBytes(file, 366);
    benchmark::DoNotOptimize(loaded);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
}

void LoadFromFile(benchmark::State& state) {
  const std::string file = GenerateDayFile(static_cast<std::size_t>(state.range(0)) * kMegabyte);
  char path[] = "/tmp/orlimet_bench_XXXXXX";
  const int descriptor = mkstemp(path);
  if (descriptor < 0) {
    state.SkipWithError("no temporary file");
    return;
  }
  close(descriptor);
  std::ofstream(path, std::ios::binary).write(file.data(), static_cast<std::streamsize>(file.size()));
  for (auto _ : state) {
    catalogue::Catalogue loaded = catalogue::LoadCatalogue(path, 366);
    benchmark::DoNotOptimize(loaded);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
  std::remove(path);
}

// A sparse file one byte over the 64 MiB limit: refused before a byte is read.
void RefuseOverTheSizeLimit(benchmark::State& state) {
  char path[] = "/tmp/orlimet_bench_XXXXXX";
  const int descriptor = mkstemp(path);
  if (descriptor < 0 || ftruncate(descriptor, static_cast<off_t>(catalogue::kDayFileSizeLimit + 1)) != 0) {
    state.SkipWithError("no temporary file");
    return;
  }
  close(descriptor);
  for (auto _ : state) {
    catalogue::Catalogue loaded = catalogue::LoadCatalogue(path, 366);
    if (!loaded.Groups.empty()) state.SkipWithError("the file was loaded");
    benchmark::DoNotOptimize(loaded);
  }
  std::remove(path);
}

// EnsureDayFile and LoadCatalogue on the default file in a folder of that
// many other files (none of them the program's).
void StartInAFolderOf(benchmark::State& state) {
  char folder[] = "/tmp/orlimet_bench_XXXXXX";
  if (mkdtemp(folder) == nullptr) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const std::string base = folder;
  for (std::int64_t i = 0; i < state.range(0); ++i)
    std::ofstream(base + "/download-" + std::to_string(i) + ".pdf") << "x";
  const std::string path = base + "/days.ini";
  if (catalogue::EnsureDayFile(path) != catalogue::EnsureResult::Success) state.SkipWithError("no default");
  for (auto _ : state) {
    if (catalogue::EnsureDayFile(path) != catalogue::EnsureResult::Success) state.SkipWithError("failed");
    catalogue::Catalogue loaded = catalogue::LoadCatalogue(path, 366);
    benchmark::DoNotOptimize(loaded);
  }
  std::remove(path.c_str());
  for (std::int64_t i = 0; i < state.range(0); ++i)
    std::remove((base + "/download-" + std::to_string(i) + ".pdf").c_str());
  rmdir(folder);
}

BENCHMARK(LoadFromBytes)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadFromFile)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond);
BENCHMARK(RefuseOverTheSizeLimit)->Unit(benchmark::kMicrosecond);
BENCHMARK(StartInAFolderOf)->Arg(0)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
