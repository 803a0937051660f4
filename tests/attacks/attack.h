// What the long runs share: their length and seed from the environment, and a census of what the process holds.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

// The number in the environment variable, or `fallback`. A run by hand sets a much larger one.
int64_t Knob(const char* variable, int64_t fallback);

// JADEGATE_SEED when it is set ("random" for a fresh one), otherwise the same seed at every run. Printed either way,
// so that a crash can be replayed too.
uint64_t Seed();

// What the process holds at one moment.
struct Census {
  // Nodes, components, routines and tweens.
  size_t objects = 0;
  size_t listeners = 0;
  size_t threads = 0;
  size_t descriptors = 0;
  // What the heap hands out now, which unlike the resident size does not count what the sanitizer holds back.
  size_t heapKiB = 0;
  size_t residentKiB = 0;

  std::string Describe() const;
};

Census TakeCensus();

// Seeded choices, so that a run can be replayed from its seed.
class Dice {
 public:
  explicit Dice(uint64_t seed) : _engine(seed) {}

  // From `low` to `high`, both included.
  int64_t Between(int64_t low, int64_t high) { return std::uniform_int_distribution<int64_t>(low, high)(_engine); }
  bool Chance(double probability) { return std::bernoulli_distribution(probability)(_engine); }
  template <class Range>
  const auto& Pick(const Range& range) {
    return range[Between(0, static_cast<int64_t>(std::size(range)) - 1)];
  }
  std::mt19937_64& Engine() { return _engine; }

 private:
  std::mt19937_64 _engine;
};

// Dice thrown from the run's seed, which every failure then names.
class Seeded {
 protected:
  Seeded() : _seed(Seed()), _trace(__FILE__, __LINE__, "JADEGATE_SEED=" + std::to_string(_seed)), dice(_seed) {}

 private:
  uint64_t _seed;
  testing::ScopedTrace _trace;

 protected:
  Dice dice;
};
