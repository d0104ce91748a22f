#pragma once
// StackInt: a growable integer stack for flood fills and work lists.

#include <vector>

struct StackInt {
  std::vector<int> data;  // capacity entries
  int capacity = 0;       // allocated entries
  int grow = 128;         // capacity step
  int count = 0;          // entries held; the top is data[count - 1]
};

// Allocates max(capacity, 1) entries, empties the stack; returns the storage.
int *stack_int_init(StackInt *stack, int capacity);
// Pushes value; returns it.
int stack_int_add(StackInt *stack, int value);
// Inserts value after position p = max(i, 0) when p < count and returns p;
// otherwise appends it and returns the old count minus one.
int stack_int_add_after_index(StackInt *stack, int value, int i);
// 1 and pops the top into *out (out may be null); 0 when empty.
int stack_int_get(StackInt *stack, int *out);
// 1 and removes entry i (into *out when given); 0 when i is not an entry.
int stack_int_get_by_index(StackInt *stack, int *out, int i);
// 1 when the first entry equal to value was removed, 0 when there is none.
int stack_int_get_by_value(StackInt *stack, int value);
// Index of the first entry equal to value, or -1.
int stack_int_in_array(const StackInt *stack, int value);
// 1 when the stack holds nothing.
int stack_int_empty(const StackInt *stack);
// Releases the storage; the stack must be initialised again before reuse.
void stack_int_free(StackInt *stack);
