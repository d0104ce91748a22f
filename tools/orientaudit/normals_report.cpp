/*
 * Makes two passes over the qualities and prints a report. The first pass runs over the points,
 * finding the smallest normal cosine and counting cosines below kMinNormalCos. The second runs
 * over the faces, counting curvatures above kMaxCurvature and keeping the largest.
 */
#include "tools/orientaudit/normals_report.h"

#include <cstddef>
#include <cstdio>

namespace orientaudit {

int plc_normals_and_curvature_info(const PolyhedralComplex *surface, const PlcQualities *q) {
  // Starting at 1e10 lets the first smaller cosine take the minimum; with no points minPoint stays
  // -1 and dashes are printed.
  double minCos = 1e10;
  int minPoint = -1, lowCos = 0;
  for (int p = 0; p < surface->npoints; ++p) {
    const double c = q->cos_dev_normals[p];
    if (c < minCos) {
      minCos = c;
      minPoint = p;
    }
    if (c < kMinNormalCos) ++lowCos;
  }
  std::puts("Normals information:");
  if (lowCos != 0) std::printf("\tFound %d point(s) with cos < %f!\n", lowCos, kMinNormalCos);
  std::printf("\tMinimal cos is %f\n", minCos);
  std::puts("\tPoint with minimal cos:");
  std::printf("\t\tIndex %d\n", minPoint);
  if (minPoint >= 0) {
    const double *x = surface->points.data() + 3 * static_cast<size_t>(minPoint);
    std::printf("\t\tCoordinates (%f, %f, %f)\n", x[0], x[1], x[2]);
  } else {
    std::puts("\t\tCoordinates (-, -, -)");
  }

  double maxCurvature = -1;
  int maxFace = -1, highCurvature = 0;
  for (int f = 0; f < surface->nfaces; ++f) {
    const double c = q->curvature[f];
    // The test is written as a negated > so that a NaN curvature is skipped rather than counted.
    if (!(c > kMaxCurvature)) continue;
    ++highCurvature;
    if (c > maxCurvature) {
      maxCurvature = c;
      maxFace = f;
    }
  }
  std::puts("Curvature information:");
  std::printf("\tFound %d point(s) with curvature > %f!\n", highCurvature, kMaxCurvature);
  if (highCurvature != 0) std::printf("\tMaximum curvature is %f in face %d\n", maxCurvature, maxFace);
  return lowCos != 0 || highCurvature != 0 ? 1 : 0;
}

}  // namespace orientaudit
