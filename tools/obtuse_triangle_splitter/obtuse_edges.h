#pragma once
// The edge connectivity of obtuse_triangle_splitter and its comparators.

#include <vector>

namespace obtuse_triangle_splitter {

// A point index with a parameter, sorted by the parameter.
struct PairIntReal {
  int index;
  double value;
};

// The edges of the triangles as the library's faces2edges builds them; an
// edge with more than two triangles is reported on standard output.
void faces2edges(int ntri, const int *tri, int *nedges, std::vector<int> *edges, std::vector<int> *edge_tri,
                 std::vector<int> *tri_edges);

// Two-int records by the first int, then the second (-1, 0, 1).
int compare_int2(const void *a, const void *b);
// PairIntReal records by the double, ascending (-1, 0, 1).
int __cmp_pair_int_REAL_by_REAL(const void *a, const void *b);

}  // namespace obtuse_triangle_splitter
