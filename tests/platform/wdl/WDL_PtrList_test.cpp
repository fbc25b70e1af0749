/*
 * Checks a list of pointers: order, index limits, search and who deletes the items. The list
 * destroys items only when asked to, so most tests pass addresses of local variables, and the
 * ownership tests read the order of destruction from a log.
 */
#include "WDL_PtrList.h"

#include <gtest/gtest.h>

#include <vector>

#include "AllocationControl.h"

namespace {
// Records the order in which items are destroyed.
struct Tracked {
  Tracked(int id, std::vector<int>* log) : id(id), log(log) {}
  ~Tracked() { log->push_back(id); }
  int id;
  std::vector<int>* log;
};
}  // namespace

TEST(WDL_PtrList, AddGetInsertFind) {
  int a = 1, b = 2, c = 3;
  WDL_PtrList<int> list;
  EXPECT_EQ(list.Add(&a), &a);
  EXPECT_EQ(list.Add(&c), &c);
  EXPECT_EQ(list.Insert(1, &b), &b);
  ASSERT_EQ(list.GetSize(), 3);
  EXPECT_EQ(list.Get(0), &a);
  EXPECT_EQ(list.Get(1), &b);
  EXPECT_EQ(list.Get(2), &c);
  EXPECT_EQ(list.Get(-1), nullptr);
  EXPECT_EQ(list.Get(3), nullptr);
  EXPECT_EQ(list.Find(&c), 2);
  EXPECT_EQ(list.Find(nullptr), -1);
}

TEST(WDL_PtrList, InsertIndexIsLimitedToTheList) {
  int a = 1, b = 2, c = 3;
  WDL_PtrList<int> list;
  list.Insert(5, &a);
  // -3 is limited to 0, which puts b before a; 99 is then limited to the size, 2, and appends c.
  list.Insert(-3, &b);
  list.Insert(99, &c);
  EXPECT_EQ(list.Get(0), &b);
  EXPECT_EQ(list.Get(1), &a);
  EXPECT_EQ(list.Get(2), &c);
}

TEST(WDL_PtrList, DeleteOwnsOnlyWhenAsked) {
  std::vector<int> log;
  // The log must be declared before kept, whose destructor still writes to it at the end of the
  // test.
  Tracked kept(9, &log);
  WDL_PtrList<Tracked> list;
  list.Add(new Tracked(1, &log));
  list.Add(&kept);
  // Without the flag only the entry goes. Deleting the object here would destroy a local variable.
  list.Delete(1);
  list.Delete(7, true);
  EXPECT_TRUE(log.empty());
  list.Delete(0, true);
  EXPECT_EQ(log, std::vector<int>{1});
  EXPECT_EQ(list.GetSize(), 0);
}

TEST(WDL_PtrList, EmptyDeletesLastFirst) {
  std::vector<int> log;
  WDL_PtrList<Tracked> list;
  for (int i = 0; i < 4; ++i) list.Add(new Tracked(i, &log));
  list.Empty(true);
  EXPECT_EQ(log, (std::vector<int>{3, 2, 1, 0}));
  EXPECT_EQ(list.GetSize(), 0);
}

TEST(WDL_PtrList, FailedGrowthReturnsNull) {
  int a = 1;
  WDL_PtrList<int> list;
  ScopedAllocationFailure failing;
  EXPECT_EQ(list.Add(&a), nullptr);
  EXPECT_EQ(list.Insert(0, &a), nullptr);
  EXPECT_EQ(list.GetSize(), 0);
}
