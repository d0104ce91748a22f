#pragma once
// Per-triangle, per-edge and per-point quality measures of a triangle
// surface.

#include <vector>

#include "src/mesh/polyhedron.h"

namespace facetgrade {

struct TriangleQualities {
  std::vector<double> quality;      // per triangle, 1 for the equilateral triangle
  std::vector<double> area;         // per triangle
  std::vector<double> minAngle;     // per triangle, degrees
  std::vector<double> maxAngle;     // per triangle, degrees
  std::vector<double> aspectRatio;  // per triangle, 1 for the equilateral triangle
  std::vector<double> edgeLength;   // per edge
  std::vector<double> edgeAngle;    // per edge, degrees between the two triangles' normals
  std::vector<double> devNormals;   // per point, degrees
};

void initQualities(TriangleQualities *q);
void freeQualities(TriangleQualities *q);
// Fills the record from a surface whose normals have been computed.
void computeQualities(const Polyhedron *surface, TriangleQualities *q);

}  // namespace facetgrade
