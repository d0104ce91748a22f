#pragma once
// Polyhedron: a triangle surface meant to be consistently oriented. Every
// directed edge (a side run from one vertex to the next in a triangle's vertex
// order) belongs to at most one triangle, so an edge has at most one triangle
// on each side. The build derives the edges, the triangles on both sides of
// each edge, the neighbour across each side and the point incidences, and
// reports a directed edge used twice as a topology conflict.
//
// Calling order: polyhedron_empty; fill npoints, points, nfaces, faces (and
// face_materials) or call polyhedron_init; polyhedron_reconstruct; look-ups,
// masks and the other operations; polyhedron_clean.

#include <vector>

struct Polyhedron {
  int npoints = 0;
  std::vector<double> points;  // x, y, z per point
  int nfaces = 0;
  // 3 point indices per triangle; the build rotates each triangle so that its
  // smallest index comes first, keeping the cyclic order.
  std::vector<int> faces;
  int nedges = 0;
  std::vector<int> edges;            // (smaller, larger) per edge, ascending, unique
  std::vector<int> face_edges;       // slot k: the edge opposite vertex k, -1 none
  std::vector<int> face_neighbours;  // slot k: the triangle across that edge, -1 none
  // Per edge: entry 0 the triangle running it from the smaller to the larger
  // index, entry 1 the one running it back (or joining a point to itself).
  std::vector<int> edge_faces;
  std::vector<int> point_edge_counts;         // edge ends per point
  std::vector<std::vector<int>> point_edges;  // edges at each point, ascending
  std::vector<int> point_face_counts;         // triangle corners per point
  std::vector<std::vector<int>> point_faces;  // triangles at each point, one per corner
  double min_edge_length = 0;                 // set by polyhedron_compute_edge_lengths
  double max_edge_length = 0;
  double average_edge_length = 0;
  std::vector<double> point_normals;  // 3 per point, set with face_normals
  std::vector<double> face_normals;   // 3 per triangle
  std::vector<int> face_materials;    // per triangle, or empty
};

enum PolyhedronStatus : int {
  POLYHEDRON_SUCCESS = 0,
  POLYHEDRON_NOTHING_TO_BUILD = 1,  // no triangles (or, for polyhedron_init, no memory)
  POLYHEDRON_TOPOLOGY_CONFLICT = 2,
};

// The edge of a conflict: its two point indices (smaller first) and their
// coordinates.
struct PolyhedronConflict {
  int point_a = 0;
  int point_b = 0;
  double coords_a[3] = {0, 0, 0};
  double coords_b[3] = {0, 0, 0};
};

// Optional observer of the build's conflicts. The callback returns non-zero to
// go on looking for conflicts, 0 to stop at once.
struct PolyhedronConflictHandler {
  void *user_data = nullptr;
  PolyhedronConflict conflict;
  int (*callback)(void *user_data, const PolyhedronConflict *conflict) = nullptr;
};

// Resets every field; returns the record.
Polyhedron *polyhedron_empty(Polyhedron *surface);
// Releases every array and resets the record.
void polyhedron_clean(Polyhedron *surface);
// Copies the points and triangles into the record and drops every derived
// field (materials that do not match the new triangle count go too).
// 0, or 1 when memory runs out or a count is negative.
int polyhedron_init(Polyhedron *surface, int npoints, const double *points, int nfaces, const int *faces);
// Builds the topology: 0, 1 when there are no triangles (nothing changed) or
// the triangles name points outside the point array (no topology), 2 on a
// topology conflict (no topology; points, rotated triangles and materials
// stay). The handler may be null.
int polyhedron_reconstruct(Polyhedron *surface, PolyhedronConflictHandler *handler);

// The triangles at each point, one entry per corner, in ascending order; the
// build's point-to-triangle lists, also available without a successful build.
void _polyhedron_point_face_lists(const Polyhedron *surface, std::vector<int> *counts,
                                  std::vector<std::vector<int>> *lists);
