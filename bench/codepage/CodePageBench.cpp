// CodePageFromUnicode over every kind of text, at 1 MiB and 2 MiB of UTF-16.
// ASCII of the same size is the floor each row is read against; the 2 MiB row
// against the 1 MiB row shows whether the time grows with the length alone.
#include <benchmark/benchmark.h>

#include <string>

#include "forms/CodePage.h"
#include "codepage/testing/UnicodeSamples.h"

int main(int argc, char** argv) {
  for (const TUnicodeSample& sample : UnicodeSamples()) {
    for (std::size_t mebibytes : {1u, 2u}) {
      const std::u16string text = BuildSample(sample, mebibytes * (std::size_t{1} << 20) / sizeof(char16_t));
      const std::string name = std::string(sample.Name) + "/" + std::to_string(mebibytes) + "MiB";
      benchmark::RegisterBenchmark(name.c_str(), [text](benchmark::State& state) {
        for (auto _ : state) benchmark::DoNotOptimize(CodePageFromUnicode(text));
        state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size() * sizeof(char16_t)));
      })->Unit(benchmark::kMillisecond);
    }
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
