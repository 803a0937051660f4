// How a benchmark file tells ./bench what to compare, and what to hold within bounds.
#pragma once

#include <benchmark/benchmark.h>

// Reports the time of an iteration of `baseline` over that of `ours`, which should reach `target`. Both are functions
// registered with BENCHMARK. The time is the processor's, unless a benchmark asks for real or manual time.
#define RATIO(name, baseline, ours, target)          \
  [[maybe_unused]] static const bool kRatio_##name = \
      (benchmark::AddCustomContext("ratio " #name, #baseline " " #ours " " #target), true)

// Reports the median of a counter that the benchmark `measured` sets, which should stay below `limit`.
#define LIMIT(name, measured, counter, limit)        \
  [[maybe_unused]] static const bool kLimit_##name = \
      (benchmark::AddCustomContext("limit " #name, #measured " " #counter " " #limit), true)
