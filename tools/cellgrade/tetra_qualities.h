#pragma once
// Per-cell quality measures of a tetrahedral mesh and the lengths of its
// distinct edges.

#include <vector>

#include "src/mesh/mesh_records.h"

namespace cellgrade {

struct TetraQualities {
  int nedges = 0;                        // distinct edges
  int nfaces = 0;                        // distinct faces
  std::vector<double> quality;           // per cell, shape quality
  std::vector<double> volume;            // per cell, signed
  std::vector<double> aspectRatio;       // per cell, circumradius over shortest edge (1 when regular)
  std::vector<double> edgeLength;        // per distinct edge, in sorted edge order
  std::vector<double> minEdgeLength;     // per cell
  std::vector<double> maxEdgeLength;     // per cell
  std::vector<double> minFaceAngle;      // per cell, degrees
  std::vector<double> maxFaceAngle;      // per cell, degrees
  std::vector<double> minDihedralAngle;  // per cell, degrees
  std::vector<double> maxDihedralAngle;  // per cell, degrees
};

void initQualities(TetraQualities *q);
void freeQualities(TetraQualities *q);
// Fills the record from the first four nodes of every cell; 0.
int computeQualities(const UnstructedMesh *mesh, TetraQualities *q);

// 1 when b is a rotation of a, -1 when b is a rotation of a reversed, else 0.
int _comp_face(const int *a, const int *b);

}  // namespace cellgrade
