/*
 * Prints a text report of a polygon surface from qualities computed beforehand. It gives the Euler
 * characteristic, the counts of boundary and non-manifold edges and faces with the first marked
 * example of each, the edge-length range, and every face flagged for duplicated points. A mask
 * marks an item with the value 1, and each scan is bounded by both the element count and the mask
 * size.
 */
#include "tools/facetaudit/topology_report.h"

#include <cstdio>
#include <vector>

namespace facetaudit {

namespace {

// The first index whose mask value is 1, or -1.
int firstMarked(const std::vector<int> &mask, int count) {
  // The loop stops at the shorter of count and the mask, so an empty mask gives -1 and no example
  // line.
  for (int i = 0; i < count && i < static_cast<int>(mask.size()); ++i)
    if (mask[i] == 1) return i;
  return -1;
}

void printEdgeCount(const PolyhedralComplex *s, const std::vector<int> &mask, int count, const char *kind) {
  std::printf("\t%d %s edges\n", count, kind);
  // The two points of edge e sit at edges[2e] and edges[2e+1].
  const int e = firstMarked(mask, s->nedges);
  if (e >= 0)
    std::printf("\tExample of %s edge: %d with points (%d, %d)\n", kind, e, s->edges[2 * e], s->edges[2 * e + 1]);
}

void printFaceCount(const PolyhedralComplex *s, const std::vector<int> &mask, int count, const char *kind) {
  std::printf("\t%d %s faces\n", count, kind);
  const int f = firstMarked(mask, s->nfaces);
  if (f >= 0) std::printf("\tExample of %s face: %d\n", kind, f);
}

}  // namespace

void print_plc_info(const PolyhedralComplex *surface, const PlcQualities *q) {
  const PolyhedralComplex *s = surface;
  // Computed as points + faces - edges, e.g. a cube's 8 points, 6 faces and 12 edges give 2.
  std::printf("Euler characteristic: %d\n", s->npoints + s->nfaces - s->nedges);
  std::puts("Special edges:");
  printEdgeCount(s, q->boundary_edges, q->boundary_edge_count, "boundary");
  printEdgeCount(s, q->non_manifold_edges, q->non_manifold_edge_count, "non-manifold");
  std::printf("\tMin length: %e\n", q->min_edge_length);
  std::printf("\tMax length: %e\n", q->max_edge_length);
  std::puts("Special faces:");
  printFaceCount(s, q->boundary_faces, q->boundary_face_count, "boundary");
  printFaceCount(s, q->non_manifold_faces, q->non_manifold_face_count, "non-manifold");
  std::printf("\tNumber of faces with duplicated points: %d\n", q->duplicated_point_face_count);
  // Unlike the edges and faces above, every flagged face gets its own line, not just the first.
  for (int f = 0; f < s->nfaces && f < static_cast<int>(q->duplicated_point_faces.size()); ++f)
    if (q->duplicated_point_faces[f] == 1) std::printf("\tExample of face with duplicated points: %d\n", f);
}

}  // namespace facetaudit
