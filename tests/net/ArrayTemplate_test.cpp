#include "net/ArrayTemplate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <string>
#include <vector>

namespace {

using PtrArray = CArrayTemplate<int*, int*>;

int g_pool[20000];
int* P(int i) { return &g_pool[i]; }

void Fill(PtrArray& a, int n) {
  for (int i = 0; i < n; ++i) a.Add(P(i));
}

std::vector<int*> Contents(const PtrArray& a) { return {a.GetData(), a.GetData() + a.GetCount()}; }

// Every slot behind the count, up to the capacity, must be zero.
bool TailIsZero(const PtrArray& a) {
  for (int i = a.GetCount(); i < a.GetCapacity(); ++i)
    if (a.GetData()[i] != nullptr) return false;
  return true;
}

int AutoStep(int count) { return std::min(1024, std::max(4, count / 8)); }

}  // namespace

TEST(ArrayTemplate, CapacityOnGrowingByOne) {
  struct Case {
    int count;
    int capacityAfterOneMore;
  };
  const Case cases[] = {
      {0, 5},            // needed 1 + step 4
      {5, 10},           // 5 / 8 is 0, raised to 4
      {80, 91},          // step 10
      {8192, 9217},      // step 1024
      {10000, 11025},    // still 1024
  };
  for (const Case& c : cases) {
    // A full array of c.count elements: with step 1, SetSize(c - 1) leaves room for one.
    PtrArray a;
    if (c.count > 0) {
      a.SetGrowCount(1);
      a.SetSize(c.count - 1);
      a.Add(P(0));
    }
    ASSERT_EQ(a.GetCapacity(), c.count);
    ASSERT_EQ(a.GetCount(), c.count);
    a.SetGrowCount(0);
    a.Add(P(1));
    EXPECT_EQ(a.GetCapacity(), c.capacityAfterOneMore) << "from " << c.count;
    EXPECT_EQ(a.GetCount(), c.count + 1);
    EXPECT_EQ(a.GetAt(c.count), P(1));
  }
}

TEST(ArrayTemplate, EveryGrowthWhileAppendingFollowsTheRule) {
  PtrArray a;
  int growths = 0;
  for (int i = 0; i < 12000; ++i) {
    const int before = a.GetCapacity();
    const int count = a.GetCount();
    a.Add(P(i));
    if (a.GetCapacity() != before) {
      ++growths;
      ASSERT_EQ(before, count) << "grew before it was full";
      ASSERT_EQ(a.GetCapacity(), count + 1 + AutoStep(count)) << "at count " << count;
    }
  }
  EXPECT_GT(growths, 0);
  EXPECT_EQ(a.GetAt(11999), P(11999));
  EXPECT_EQ(a.GetAt(0), P(0));
  EXPECT_TRUE(TailIsZero(a));
}

TEST(ArrayTemplate, SetGrowCountReplacesTheAutomaticStep) {
  PtrArray a;
  a.SetGrowCount(3);
  a.Add(P(0));
  EXPECT_EQ(a.GetCapacity(), 4);
  Fill(a, 3);  // count 4, full
  a.Add(P(4));
  EXPECT_EQ(a.GetCapacity(), 8);
  EXPECT_THROW(a.SetGrowCount(-1), std::invalid_argument);
}

TEST(ArrayTemplate, SetSizeAndAppendGrowForWhatTheyNeed) {
  PtrArray a;
  a.SetSize(100);  // needed 100, step from count 0 -> 4
  EXPECT_EQ(a.GetCapacity(), 104);
  EXPECT_EQ(a.GetCount(), 100);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(a.GetAt(i), nullptr);

  PtrArray b;
  Fill(b, 5);  // capacity 5
  PtrArray c;
  Fill(c, 40);
  EXPECT_EQ(b.Append(c), 45);
  EXPECT_EQ(b.GetCapacity(), 45 + 4);  // step from count 5
  EXPECT_EQ(b.GetAt(4), P(4));
  EXPECT_EQ(b.GetAt(5), P(0));
  EXPECT_EQ(b.GetAt(44), P(39));
  EXPECT_TRUE(TailIsZero(b));
}

TEST(ArrayTemplate, AppendOfAnEmptyArrayChangesNothing) {
  PtrArray a;
  PtrArray empty;
  EXPECT_EQ(a.Append(empty), 0);
  EXPECT_EQ(a.GetCapacity(), 0);
  EXPECT_EQ(a.GetData(), nullptr);
  Fill(a, 3);
  EXPECT_EQ(a.Append(empty), 3);
}

TEST(ArrayTemplate, AppendToItselfIsRefused) {
  PtrArray a;
  Fill(a, 5);
  const auto before = Contents(a);
  EXPECT_THROW(a.Append(a), std::invalid_argument);
  EXPECT_EQ(Contents(a), before);
  EXPECT_EQ(a.GetCapacity(), 5);
}

TEST(ArrayTemplate, EveryIndexErrorThrowsAndWritesNothing) {
  struct Case {
    const char* name;
    std::function<void(PtrArray&)> call;
  };
  const Case cases[] = {
      {"GetAt(-1)", [](PtrArray& a) { a.GetAt(-1); }},
      {"GetAt(count)", [](PtrArray& a) { a.GetAt(a.GetCount()); }},
      {"GetAt(INT_MIN)", [](PtrArray& a) { a.GetAt(INT_MIN); }},
      {"ElementAt(-1)", [](PtrArray& a) { a.ElementAt(-1) = P(99); }},
      {"ElementAt(count)", [](PtrArray& a) { a.ElementAt(a.GetCount()) = P(99); }},
      {"const ElementAt(count)", [](PtrArray& a) { static_cast<const PtrArray&>(a).ElementAt(a.GetCount()); }},
      {"operator[](count)", [](PtrArray& a) { a[a.GetCount()] = P(99); }},
      {"SetAtGrow(-1)", [](PtrArray& a) { a.SetAtGrow(-1, P(99)); }},
      {"SetAtGrow(count + 1)", [](PtrArray& a) { a.SetAtGrow(a.GetCount() + 1, P(99)); }},
      {"InsertAt(-1)", [](PtrArray& a) { a.InsertAt(-1, P(99)); }},
      {"InsertAt(count + 1)", [](PtrArray& a) { a.InsertAt(a.GetCount() + 1, P(99)); }},
      {"SetSize(-1)", [](PtrArray& a) { a.SetSize(-1); }},
      {"SetSize(INT_MIN)", [](PtrArray& a) { a.SetSize(INT_MIN); }},
      {"RemoveAt(-1, 1)", [](PtrArray& a) { a.RemoveAt(-1, 1); }},
      {"RemoveAt(0, -1)", [](PtrArray& a) { a.RemoveAt(0, -1); }},
      {"RemoveAt(count, 1)", [](PtrArray& a) { a.RemoveAt(a.GetCount(), 1); }},
      {"RemoveAt(1, count)", [](PtrArray& a) { a.RemoveAt(1, a.GetCount()); }},
      {"RemoveAt(count + 1, 0)", [](PtrArray& a) { a.RemoveAt(a.GetCount() + 1, 0); }},
      {"RemoveAt(INT_MAX, INT_MAX)", [](PtrArray& a) { a.RemoveAt(INT_MAX, INT_MAX); }},
      {"RemoveAt(2, INT_MAX)", [](PtrArray& a) { a.RemoveAt(2, INT_MAX); }},
  };
  for (const Case& c : cases) {
    for (int size : {0, 6}) {
      PtrArray a;
      Fill(a, size);
      const auto before = Contents(a);
      const int capacity = a.GetCapacity();
      EXPECT_THROW(c.call(a), std::invalid_argument) << c.name << " size " << size;
      EXPECT_EQ(Contents(a), before) << c.name;
      EXPECT_EQ(a.GetCapacity(), capacity) << c.name;
      EXPECT_TRUE(TailIsZero(a)) << c.name;
    }
  }
}

TEST(ArrayTemplate, UnrepresentableSizeIsRefusedBeforeAllocating) {
  PtrArray a;
  Fill(a, 3);
  EXPECT_THROW(a.SetSize(INT_MAX), std::length_error);
  EXPECT_EQ(a.GetCount(), 3);
  EXPECT_EQ(a.GetAt(2), P(2));
}

TEST(ArrayTemplate, RemoveAtEdges) {
  {
    PtrArray a;
    Fill(a, 5);
    a.RemoveAt(4, 1);  // the last: nothing moves
    EXPECT_EQ(Contents(a), (std::vector<int*>{P(0), P(1), P(2), P(3)}));
    EXPECT_TRUE(TailIsZero(a));
  }
  {
    PtrArray a;
    Fill(a, 5);
    a.RemoveAt(0, 0);
    EXPECT_EQ(Contents(a), (std::vector<int*>{P(0), P(1), P(2), P(3), P(4)}));
  }
  {
    PtrArray a;
    Fill(a, 5);
    a.RemoveAt(5, 0);  // an empty range at the end is valid
    EXPECT_EQ(a.GetCount(), 5);
  }
  {
    PtrArray a;
    Fill(a, 6);
    a.RemoveAt(1, 2);
    EXPECT_EQ(Contents(a), (std::vector<int*>{P(0), P(3), P(4), P(5)}));
    EXPECT_TRUE(TailIsZero(a));
  }
  {
    PtrArray a;
    Fill(a, 6);
    a.RemoveAt(0, 6);
    EXPECT_TRUE(a.IsEmpty());
    EXPECT_TRUE(TailIsZero(a));
  }
  {
    PtrArray a;
    Fill(a, 3);
    a.RemoveAt(1);  // one element by default
    EXPECT_EQ(Contents(a), (std::vector<int*>{P(0), P(2)}));
  }
}

TEST(ArrayTemplate, SetSizeShrinkingZeroesTheDroppedSlots) {
  PtrArray a;
  Fill(a, 5);
  const int capacity = a.GetCapacity();
  a.SetSize(2);
  EXPECT_EQ(a.GetCount(), 2);
  EXPECT_EQ(a.GetCapacity(), capacity);
  EXPECT_TRUE(TailIsZero(a));
  a.SetSize(5);  // the slots come back empty, not with the old pointers
  EXPECT_EQ(Contents(a), (std::vector<int*>{P(0), P(1), nullptr, nullptr, nullptr}));
}

TEST(ArrayTemplate, RemoveAllKeepsTheStorage) {
  PtrArray a;
  Fill(a, 7);
  int** data = a.GetData();
  const int capacity = a.GetCapacity();
  a.RemoveAll();
  EXPECT_TRUE(a.IsEmpty());
  EXPECT_EQ(a.GetData(), data);
  EXPECT_EQ(a.GetCapacity(), capacity);
  EXPECT_TRUE(TailIsZero(a));
}

TEST(ArrayTemplate, SetAtGrowOverwritesOrAppends) {
  PtrArray a;
  a.SetAtGrow(0, P(0));
  a.SetAtGrow(1, P(1));
  a.SetAtGrow(0, P(7));
  EXPECT_EQ(Contents(a), (std::vector<int*>{P(7), P(1)}));
  a.ElementAt(1) = P(8);
  EXPECT_EQ(a.GetAt(1), P(8));
}

TEST(ArrayTemplate, InsertAtMovesLaterElementsUp) {
  PtrArray a;
  Fill(a, 5);  // full: the insert must grow
  a.InsertAt(0, P(10));
  a.InsertAt(3, P(11));
  a.InsertAt(a.GetCount(), P(12));
  EXPECT_EQ(Contents(a), (std::vector<int*>{P(10), P(0), P(1), P(11), P(2), P(3), P(4), P(12)}));
  EXPECT_TRUE(TailIsZero(a));
}

TEST(ArrayTemplate, AppendingItsOwnElementAcrossAGrowthKeepsTheValue) {
  // With a reference argument the value lives in the storage that growing replaces.
  CArrayTemplate<int*> a;
  for (int i = 0; i < 5; ++i) a.Add(P(i));
  ASSERT_EQ(a.GetCapacity(), a.GetCount());
  a.SetAtGrow(a.GetCount(), a.ElementAt(3));
  a.InsertAt(0, a.ElementAt(4));
  EXPECT_EQ(a.GetAt(6), P(3));
  EXPECT_EQ(a.GetAt(0), P(4));
}
