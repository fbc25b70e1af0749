// The callback list: removal during a walk only marks records; the next change outside a walk
// frees them.
#include "AUCallbackList.h"

#include <gtest/gtest.h>

#include "AllocationControl.h"

namespace {

struct Record {
  int id;
  int ref;
};

bool IdIs(const Record& record, int id) { return record.id == id; }

TEST(AUCallbackList, RemovesTheFirstMatchOutsideAWalk) {
  AUCallbackList<Record> list;
  ASSERT_TRUE(list.Add({1, 10}));
  ASSERT_TRUE(list.Add({1, 11}));
  EXPECT_TRUE(list.RemoveFirst([](const Record& r) { return IdIs(r, 1); }));
  // Outside a walk the removed record's slot goes at once. Both records had id 1, so the ref left
  // at slot 0 tells that the earlier one went.
  ASSERT_EQ(list.SlotCount(), 1);
  EXPECT_EQ(list.LiveAt(0)->ref, 11);
  EXPECT_FALSE(list.RemoveFirst([](const Record& r) { return IdIs(r, 2); }));
}

TEST(AUCallbackList, RemovalInsideAWalkKeepsSlotsAndAllocatesNothing) {
  AUCallbackList<Record> list;
  list.Add({1, 0});
  list.Add({2, 0});
  list.Add({3, 0});
  {
    AUCallbackList<Record>::Walk walk(list);
    // Starts after the walk has opened, so that only the removal is measured.
    ScopedAllocationCounter allocations;
    EXPECT_TRUE(list.RemoveFirst([](const Record& r) { return IdIs(r, 2); }));
    EXPECT_EQ(allocations.Count(), 0);
    EXPECT_EQ(list.SlotCount(), 3);
    EXPECT_EQ(list.LiveAt(1), nullptr);
    EXPECT_EQ(list.LiveAt(2)->id, 3);
    EXPECT_EQ(list.LiveCount(), 2);
    // A dead record is not found again.
    EXPECT_FALSE(list.RemoveFirst([](const Record& r) { return IdIs(r, 2); }));
    EXPECT_FALSE(list.Contains([](const Record& r) { return IdIs(r, 2); }));
  }
  EXPECT_EQ(list.SlotCount(), 3);  // freed by the next change, not by the walk
  // With the walk over, this change first frees the dead record 2 and then appends 4: 3 - 1 + 1
  // slots, so the count stays while record 3 moves from slot 2 to slot 1.
  list.Add({4, 0});
  EXPECT_EQ(list.SlotCount(), 3);
  EXPECT_EQ(list.LiveAt(1)->id, 3);
  EXPECT_EQ(list.LiveAt(2)->id, 4);
}

TEST(AUCallbackList, NestedWalksFreeNothingUntilBothEnd) {
  AUCallbackList<Record> list;
  list.Add({1, 0});
  list.Add({2, 0});
  AUCallbackList<Record>::Walk outer(list);
  {
    AUCallbackList<Record>::Walk inner(list);
    list.RemoveFirst([](const Record& r) { return IdIs(r, 1); });
  }
  // The inner walk has ended but the outer one lasts to the end of the test, so this removal too
  // only marks its record: two slots, none live.
  list.RemoveFirst([](const Record& r) { return IdIs(r, 2); });
  EXPECT_EQ(list.SlotCount(), 2);
  EXPECT_EQ(list.LiveCount(), 0);
}

}  // namespace
