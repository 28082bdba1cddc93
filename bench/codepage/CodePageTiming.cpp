// The same rows as CodePageBench, timed without Google Benchmark so that the
// Windows build can run them too: the median of five conversions per row,
// printed against ASCII of the same size and against the row's own 1 MiB time.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "forms/CodePage.h"
#include "codepage/testing/UnicodeSamples.h"

namespace {

double MedianSeconds(const std::u16string& text) {
  std::array<double, 5> seconds{};
  for (double& s : seconds) {
    const auto start = std::chrono::steady_clock::now();
    const std::string bytes = CodePageFromUnicode(text);
    s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (bytes.empty() && !text.empty()) std::puts("(empty result)");
  }
  std::sort(seconds.begin(), seconds.end());
  return seconds[seconds.size() / 2];
}

}  // namespace

int main() {
  struct TRow {
    const char* Name;
    double OneMiB;
    double TwoMiB;
  };
  std::vector<TRow> rows;
  for (const TUnicodeSample& sample : UnicodeSamples()) {
    const std::size_t units = (std::size_t{1} << 20) / sizeof(char16_t);
    rows.push_back({sample.Name, MedianSeconds(BuildSample(sample, units)), MedianSeconds(BuildSample(sample, 2 * units))});
  }
  const TRow& ascii = rows.front();
  std::printf("%-20s %10s %10s %10s %10s %10s\n", "text", "1 MiB ms", "2 MiB ms", "/ASCII 1", "/ASCII 2", "2 / 1");
  for (const TRow& row : rows) {
    std::printf("%-20s %10.2f %10.2f %10.2f %10.2f %10.2f\n", row.Name, row.OneMiB * 1e3, row.TwoMiB * 1e3,
                row.OneMiB / ascii.OneMiB, row.TwoMiB / ascii.TwoMiB, row.TwoMiB / row.OneMiB);
  }
  return 0;
}
