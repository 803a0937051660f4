#include "attacks/attack.h"

#include <fmt/format.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "engine/core/handle.h"
#include "foundation/event_center.h"

namespace fs = std::filesystem;

int64_t Knob(const char* variable, int64_t fallback) {
  const char* text = std::getenv(variable);
  return text && *text ? std::stoll(text) : fallback;
}

uint64_t Seed() {
  constexpr uint64_t kCheckSeed = 20261229;
  const char* text = std::getenv("JADEGATE_SEED");
  // A run of the checks throws the same dice each time, so that what it finds is found again; "random" asks for new
  // ones, as the long runs by hand do.
  const std::string wanted = text ? text : "";
  const uint64_t seed = wanted.empty() ? kCheckSeed : wanted == "random" ? std::random_device()() : std::stoull(wanted);
  std::cerr << "JADEGATE_SEED=" << seed << '\n';
  return seed;
}

namespace {

size_t EntriesOf(const fs::path& folder) {
  return std::distance(fs::directory_iterator(folder), fs::directory_iterator());
}

size_t ResidentKiB() {
  std::ifstream statm("/proc/self/statm");
  size_t pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

#ifdef JADEGATE_SANITIZED
// The sanitizer's runtime has it; its header does not come with every compiler.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

size_t HeapKiB() {
#ifdef JADEGATE_SANITIZED
  return __sanitizer_get_current_allocated_bytes() / 1024;
#else
  return mallinfo2().uordblks / 1024;
#endif
}

}  // namespace

Census TakeCensus() {
  return {
      .objects = Engine::Tracked::LivingCount(),
      .listeners = EventCenter::EM::Singleton().ListenerCount(),
      .threads = EntriesOf("/proc/self/task"),
      .descriptors = EntriesOf("/proc/self/fd"),
      .heapKiB = HeapKiB(),
      .residentKiB = ResidentKiB(),
  };
}

std::string Census::Describe() const {
  return fmt::format("{} objects, {} listeners, {} threads, {} descriptors, {} KiB in the heap, {} KiB resident",
                     objects, listeners, threads, descriptors, heapKiB, residentKiB);
}
