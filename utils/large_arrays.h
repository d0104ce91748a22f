#pragma once
// Large arrays of plain values (coordinates, node numbers) filled from files.
//
// Memory that a process touches for the first time costs a page fault per
// page; for arrays of tens of megabytes those faults can take longer than
// filling the array. Arrays sized here ask the system to back them with huge
// pages, which takes one fault per 2 MiB instead of one per 4 KiB, and map
// the pages they fill in one call. The requests are only hints: where they
// are not granted the array is an ordinary one, with the same contents
// either way.

#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

// Whether a block of that many bytes is worth huge pages.
bool is_large_block(std::size_t bytes);
// Asks the system to back the pages of [data, data + bytes) with huge pages
// (the whole 2 MiB pages among them get one); nothing for blocks that are
// not large.
void advise_large_block(void *data, std::size_t bytes);
// Maps the pages of [data, data + bytes) in one call ahead of their first
// writes, instead of one fault per page; nothing for blocks that are not
// large. Also a hint.
void prefault_large_block(void *data, std::size_t bytes);

// Resizes *array to n value-initialised (zero) entries, like assign(n, T()),
// asking for huge pages when it has to allocate a large block.
template <class T>
void assign_large_array(std::vector<T> *array, std::size_t n) {
  if (array->capacity() >= n || !is_large_block(n * sizeof(T))) {
    array->assign(n, T());
    return;
  }
  std::vector<T> fresh;
  fresh.reserve(n);
  advise_large_block(fresh.data(), fresh.capacity() * sizeof(T));
  prefault_large_block(fresh.data(), n * sizeof(T));
  fresh.resize(n);
  *array = std::move(fresh);
}

// Replaces *array by a copy of the n values from first, asking for huge pages
// when it has to allocate a large block.
template <class T>
void assign_large_copy(std::vector<T> *array, const T *first, std::size_t n) {
  if (array->capacity() >= n || !is_large_block(n * sizeof(T))) {
    array->assign(first, first + n);
    return;
  }
  std::vector<T> fresh;
  fresh.reserve(n);
  advise_large_block(fresh.data(), fresh.capacity() * sizeof(T));
  prefault_large_block(fresh.data(), n * sizeof(T));
  fresh.assign(first, first + n);
  *array = std::move(fresh);
}

// An array of n plain entries that the caller writes before it reads them:
// nothing is zeroed first. Large ones ask for huge pages and are mapped at
// once, as above.
template <class T>
std::unique_ptr<T[]> large_array_for_overwrite(std::size_t n) {
  static_assert(std::is_trivially_default_constructible_v<T> && std::is_trivially_destructible_v<T>);
  auto array = std::make_unique_for_overwrite<T[]>(n);
  advise_large_block(array.get(), n * sizeof(T));
  prefault_large_block(array.get(), n * sizeof(T));
  return array;
}
