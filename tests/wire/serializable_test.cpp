#include <gmock/gmock.h>

// g++ says so by a macro, clang by a feature.
#if defined(__SANITIZE_ADDRESS__)
#define JADEGATE_ADDRESS_SANITIZER
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define JADEGATE_ADDRESS_SANITIZER
#endif
#endif
#ifdef JADEGATE_ADDRESS_SANITIZER
#include <sanitizer/asan_interface.h>
#endif

#include "wire/messages/logic.h"

namespace Serializer {
namespace {

using LogicSer::Position;

#ifdef JADEGATE_ADDRESS_SANITIZER
// A spare block must still look freed to the address sanitizer, or a record used after its release would go unseen.
TEST(RecordAllocator, KeepsSpareBlocksPoisonedUntilHandedOut) {
  auto record = MakeRef<Position>();
  const void* block = record.Get();
  record = nullptr;
  EXPECT_TRUE(__asan_region_is_poisoned(const_cast<void*>(block), sizeof(Position)));

  const auto next = MakeRef<Position>();
  ASSERT_EQ(static_cast<const void*>(next.Get()), block);
  EXPECT_EQ(__asan_region_is_poisoned(const_cast<void*>(block), sizeof(Position)), nullptr);
}
#endif

}  // namespace
}  // namespace Serializer
