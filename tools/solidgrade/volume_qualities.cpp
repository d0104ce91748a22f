/*
 * Computes per-cell volumes, per-type counts and volume sums, and per-cell skew, warp and shape
 * measures of a volume mesh into a VolumeQualities record. computeQualities fills the volumes
 * first, because the per-type sums read them. It then sizes the measure vectors before measureCell
 * writes each cell's three values. A measure that a cell type lacks, or that the measure function
 * leaves unset, stays NaN.
 */
#include "tools/solidgrade/volume_qualities.h"

#include <algorithm>
#include <limits>

#include "src/mesh/cell_simplify.h"
#include "src/mesh/cell_volume.h"
#include "tools/common/tetrahedron_measures.h"
#include "utils/cell_shape_measures.h"
#include "utils/hexahedron_quality.h"

namespace solidgrade {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

using Measure = int (*)(const double *, const int *, double *);

// r starts as NaN and the function's status is ignored, so a measure that leaves its output
// untouched reads as NaN.
double measured(Measure m, const double *points, const int *ids) {
  double r = kNaN;
  m(points, ids, &r);
  return r;
}

// The skew measure takes the normal of the first triangle towards the second,
// but a wedge's triangle 0-1-2 faces away from 3-4-5; both triangles are
// measured reversed, so a right prism has skew 0 and an inverted one pi.
double wedgeSkew(const double *points, const int *ids) {
  const int reversed[6] = {ids[0], ids[2], ids[1], ids[3], ids[5], ids[4]};
  return measured(prism_skew_quality_measures, points, reversed);
}

// Hexahedra and voxels get all three measures, wedges get skew and warp, and tetrahedra get shape
// only; pyramids and any other type keep NaN in all three.
void measureCell(const UnstructedMesh *mesh, int c, VolumeQualities *q) {
  const double *points = mesh->points.data();
  const int *ids = mesh->cells.data() + mesh->cell_offsets[c];
  double skew = kNaN, warp = kNaN, shape = kNaN;
  switch (mesh->cell_types[c]) {
    case CELL_HEXAHEDRON:
      skew = measured(hex_skew_quality_measures, points, ids);
      warp = measured(hex_warp_quality_measures, points, ids);
      shape = hexahedron_quality(points, ids);
      break;
    case CELL_WEDGE:
      skew = wedgeSkew(points, ids);
      warp = measured(prism_warp_quality_measures, points, ids);
      break;
    case CELL_VOXEL: {
      // The voxel ids are copied so that convertVoxelToHexahedronArray8 works on the copy and the
      // mesh's own cell list stays unchanged.
      int hex[8];
      std::copy(ids, ids + 8, hex);
      convertVoxelToHexahedronArray8(hex);
      skew = measured(hex_skew_quality_measures, points, hex);
      warp = measured(hex_warp_quality_measures, points, hex);
      shape = hexahedron_quality(points, hex);
      break;
    }
    case CELL_TETRA:
      shape = tetrahedron_quality(points, ids);
      break;
    default:
      break;
  }
  q->skew[c] = skew;
  q->warp[c] = warp;
  q->shape[c] = shape;
}

}  // namespace

void initQualities(VolumeQualities *q) { *q = VolumeQualities{}; }

void freeQualities(VolumeQualities *q) { *q = VolumeQualities{}; }

int computeQualities(const UnstructedMesh *mesh, VolumeQualities *q) {
  const size_t n = static_cast<size_t>(mesh->ncells);
  q->volume.resize(n);
  q->totalVolume = 0.0;
  for (int c = 0; c < mesh->ncells; ++c) {
    q->volume[c] = volumeCell(mesh, c);
    q->totalVolume += q->volume[c];
  }
  q->typeCount.assign(kTypeSlots, 0);
  q->typeVolume.assign(kTypeSlots, 0.0);
  for (int c = 0; c < mesh->ncells; ++c) {
    const int type = mesh->cell_types[c];
    // Types outside the 15 slots are not tallied by type, but their volume still counts in
    // totalVolume.
    if (type < 0 || type >= kTypeSlots) continue;
    ++q->typeCount[type];
    q->typeVolume[type] += q->volume[c];
  }
  q->skew.resize(n);
  q->warp.resize(n);
  q->shape.resize(n);
  for (int c = 0; c < mesh->ncells; ++c) measureCell(mesh, c, q);
  return 0;
}

}  // namespace solidgrade
