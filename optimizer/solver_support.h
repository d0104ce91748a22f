#pragma once
// Small pieces shared by the sparse solver packages: work areas handed in by
// callers, the permutation-pair check, the integer merge sort and the row sort.

#include <cstddef>
#include <span>
#include <vector>

// A work area of at least `need` elements: the caller's array when it is
// large enough, else one owned here.
template <class T>
class WorkArea {
 public:
  WorkArea(std::span<T> given, std::size_t need) {
    if (given.size() >= need) {
      span_ = given.first(need);
    } else {
      own_.assign(need, T{});
      span_ = std::span<T>(own_);
    }
  }
  WorkArea(const WorkArea &) = delete;
  WorkArea &operator=(const WorkArea &) = delete;
  T &operator[](std::size_t i) { return span_[i]; }
  std::span<T> span() { return span_; }
  T *data() { return span_.data(); }

 private:
  std::vector<T> own_;
  std::span<T> span_;
};

// Failures of a permutation-pair check, in the order they are tested for
// each i: inv[i] out of [1, n], perm[i] out of [1, n], not inverse.
enum PermCheck { kPermOk = 0, kPermInvRange = 1, kPermPermRange = 2, kPermNotInverse = 3 };
PermCheck check_permutation_pair(int n, std::span<const int> perm, std::span<const int> inv);

// Bottom-up merge sort of list[0..len) ascending. Scratch is the list's
// storage after its end when it holds twice the smallest power of two not
// below len, else an owned buffer; the padding value fills the scratch.
// The padding is the list's largest value plus `pad_extra`.
void merge_sort_ints(int len, std::span<int> list, int pad_extra);

// Sorts one row by ascending column with the values moving along: the
// smallest remaining column is swapped into place at each position.
void sort_row_by_column(int len, int *cols, double *vals);
