#include <gmock/gmock.h>

#include "engine/core/sanitizer.h"
#include "wire/messages/logic.h"

namespace Serializer {
namespace {

using LogicSer::Position;

#ifdef JADEGATE_ADDRESS_SANITIZER
bool Poisoned(const void* block) { return __asan_region_is_poisoned(const_cast<void*>(block), sizeof(Position)); }

// A decoder makes the next record of a size as soon as it has released one, so a released block must stay poisoned
// while others of its size come and go, or a record used after its release would go unseen.
TEST(RecordAllocator, KeepsAReleasedBlockPoisonedWhileRecordsOfItsSizeAreMade) {
  auto record = MakeRef<Position>();
  const void* block = record.Get();
  record = nullptr;
  EXPECT_TRUE(Poisoned(block));

  std::vector<Ref<Position>> made;
  for (int i = 0; i < 100; ++i) {
    made.push_back(MakeRef<Position>());
    made.push_back(MakeRef<Position>());
    made.pop_back();
  }
  EXPECT_TRUE(Poisoned(block));
  for (const auto& other : made) {
    EXPECT_NE(static_cast<const void*>(other.Get()), block);
    EXPECT_FALSE(Poisoned(other.Get()));
  }
}

TEST(RecordAllocatorDeathTest, CatchesAWriteThroughAReleasedRecord) {
  EXPECT_DEATH(
      {
        auto record = MakeRef<Position>();
        Position* stale = record.Get();
        record = nullptr;
        const auto next = MakeRef<Position>();
        stale->x = 7;
      },
      "use-after-poison|use-after-free");
}
#endif

}  // namespace
}  // namespace Serializer
