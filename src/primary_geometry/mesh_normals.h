#pragma once
// Point normals of a polygon surface from the corner triangles of the faces
// around each point: the angle-weighted mean normal (a unit vector) and the
// best normal (the shortest x with x.n >= 1 for every corner normal n, not
// normalised).
//
// The surface comes as loose arrays: points (x, y, z each), faces[f] the
// vertex list of face f (face_sizes[f] entries), point_faces[p] the faces of
// each occurrence of point p (point_face_counts[p] entries, empty when 0).

#include <vector>

// One corner-triangle normal: the unit normal of the corner triangle (zero
// when it is degenerate) and the corner angle in radians.
struct WeightedNormal {
  double normal[3] = {0, 0, 0};
  double weight = 0;
};

// The corner triangles of point p: three entries per face occurrence of p.
// A face of p's list that does not hold p is a fatal stop.
void list_normals_int_point(const double *points, int p, const std::vector<int> *faces, const int *face_sizes,
                            const std::vector<int> *point_faces, const int *point_face_counts,
                            std::vector<WeightedNormal> *list, int *length);

// Angle-weighted mean of the unit normals of the list, normalised (a sum
// shorter than 1e-12 is left as it is).
void mean_normal(const WeightedNormal *list, int length, double *normal);

// The best normal of the list; the list's normals are normalised in place.
// (1e10, 1e10, 1e10) when no candidate sees every normal.
void best_normal(WeightedNormal *list, int length, double *normal);

// Solves N x = (1, 1, 1) for the rows n1, n2, n3: 1 solved, 0 singular.
int solve_3normals_system(const double *n1, const double *n2, const double *n3, double *x);

// Mean normal of every point into normals (3 per point); points in no face
// get the zero vector. nfaces is not used.
void compute_mesh_mean_normals(const double *points, int npoints, const std::vector<int> *faces, const int *face_sizes,
                               int nfaces, const std::vector<int> *point_faces, const int *point_face_counts,
                               std::vector<double> *normals);

// Best normal of every point whose mask entry is non-zero (every point
// without a mask) into normals; a point without a feasible best normal, or
// outside the mask, gets the zero vector. Prints the largest number of faces
// at a point first.
void compute_mesh_best_normals(const double *points, int npoints, const std::vector<int> *faces, const int *face_sizes,
                               int nfaces, const std::vector<int> *point_faces, const int *point_face_counts,
                               const int *mask, std::vector<double> *normals);
