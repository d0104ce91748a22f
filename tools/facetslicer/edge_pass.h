#pragma once
// The edge pass of a polygon surface cut: every edge next to a selected face
// is classified once against the cutting surface, and every edge crossed
// inside gets a new point.

#include <vector>

namespace facetslicer {

// The cut of one edge.
struct EdgeCut {
  int point = -1;  // output index of the cut point; -1 when not cut
  int kind = -1;   // EdgeCutKind
};

// New points of the pass, appended after the surface's own points. The
// arrays are kept `capacity` points long and grow by the growth step; the
// edge and parameter lists are kept only when given.
struct NewPoints {
  int count = 0;
  int capacity = 0;
  std::vector<double> *points = nullptr;  // dim doubles per point
  std::vector<int> *edges = nullptr;      // edge that made each point, or absent
  std::vector<double> *params = nullptr;  // its parameter along that edge, or absent
};

// Edges are (first point, second point) pairs; edge_faces per edge its first
// and second face (-1 when none); a face takes part when its flag is > 0.
// Fills cuts (one per edge) and the new points; returns 0.
int chop_edges_by_surface(int nedges, const int *edges, int npoints, const double *points, int dim,
                          const int *edge_faces, const int *face_flags, const double coef[5], double eps,
                          int growth, std::vector<EdgeCut> *cuts, NewPoints *fresh);

}  // namespace facetslicer
