/*
 * Makes the winding of a triangle surface consistent. Neighbours are found by sorting every side
 * record by its sorted point pair, which puts the two triangles of a shared side next to each
 * other; a side with a third triangle stops the work. A stack-driven walk then gives each
 * connected patch flags 0 and 1, where equal flags mean equal winding. The two correctors pick a
 * winning flag, either that of a chosen triangle or that of the majority, and swap vertices 1 and
 * 2 of each triangle with the other flag. Swapping these two reverses the winding and keeps vertex
 * 0.
 */
#include "tools/orientation_fixer/tri_orientation.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "utils/comparators.h"
#include "utils/log.h"
#include "utils/stack_int.h"

namespace {

// One triangle side: the smaller and the larger point, the triangle, the slot.
struct SideRecord {
  int v[4];
};

inline const int *triangleAt(const int *triangles, int t) { return triangles + 3 * static_cast<long long>(t); }

// Slot k is the side opposite vertex k, taken from vertex k+1 to k+2 in the triangle's own
// winding.
inline int sideStart(const int *tri, int slot) { return tri[(slot + 1) % 3]; }
inline int sideEnd(const int *tri, int slot) { return tri[(slot + 2) % 3]; }

void printSide(const int *triangles, const SideRecord &r) {
  const int *tri = triangleAt(triangles, r.v[2]);
  std::printf("$edge (%d %d) in tri %d [%d %d %d] %d\n", r.v[0], r.v[1], r.v[2], tri[0], tri[1], tri[2], r.v[3]);
}

// The slot under which `other` lists `tri` across the side that matches slot
// `slot` of `tri`, with the comparison of the two; *cmp = 0 when none does.
// Two triangles on the same three points share all their sides, so the slot
// is looked for by side, not only by neighbour.
int matchingSlot(const int *triangles, const std::vector<int> &neighbours, int tri, int slot, int other, int *cmp) {
  const int *a = triangleAt(triangles, tri);
  const int *b = triangleAt(triangles, other);
  for (int j = 0; j < 3; ++j) {
    if (neighbours[3 * static_cast<size_t>(other) + j] != tri) continue;
    *cmp = TriCorrectOrientationCmp(a, slot, b, j);
    // A nonzero comparison means slot j of other has the same two points as slot `slot` of tri, so
    // a second triangle on the same points is not taken by mistake.
    if (*cmp != 0) return j;
  }
  *cmp = 0;
  return -1;
}

void swapVertices12(int *triangles, int t) {
  int *tri = triangles + 3 * static_cast<long long>(t);
  std::swap(tri[1], tri[2]);
}

}  // namespace

int TriCorrectOrientationTri2TriNoOrientation(const int *triangles, int count, std::vector<int> *neighbours) {
  neighbours->clear();
  if (count <= 0) return 0;
  const size_t n = static_cast<size_t>(count);
  std::vector<SideRecord> sides(3 * n);
  for (int t = 0; t < count; ++t) {
    const int *tri = triangleAt(triangles, t);
    for (int s = 0; s < 3; ++s) {
      const int a = sideStart(tri, s), b = sideEnd(tri, s);
      sides[3 * static_cast<size_t>(t) + s] = SideRecord{{std::min(a, b), std::max(a, b), t, s}};
    }
  }
  // After the stable sort, records of the same side are adjacent and stay in order of triangle and
  // slot. A side seen only once keeps -1 as its neighbour.
  std::stable_sort(sides.begin(), sides.end(),
                   [](const SideRecord &x, const SideRecord &y) { return _comp_vector_int2(x.v, y.v) < 0; });
  neighbours->assign(3 * n, -1);
  std::vector<int> &nb = *neighbours;
  for (size_t i = 0; i + 1 < sides.size(); ++i) {
    const SideRecord &r = sides[i], &q = sides[i + 1];
    if (_comp_vector_int2(r.v, q.v) != 0) continue;
    int &across_r = nb[3 * static_cast<size_t>(r.v[2]) + r.v[3]];
    int &across_q = nb[3 * static_cast<size_t>(q.v[2]) + q.v[3]];
    if (across_r != -1) {
      // Record i was paired with record i - 1 of the same edge: a third
      // triangle on it. Record i + 1 has not been paired yet.
      for (size_t k = i - 1; k <= i + 1; ++k) printSide(triangles, sides[k]);
      // On failure the neighbour array is left empty and 1 is returned.
      neighbours->clear();
      return 1;
    }
    across_r = q.v[2];
    across_q = r.v[2];
  }
  return 0;
}

int TriCorrectOrientationCmp(const int *a, int slot_a, const int *b, int slot_b) {
  const int a0 = sideStart(a, slot_a), a1 = sideEnd(a, slot_a);
  const int b0 = sideStart(b, slot_b), b1 = sideEnd(b, slot_b);
  // 1 means both triangles run the shared side the same way, -1 the opposite way, and 0 means the
  // sides differ. For a = [1 2 3] slot 0, the side is 2 to 3; for b = [3 2 4] slot 2, it is 3 to
  // 2, giving -1.
  if (a0 == b0 && a1 == b1) return 1;
  if (a0 == b1 && a1 == b0) return -1;
  return 0;
}

int TriCorrectOrientationComputeOrientation(const int *triangles, int count, std::vector<int> *flags) {
  if (count <= 0) return 0;
  std::vector<int> neighbours;
  if (TriCorrectOrientationTri2TriNoOrientation(triangles, count, &neighbours) != 0) return 1;
  flags->assign(static_cast<size_t>(count), -1);
  std::vector<int> &flag = *flags;
  StackInt stack;
  stack_int_init(&stack, 4);
  int next = 0;
  while (true) {
    while (next < count && flag[next] != -1) ++next;
    if (next == count) break;
    flag[next] = 0;
    stack_int_add(&stack, next);
    int t = 0;
    while (stack_int_get(&stack, &t)) {
      for (int k = 0; k < 3; ++k) {
        const int other = neighbours[3 * static_cast<size_t>(t) + k];
        if (other < 0 || flag[other] != -1) continue;
        int cmp = 0;
        // A neighbour that lists t under no matching side makes the walk give up and return 1,
        // after the stack is freed.
        if (matchingSlot(triangles, neighbours, t, k, other, &cmp) < 0) {
          stack_int_free(&stack);
          return 1;
        }
        // Running a shared side in opposite directions means the same winding, so -1 copies the
        // flag and 1 inverts it. With the example above, b takes a's flag.
        flag[other] = cmp == -1 ? flag[t] : 1 - flag[t];
        stack_int_add(&stack, other);
      }
    }
  }
  stack_int_free(&stack);
  return 0;
}

int TriCorrectOrientationByGoodTri(int *triangles, int count, int good, int verbose) {
  if (count <= 0) return 0;
  if (good < 0 || good >= count) return 1;
  std::vector<int> flags;
  if (TriCorrectOrientationComputeOrientation(triangles, count, &flags) != 0) return 1;
  // Every triangle whose flag differs from the good one's is turned, including triangles in
  // patches not connected to it.
  const int good_flag = flags[good];
  if (verbose) {
    const int alike = static_cast<int>(std::count(flags.begin(), flags.end(), good_flag));
    log_write("tri orientation: good %d, wrong %d\n", alike, count - alike);
  }
  for (int t = 0; t < count; ++t)
    if (t != good && flags[t] != good_flag) swapVertices12(triangles, t);
  return 0;
}

int TriCorrectOrientationByMost(int *triangles, int count, int verbose) {
  if (count <= 0) return 0;
  std::vector<int> flags;
  if (TriCorrectOrientationComputeOrientation(triangles, count, &flags) != 0) return 1;
  const int ones = static_cast<int>(std::count(flags.begin(), flags.end(), 1));
  // A tie goes to flag 0. With count 4 and ones 2, 2 > 2 fails and flag 0 wins; with count 5 and
  // ones 3, 3 > 2 and flag 1 wins.
  const int winner = ones > count / 2 ? 1 : 0;
  if (verbose) {
    const int alike = winner == 1 ? ones : count - ones;
    log_write("tri orientation: good %d, wrong %d\n", alike, count - alike);
  }
  for (int t = 0; t < count; ++t)
    if (flags[t] != winner) swapVertices12(triangles, t);
  return 0;
}
