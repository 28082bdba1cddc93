// The same rows as PressBench, timed without Google Benchmark so that the
// Windows build can run them too: the median of 101 presses per row, and the
// mebibyte against the 38 characters of the same text.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <vector>

#include "bench/press/PressRows.h"
#include "forms/Application.h"

namespace {

double MedianSecondsPerPress(TPressForm& form, const std::u16string& text) {
  form.PasteIntoEdit1(text);
  std::array<double, 101> seconds{};
  for (double& s : seconds) {
    const auto start = std::chrono::steady_clock::now();
    form.Press();
    s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  std::sort(seconds.begin(), seconds.end());
  return seconds[seconds.size() / 2];
}

}  // namespace

int main() {
  TApplication application;
  application.Initialize();
  TPressForm form;
  const std::vector<TPressRow> rows = PressRows();
  std::printf("%-20s %12s %12s %8s\n", "text", "38 chars us", "1 MiB us", "ratio");
  for (std::size_t i = 0; i + 1 < rows.size(); i += 2) {
    const double short_ = MedianSecondsPerPress(form, rows[i].Text);
    const double long_ = MedianSecondsPerPress(form, rows[i + 1].Text);
    const std::string name = rows[i].Name.substr(0, rows[i].Name.rfind('/'));
    std::printf("%-20s %12.1f %12.1f %8.2f\n", name.c_str(), short_ * 1e6, long_ * 1e6, long_ / short_);
  }
  return 0;
}
