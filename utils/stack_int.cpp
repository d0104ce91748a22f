/*
 * Backs StackInt with a vector kept exactly capacity long; the first count entries are live and
 * the rest are spare. Pops and removals only lower count, and every push goes through reserve_one
 * first.
 */
#include "utils/stack_int.h"

#include <algorithm>

#include "utils/int_arrays.h"

namespace {

// Makes room for one more entry. The capacity grows in steps of `grow`; the
// vector underneath grows geometrically, so long stacks push in O(1).
void reserve_one(StackInt *stack) {
  if (stack->capacity > stack->count) return;
  // Adds whole steps of grow, at least 1 so the loop ends: capacity 5 with count 5 becomes 133.
  int step = std::max(stack->grow, 1);
  while (stack->capacity <= stack->count) stack->capacity += step;
  stack->data.resize(stack->capacity);
}

// Needs 0 <= i < count; shifts the later entries down one, leaving a stale copy past count.
void remove_at(StackInt *stack, int i) {
  std::copy(stack->data.begin() + i + 1, stack->data.begin() + stack->count, stack->data.begin() + i);
  --stack->count;
}

}  // namespace

int *stack_int_init(StackInt *stack, int capacity) {
  capacity = std::max(capacity, 1);
  stack->data.assign(capacity, 0);
  stack->capacity = capacity;
  stack->grow = 128;
  stack->count = 0;
  return stack->data.data();
}

int stack_int_add(StackInt *stack, int value) {
  reserve_one(stack);
  stack->data[stack->count++] = value;
  return value;
}

int stack_int_add_after_index(StackInt *stack, int value, int i) {
  reserve_one(stack);
  int p = std::max(i, 0);
  if (p < stack->count) {
    // reserve_one left data[count] spare, so the size stays at capacity. With count 3, i = 1 puts
    // value at index 2 and returns 1; i = 5 appends at index 3 and returns 2.
    stack->data.pop_back();  // an unused slot at the end makes room
    stack->data.insert(stack->data.begin() + p + 1, value);
    ++stack->count;
    return p;
  }
  stack->data[stack->count++] = value;
  return stack->count - 2;
}

int stack_int_get(StackInt *stack, int *out) {
  if (stack->count <= 0) return 0;
  --stack->count;
  if (out) *out = stack->data[stack->count];
  return 1;
}

int stack_int_get_by_index(StackInt *stack, int *out, int i) {
  if (i < 0 || i >= stack->count) return 0;
  if (out) *out = stack->data[i];
  remove_at(stack, i);
  return 1;
}

int stack_int_get_by_value(StackInt *stack, int value) {
  int i = stack_int_in_array(stack, value);
  if (i < 0) return 0;
  remove_at(stack, i);
  return 1;
}

int stack_int_in_array(const StackInt *stack, int value) {
  return in_array_int(value, stack->data.data(), stack->count);
}

int stack_int_empty(const StackInt *stack) { return stack->count <= 0 ? 1 : 0; }

void stack_int_free(StackInt *stack) {
  std::vector<int>().swap(stack->data);
  stack->capacity = 0;
  stack->count = 0;
}
