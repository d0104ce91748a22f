#pragma once
// PolyhedralComplex: a polygon surface of any orientation. Faces are cyclic
// lists of point indices of any length; an edge may carry any number of
// faces and a face may repeat a point. The build derives the edges and the
// edge, face and point adjacency from the points and faces.
//
// Calling order: polyhedral_complex_empty; fill npoints, points, nfaces,
// face_sizes, faces (and face_materials) or call polyhedral_complex_init;
// polyhedral_complex_reconstruct; analyses; polyhedral_complex_clean.
// Per-item lists are vectors of vectors; an empty list is an absent one.

#include <vector>

struct Polyhedron;

struct PolyhedralComplex {
  int npoints = 0;
  std::vector<double> points;  // x, y, z per point
  int nfaces = 0;
  std::vector<int> face_sizes;
  // Vertices of each face in cyclic order; side j joins vertex j and
  // vertex (j + 1) mod size.
  std::vector<std::vector<int>> faces;
  std::vector<std::vector<int>> face_edges;       // edge of each side
  std::vector<int> face_neighbour_counts;         // sum over sides of (faces on the edge - 1)
  std::vector<std::vector<int>> face_neighbours;  // other faces on each side's edge, side by side
  int nedges = 0;
  std::vector<int> edges;                         // (smaller, larger) per edge, ascending, unique
  std::vector<int> edge_face_counts;              // face sides on each edge
  std::vector<std::vector<int>> edge_faces;       // face of each side, by (face, side)
  std::vector<int> point_edge_counts;             // edge ends per point
  std::vector<std::vector<int>> point_edges;      // edges at each point, ascending
  std::vector<int> point_face_counts;             // occurrences of each point in the faces
  std::vector<std::vector<int>> point_faces;      // face of each occurrence, ascending
  std::vector<int> face_materials;                // per face, or empty
  double average_edge_length = 0;
  std::vector<double> point_normals;              // 3 per point, or empty
  std::vector<double> face_normals;               // 3 per face, or empty
};

enum PlcStatus : int {
  PLC_SUCCESS = 10,
  PLC_FAILURE = 11,
};

// Resets every field; returns the record.
PolyhedralComplex *polyhedral_complex_empty(PolyhedralComplex *surface);
// Releases every array and resets the record.
void polyhedral_complex_clean(PolyhedralComplex *surface);
// Deep copy of every field: 10, or 11 (destination cleaned) when memory runs out.
int polyhedral_complex_copy(PolyhedralComplex *dst, const PolyhedralComplex *src);
// Empties the record and copies the points, the face sizes and the first
// face_sizes[f] vertices of each faces[f]: 10, or 11 (record empty) for a
// negative count, a face list shorter than its size, or no memory. The
// adjacency is not built.
int polyhedral_complex_init(PolyhedralComplex *surface, int npoints, const double *points, int nfaces,
                            const int *face_sizes, const std::vector<int> *faces);
// Builds every derived field: 10, or 11 with the record untouched when there
// are no faces or face sizes, or when the arrays are shorter than their
// counts or a face names a point outside [0, npoints). Also 11, after an
// "error building surface" line, when the face neighbours (counted in 64
// bits) number more than an int holds; the record then keeps its inputs only.
// The refusal needs faces, so a caller tells it from "no faces" by nfaces > 0.
int polyhedral_complex_reconstruct(PolyhedralComplex *surface);

// Angle-weighted mean normal of every point into point_normals.
void polyhedral_complex_compute_point_normals(PolyhedralComplex *surface);
// Best normals of the points whose mask entry is non-zero (all without a
// mask); the others keep their previous normal (zero without one). Returns
// the new point_normals.
double *polyhedral_complex_compute_best_point_normals(PolyhedralComplex *surface, const int *mask);

// Debug dump of the points, faces, edges and adjacency to standard output.
void print_polyhedral_complex(const PolyhedralComplex *surface);
// Does nothing; returns 0.
int polyhedral_complex_cell_mask_analysis(PolyhedralComplex *surface);

// Replaces the triangle surface by the fan triangulation of every face of at
// least three vertices, on a copy of all points, and builds its topology.
void plc_into_tris(const PolyhedralComplex *surface, Polyhedron *tris);
