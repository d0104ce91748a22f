/*
 * Prints cellgrade's report: the mesh counts, then one block per measure with the minimum, mean
 * and maximum of its finite values, an optional histogram and counts of NaN and infinite entries.
 * printQualities hands each per-cell or per-edge array to printRealInfo. printRealInfo classifies
 * the values in one pass and then bins them over bounds from binBounds, spaced linearly or
 * geometrically by mode.
 */
#include "tools/cellgrade/quality_report.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

namespace cellgrade {

namespace {

constexpr double kGeometricRatio = 0.09090909090909091;

// Bounds b0 < b1 < ... of the histogram over [min, max] (max > min).
std::vector<double> binBounds(double min, double max, int bins, int mode) {
  // Linear mode gives bins+1 evenly spaced bounds, with the last one set to max exactly so
  // rounding cannot leave the largest value outside; min 0, max 10 and bins 10 give 0, 1, ..., 10.
  std::vector<double> b;
  if (mode != 1) {
    b.resize(static_cast<size_t>(bins) + 1);
    b[0] = min;
    for (int k = 1; k < bins; ++k) b[k] = min + (max - min) * k / bins;
    b[bins] = max;
    return b;
  }
  // Geometric mode counts down from max, each bound being kGeometricRatio times the one above it,
  // and the lowest bound is 0 when min >= 0. With max <= 0 there is a single bin from min to 0. A
  // negative min adds a bin from min to 0 below the geometric ones, so min -2, max 5 and bins 10
  // give 12 bounds: -2, 0, then ten rising to 5.
  if (max <= 0) return {min, 0.0};
  const bool negative = min < 0;
  const int nb = negative ? bins + 1 : bins;
  b.resize(static_cast<size_t>(nb) + 1);
  b[0] = negative ? min : 0.0;
  if (negative) b[1] = 0.0;
  b[nb] = max;
  double bound = max;
  for (int j = 1; j < bins; ++j) {
    bound *= kGeometricRatio;
    b[nb - j] = bound;
  }
  return b;
}

}  // namespace

void printRealInfo(int count, const double *values, const char *name, int bins, int mode) {
  std::printf("%s:\n", name);
  if (count < 1) {
    std::puts("\t[min, avr, max] [-, -, -]");
    return;
  }
  int nan = 0, infPlus = 0, infMinus = 0, finite = 0;
  // min and max start at +inf and -inf. With no finite value they stay there, the mean prints as
  // 0, and max - min is not positive, so the histogram is skipped with the "same" message.
  double min = std::numeric_limits<double>::infinity(), max = -min, sum = 0.0;
  for (int i = 0; i < count; ++i) {
    const double v = values[i];
    // Only infinities exceed DBL_MAX in magnitude; NaN fails that test and is caught next by v !=
    // v, which holds only for NaN.
    if (std::fabs(v) > DBL_MAX) {
      ++(v < 0 ? infMinus : infPlus);
    } else if (v != v) {
      ++nan;
    } else {
      if (v < min) min = v;
      if (v > max) max = v;
      sum += v;
      ++finite;
    }
  }
  std::printf("\t[min, avr, max] [%6g, %6g, %6g]\n", min, finite ? sum / finite : sum, max);
  if (bins > 0) {
    if (!(max - min > 0)) {
      std::puts("\tThe values are the same. Histogram disabled");
    } else {
      const std::vector<double> b = binBounds(min, max, bins, mode);
      const size_t nb = b.size() - 1;
      std::vector<int> hits(nb, 0);
      for (int i = 0; i < count; ++i) {
        const double v = values[i];
        if (!(std::fabs(v) <= DBL_MAX)) continue;
        // lower_bound over b[1..] finds the first upper bound >= v, so bin k holds values in
        // (b[k], b[k+1]] and a value equal to b[0] lands in bin 0; min() keeps the index in range.
        const size_t k = std::lower_bound(b.begin() + 1, b.end(), v) - (b.begin() + 1);
        ++hits[std::min(k, nb - 1)];
      }
      std::puts("\tHistogram:");
      // The percentages divide by count, which includes NaN and infinite entries, so the bins can
      // sum to less than 100%; the closing line gives the finite total.
      for (size_t k = 0; k < nb; ++k)
        std::printf("\t%3d  %12g - %12g : %12d (%6.2f%%)\n", static_cast<int>(k + 1), b[k], b[k + 1], hits[k],
                    hits[k] * 100.0 / count);
      std::printf("\t==== %12g - %12g : %12d (%6.2f%%)\n", min, max, finite, finite * 100.0 / count);
    }
  }
  if (nan) std::printf("\tnan elements %d\n", nan);
  if (infPlus) std::printf("\tInf+ elements %d\n", infPlus);
  if (infMinus) std::printf("\tInf- elements %d\n", infMinus);
  std::puts("");
}

void printQualities(const UnstructedMesh *mesh, const TetraQualities *q) {
  std::puts("");
  std::puts("Mesh:");
  std::printf("\tPoints: %d\n", mesh->npoints);
  std::printf("\tEdges : %d\n", q->nedges);
  std::printf("\tFaces : %d\n", q->nfaces);
  std::printf("\tTetras: %d\n", mesh->ncells);
  std::puts("");
  const int n = mesh->ncells;
  // Geometric bins (mode 1) are used for volume, the edge lengths and the minimum tetra edge
  // length; the edge block counts nedges values, not cells.
  printRealInfo(n, q->quality.data(), "Quality", 10, 0);
  printRealInfo(n, q->volume.data(), "Volume", 10, 1);
  printRealInfo(n, q->aspectRatio.data(), "Aspectratio", 10, 0);
  printRealInfo(q->nedges, q->edgeLength.data(), "Edges Length", 10, 1);
  printRealInfo(n, q->minEdgeLength.data(), "Min Tetra Edge Length", 10, 1);
  printRealInfo(n, q->maxEdgeLength.data(), "Max Tetra Edge Length", 10, 0);
  printRealInfo(n, q->minFaceAngle.data(), "Min Face Angle", 10, 0);
  printRealInfo(n, q->maxFaceAngle.data(), "Max Face Angle", 10, 0);
  printRealInfo(n, q->minDihedralAngle.data(), "Min Dihedral Angle", 10, 0);
  printRealInfo(n, q->maxDihedralAngle.data(), "Max Dihedral Angle", 10, 0);
  std::puts("");
}

}  // namespace cellgrade
