/*
 * Checks the growable int stack through its count, capacity, grow and data fields: the starting
 * capacity and the fixed growth step of 128, pushing and popping at the top, insertion after an
 * index, and removal by index or by value with later entries shifting down.
 */
#include <gtest/gtest.h>

#include <vector>

#include "utils/stack_int.h"

namespace {

// Copies only the first count entries, since data can be longer than the live part.
std::vector<int> entries(const StackInt &s) { return std::vector<int>(s.data.begin(), s.data.begin() + s.count); }

}  // namespace

TEST(StackInt, InitialCapacityAndGrowthInSteps) {
  StackInt s;
  // A requested capacity of 0 still gives capacity 1. Add returns the pushed value.
  EXPECT_NE(stack_int_init(&s, 0), nullptr);
  EXPECT_EQ(s.capacity, 1);
  EXPECT_EQ(s.grow, 128);
  EXPECT_EQ(stack_int_empty(&s), 1);
  EXPECT_EQ(stack_int_add(&s, 4), 4);
  EXPECT_EQ(s.capacity, 1);
  stack_int_add(&s, 5);
  // The second push exceeds capacity 1, so capacity grows by one step of 128 to 129, and data is
  // resized to match.
  EXPECT_EQ(s.capacity, 129);
  EXPECT_EQ(s.data.size(), 129u);
  EXPECT_EQ(stack_int_empty(&s), 0);
  stack_int_free(&s);
  EXPECT_EQ(s.capacity, 0);
  EXPECT_EQ(s.count, 0);
  EXPECT_TRUE(s.data.empty());
}

TEST(StackInt, PopsFromTheTop) {
  StackInt s;
  stack_int_init(&s, 4);
  for (int v = 0; v < 1000000; ++v) stack_int_add(&s, v);
  // Growth adds 128 at a time rather than doubling. One million pushes need ceil((1000000 - 4) /
  // 128) = 7813 steps.
  EXPECT_EQ(s.capacity, 4 + 128 * 7813);
  int out = -1;
  ASSERT_EQ(stack_int_get(&s, &out), 1);
  EXPECT_EQ(out, 999999);
  // A null output still pops the top entry.
  ASSERT_EQ(stack_int_get(&s, nullptr), 1);
  EXPECT_EQ(s.count, 999998);
  while (stack_int_get(&s, &out)) {
  }
  EXPECT_EQ(out, 0);
  EXPECT_EQ(stack_int_get(&s, &out), 0);
  stack_int_free(&s);
}

TEST(StackInt, InsertAfterIndex) {
  StackInt s;
  stack_int_init(&s, 2);
  stack_int_add(&s, 10);
  stack_int_add(&s, 20);
  // Index -1 on the two-entry stack places 15 after index 0 and returns 0. An index past the end
  // appends and returns count - 1 before the insert.
  EXPECT_EQ(stack_int_add_after_index(&s, 15, -1), 0);
  EXPECT_EQ(entries(s), std::vector<int>({10, 15, 20}));
  EXPECT_EQ(s.capacity, 130);
  EXPECT_EQ(stack_int_add_after_index(&s, 30, 5), 2);
  EXPECT_EQ(entries(s), std::vector<int>({10, 15, 20, 30}));
  EXPECT_EQ(stack_int_add_after_index(&s, 25, 2), 2);
  EXPECT_EQ(entries(s), std::vector<int>({10, 15, 20, 25, 30}));

  StackInt t;
  stack_int_init(&t, 1);
  stack_int_add(&t, 10);
  stack_int_add(&t, 20);
  EXPECT_EQ(stack_int_add_after_index(&t, 99, 5), 1);
  EXPECT_EQ(entries(t), std::vector<int>({10, 20, 99}));

  StackInt e;
  stack_int_init(&e, 1);
  // On an empty stack index -1 returns -1, and the value becomes the only entry.
  EXPECT_EQ(stack_int_add_after_index(&e, 7, -1), -1);
  EXPECT_EQ(entries(e), std::vector<int>({7}));
}

TEST(StackInt, RemoveByIndexAndByValue) {
  StackInt s;
  stack_int_init(&s, 8);
  for (int v : {5, 6, 7, 6, 8}) stack_int_add(&s, v);
  // in_array gives the index of the first match or -1. get_by_value removes only that first 6,
  // keeping the later one.
  EXPECT_EQ(stack_int_in_array(&s, 6), 1);
  EXPECT_EQ(stack_int_in_array(&s, 9), -1);
  EXPECT_EQ(stack_int_get_by_value(&s, 6), 1);
  EXPECT_EQ(entries(s), std::vector<int>({5, 7, 6, 8}));
  EXPECT_EQ(stack_int_get_by_value(&s, 9), 0);
  int out = -1;
  // With four entries, index 4 and index -1 are refused with 0 and nothing changes.
  EXPECT_EQ(stack_int_get_by_index(&s, &out, 4), 0);
  EXPECT_EQ(stack_int_get_by_index(&s, &out, -1), 0);
  EXPECT_EQ(stack_int_get_by_index(&s, &out, 0), 1);
  EXPECT_EQ(out, 5);
  EXPECT_EQ(stack_int_get_by_index(&s, nullptr, 2), 1);
  // Removing 5 from {5, 7, 6, 8} leaves {7, 6, 8}. Index 2 then removes 8.
  EXPECT_EQ(entries(s), std::vector<int>({7, 6}));
  EXPECT_EQ(stack_int_in_array(&s, 8), -1);
}
