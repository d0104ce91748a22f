#pragma once
// Deviation of a polygon surface from a reference triangle surface: the
// signed distance of every point and every face centroid to the nearest
// reference triangle (1e6 where there is nothing to measure against).

#include <vector>

struct PolyhedralComplex;
struct Polyhedron;

// The reference must be built and have its edge lengths computed. Replaces
// *face_deviation (one per face) and *point_deviation (one per point).
void polyhedral_complex_trisurface_compare(const PolyhedralComplex *surface, const Polyhedron *reference,
                                           std::vector<double> *face_deviation,
                                           std::vector<double> *point_deviation);
