/*
 * Prints the facetgrade report: the mesh counts, then one statistics block per measure through
 * printRealInfo. Each block sorts the values into NaN, +inf, -inf and finite, and gives the min,
 * mean and max of the finite ones. When bins is positive and the finite values differ, it adds a
 * histogram of equal bins from min to max. Percentages there are taken over all values.
 */
#include "tools/facetgrade/triangle_report.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

namespace facetgrade {

namespace {

// The bin of a finite value v of [min, max]; a value at max (or a quotient
// that is out of range or undefined) goes into the last bin.
int binOf(double v, double min, double range, int bins) {
  // E.g. bins = 10, min = 0, range = 1: v = 0.35 gives floor(3.5) = 3, while v = 1 gives 10, which
  // is clamped to the last bin, 9.
  const double k = std::floor(bins * (v - min) / range);
  if (k < 0) return 0;
  // Written as !(k < bins) so that a NaN quotient also lands in the last bin.
  if (!(k < bins)) return bins - 1;
  return static_cast<int>(k);
}

}  // namespace

void printRealInfo(int count, const double *values, const char *name, int bins) {
  std::printf("%s:\n", name);
  if (count < 1) {
    std::puts("\t[min, avr, max] [-, -, -]");
    return;
  }
  int nan = 0, infPlus = 0, infMinus = 0, finite = 0;
  // -0.0 is the sum's neutral start: the sum of the values taken from the first.
  double min = std::numeric_limits<double>::infinity(), max = -min, sum = -0.0;
  for (int i = 0; i < count; ++i) {
    const double v = values[i];
    // Only infinities exceed DBL_MAX in magnitude. NaN fails this test and is caught by v != v.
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
  // With no finite values the mean prints as 0 and min and max print as inf and -inf.
  std::printf("\t[min, avr, max] [%6g, %6g, %6g]\n", min, finite ? sum / finite : 0.0, max);
  if (bins > 0) {
    const double range = max - min;
    // This is also true when no value is finite, since max - min is then -inf.
    if (!(range > 0)) {
      std::puts("\tThe values are the same. Histogram disabled");
    } else {
      std::vector<int> hits(bins, 0);
      for (int i = 0; i < count; ++i)
        if (std::fabs(values[i]) <= DBL_MAX) ++hits[binOf(values[i], min, range, bins)];
      std::puts("\tHistogram:");
      for (int k = 1; k <= bins; ++k)
        std::printf("\t%3d  %12g - %12g : %12d (%6.2f%%)\n", k, min + range * (k - 1) / bins, min + range * k / bins,
                    hits[k - 1], hits[k - 1] * 100.0 / count);
      // The total is the finite count over all values, so with NaN or infinite values present it
      // stays below 100%.
      std::printf("\t==== %12g - %12g : %12d (%6.2f%%)\n", min, max, finite, finite * 100.0 / count);
    }
  }
  if (nan) std::printf("\tnan elements %d\n", nan);
  if (infPlus) std::printf("\tInf+ elements %d\n", infPlus);
  if (infMinus) std::printf("\tInf- elements %d\n", infMinus);
  std::puts("");
}

void printQualities(const Polyhedron *surface, const TriangleQualities *q) {
  std::puts("");
  std::puts("Mesh:");
  std::printf("\tPoints: %d\n", surface->npoints);
  std::printf("\tFaces:  %d\n", surface->nfaces);
  std::puts("");
  const int nf = surface->nfaces, ne = surface->nedges, np = surface->npoints;
  printRealInfo(nf, q->quality.data(), "Quality", 10);
  printRealInfo(nf, q->area.data(), "Area", 10);
  printRealInfo(nf, q->minAngle.data(), "minAngle", 10);
  printRealInfo(nf, q->maxAngle.data(), "maxAngle", 10);
  printRealInfo(nf, q->aspectRatio.data(), "Aspectratio", 10);
  printRealInfo(ne, q->edgeLength.data(), "Edges Length", 10);
  printRealInfo(ne, q->edgeAngle.data(), "Edges Angle", 10);
  printRealInfo(np, q->devNormals.data(), "Deviation normals in points", 10);
  std::puts("");
}

}  // namespace facetgrade
