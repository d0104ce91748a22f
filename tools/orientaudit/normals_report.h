#pragma once
// The report of orientaudit on the point normals and face curvature of a
// polygon surface.

#include "src/primary_geometry/plc_qualities.h"
#include "src/primary_geometry/polyhedral_complex.h"

namespace orientaudit {

// Points whose normal sees one of their corner triangles at a cosine below
// this are badly covered.
constexpr double kMinNormalCos = 0.1;
// Faces whose curvature exceeds this are reported.
constexpr double kMaxCurvature = 1000.0;

// Prints the worst point normal and the faces of high curvature; 1 when a
// point's cosine is below kMinNormalCos or a face's curvature above
// kMaxCurvature, else 0.
int plc_normals_and_curvature_info(const PolyhedralComplex *surface, const PlcQualities *q);

}  // namespace orientaudit
