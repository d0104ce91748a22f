#pragma once
// Quality fields of a built polygon surface: face areas, corner angles and
// curvature, point-normal deviations, edge lengths and the Euler number,
// masks of boundary, non-manifold and repeated-point faces and edges, and the
// legacy VTK file that carries them.

#include <vector>

#include "src/primary_geometry/polyhedral_complex.h"

struct PlcQualities {
  int euler = 0;                       // npoints + nfaces - nedges
  std::vector<double> area;            // per face
  std::vector<double> min_angle;       // per face, degrees
  std::vector<double> max_angle;       // per face, degrees
  std::vector<double> edge_lengths;    // per edge
  double min_edge_length = 0;
  double max_edge_length = 0;
  std::vector<double> curvature;       // per face
  std::vector<double> dev_normals;     // per point, degrees
  std::vector<double> cos_dev_normals; // per point
  std::vector<double> worst_normals;   // 3 per point
  std::vector<int> duplicated_point_faces;
  int duplicated_point_face_count = 0;
  std::vector<int> non_manifold_faces;
  int non_manifold_face_count = 0;
  std::vector<int> boundary_faces;
  int boundary_face_count = 0;
  std::vector<int> non_manifold_edges;
  int non_manifold_edge_count = 0;
  std::vector<int> boundary_edges;
  int boundary_edge_count = 0;
};

// Zeroes the Euler number, every array and every count (not the edge-length
// extremes); returns the record.
PlcQualities *init_plc_qualities(PlcQualities *q);
// Releases every array and zeroes the same fields.
void free_plc_qualities(PlcQualities *q);

// Point-normal deviations and face curvature: 1 (nothing done) without point
// normals, else 0.
int polyhedral_complex_compute_curvature_and_normals_quality(const PolyhedralComplex *surface, PlcQualities *q);
// Euler number, edge lengths, corner angles and areas; 0.
int polyhedral_complex_compute_geometric_measures(const PolyhedralComplex *surface, PlcQualities *q);
// The boundary, non-manifold and repeated-point masks with their counts; 0.
int polyhedral_complex_compute_special_edges_and_faces(const PolyhedralComplex *surface, PlcQualities *q);

// Writes the faces with the fields of q (may be null) and the point normals
// as ASCII legacy VTK. 0 when written or without a path, 1 when the write failed.
int polyhedral_complex_write_vtk(const PolyhedralComplex *surface, const PlcQualities *q, const char *path);
