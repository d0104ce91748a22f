#pragma once
// Volumes, type shares and per-cell skew, warp and shape of a volume mesh.

#include <vector>

#include "src/mesh/mesh_records.h"

namespace solidgrade {

struct VolumeQualities {
  std::vector<double> volume;      // per cell
  double totalVolume = 0.0;        // sum of the cell volumes
  std::vector<int> typeCount;      // 15 slots indexed by the cell type
  std::vector<double> typeVolume;  // 15 slots indexed by the cell type
  std::vector<double> skew;        // per cell, NaN where the type has none
  std::vector<double> warp;        // per cell, NaN where the type has none
  std::vector<double> shape;       // per cell, NaN where the type has none
};

constexpr int kTypeSlots = 15;

void initQualities(VolumeQualities *q);
void freeQualities(VolumeQualities *q);
// The mesh holds volume cells only (types 10 to 14); 0.
int computeQualities(const UnstructedMesh *mesh, VolumeQualities *q);

}  // namespace solidgrade
