// A press on a mebibyte of each kind of text against a press on its first 38
// characters: the press reads 38 characters, so the two should cost alike.
#include <benchmark/benchmark.h>

#include "bench/press/PressRows.h"
#include "forms/Application.h"

int main(int argc, char** argv) {
  TApplication application;
  application.Initialize();
  TPressForm form;
  for (const TPressRow& row : PressRows()) {
    benchmark::RegisterBenchmark(row.Name.c_str(), [&form, text = row.Text](benchmark::State& state) {
      form.PasteIntoEdit1(text);
      for (auto _ : state) form.Press();
    })->Unit(benchmark::kMicrosecond);
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
