// The same rows as PressBench, timed without Google Benchmark so that the
// Windows build can run them too: the median of 101 presses per row, and the
// mebibyte against the 38 characters of the same text, each in a window of
// its own, pressed in turn. Arguments name the kinds of text to time (all when
// none): under an emulated Wine, putting a mebibyte into an edit takes a
// minute or so for each.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/press/PressRows.h"
#include "forms/Application.h"

namespace {

struct TMedians {
  double Short;
  double Long;
};

// Presses on the two forms in turn, so that both meet the same state of the
// window system (under Wine a press costs more or less as it repaints).
TMedians MedianSecondsPerPress(TPressForm& shortForm, TPressForm& longForm) {
  std::array<double, 101> shortSeconds{};
  std::array<double, 101> longSeconds{};
  const auto time = [](TPressForm& form) {
    const auto start = std::chrono::steady_clock::now();
    form.Press();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  for (std::size_t i = 0; i < shortSeconds.size(); ++i) {
    shortSeconds[i] = time(shortForm);
    longSeconds[i] = time(longForm);
  }
  std::sort(shortSeconds.begin(), shortSeconds.end());
  std::sort(longSeconds.begin(), longSeconds.end());
  return {shortSeconds[shortSeconds.size() / 2], longSeconds[longSeconds.size() / 2]};
}

}  // namespace

int main(int argc, char* argv[]) {
  const std::vector<std::string> kinds(argv + 1, argv + argc);
  TApplication application;
  application.Initialize();
  TPressForm shortForm;
  TPressForm longForm;
  const std::vector<TPressRow> rows = PressRows();
  std::printf("%-20s %12s %12s %8s\n", "text", "38 chars us", "1 MiB us", "ratio");
  for (std::size_t i = 0; i + 1 < rows.size(); i += 2) {
    const std::string name = rows[i].Name.substr(0, rows[i].Name.rfind('/'));
    if (!kinds.empty() && std::find(kinds.begin(), kinds.end(), name) == kinds.end()) continue;
    shortForm.PasteIntoEdit1(rows[i].Text);
    longForm.PasteIntoEdit1(rows[i + 1].Text);
    const TMedians medians = MedianSecondsPerPress(shortForm, longForm);
    std::printf("%-20s %12.1f %12.1f %8.2f\n", name.c_str(), medians.Short * 1e6, medians.Long * 1e6,
                medians.Long / medians.Short);
  }
  return 0;
}
