#include "engine/core/ref.h"

#include <gtest/gtest.h>

namespace {

struct Record : Engine::Shared {
  explicit Record(int& deaths) : deaths(deaths) {}
  ~Record() override { ++deaths; }
  int& deaths;
  Ref<Record> next;
};

TEST(Ref, LastOwnerFreesAndAnEmptyOneThrows) {
  int deaths = 0;
  auto head = MakeRef<Record>(deaths);
  head->next = MakeRef<Record>(deaths);
  head = head->next;
  EXPECT_EQ(deaths, 1);
  EXPECT_THROW(head->next->deaths++, Engine::MissingObject);
  head = nullptr;
  EXPECT_EQ(deaths, 2);
}

}  // namespace
