// ConvertText beside its floor: the same 38 reads of a 256-entry table into a
// fixed output, with nothing else around them. The 1 MiB input shows that the
// part of a text past the 38th character costs nothing.
#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "cipher/ConvertText.h"

namespace {

const std::string Text38 = "Prilis zlutoucky kun upel dabelske ody";
const std::string Text1MiB = [] {
  std::string text = Text38;
  text.resize(std::size_t{1} << 20, 'x');
  return text;
}();

void BM_Floor_38Lookups(benchmark::State& state) {
  std::array<unsigned char, 256> table{};
  for (std::size_t i = 0; i < table.size(); ++i) table[i] = static_cast<unsigned char>(255 - i);
  benchmark::DoNotOptimize(table.data());
  for (auto _ : state) {
    std::array<char, ConvertLength> out;
    const char* in = Text38.data();
    benchmark::DoNotOptimize(in);
    for (std::size_t i = 0; i < ConvertLength; ++i) {
      out[i] = static_cast<char>(table[static_cast<unsigned char>(in[i])]);
    }
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Floor_38Lookups);

void BM_ConvertText_38Bytes(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(ConvertText(Text38, cdEncrypt));
  }
}
BENCHMARK(BM_ConvertText_38Bytes);

void BM_ConvertText_1MiB(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(ConvertText(Text1MiB, cdEncrypt));
  }
}
BENCHMARK(BM_ConvertText_1MiB);

}  // namespace
