/*
 * Hands the shared faces2edges_reported routine a reporter that prints each edge of unusual degree
 * to standard output, and supplies the comparators the splitter sorts with. compare_int2 only
 * forwards to _comp_vector_int2.
 */
#include "tools/obtuse_triangle_splitter/obtuse_edges.h"

#include <cstdio>

#include "utils/comparators.h"
#include "utils/mesh_connectivity.h"

namespace obtuse_triangle_splitter {

namespace {

void report_degree_stdout(int edge, int a, int b, int count, int first, int second) {
  std::printf(" The degree of %d-th edge (%d %d) is %d - %d %d\n", edge, a, b, count, first, second);
}

}  // namespace

void faces2edges(int ntri, const int *tri, int *nedges, std::vector<int> *edges, std::vector<int> *edge_tri,
                 std::vector<int> *tri_edges) {
  faces2edges_reported(ntri, tri, nedges, edges, edge_tri, tri_edges, report_degree_stdout);
}

int compare_int2(const void *a, const void *b) { return _comp_vector_int2(a, b); }

// Equal values give 0, so a stable sort keeps equal-parameter points in their input order. With a
// NaN both tests fail and 0 is returned too.
int __cmp_pair_int_REAL_by_REAL(const void *a, const void *b) {
  const double x = static_cast<const PairIntReal *>(a)->value, y = static_cast<const PairIntReal *>(b)->value;
  if (x < y) return -1;
  if (x > y) return 1;
  return 0;
}

}  // namespace obtuse_triangle_splitter
