/*
 * Prints the solidgrade report from a computed VolumeQualities record. It gives the point and cell
 * counts, then each present cell type's count and volume as shares of the totals, then one
 * statistics block per measure. printRealInfo skips NaN values for the minimum, mean and maximum.
 * It sorts the remaining values into equal bins through binOf and lists the NaN count separately.
 */
#include "tools/solidgrade/volume_report.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

namespace solidgrade {

namespace {

// The types in report order with their labels.
struct TypeLine {
  int type;
  const char *count_format;
  const char *volume_format;
};
const TypeLine kTypeLines[] = {
    {CELL_TETRA, "\t\tTetras:     %d (%.2f%%)\n", "\t\tTetras:     %g (%.2f%%)\n"},
    {CELL_PYRAMID, "\t\tPyramid:    %d (%.2f%%)\n", "\t\tPyramid:    %g (%.2f%%)\n"},
    {CELL_WEDGE, "\t\tWedge:      %d (%.2f%%)\n", "\t\tWedge:      %g (%.2f%%)\n"},
    {CELL_HEXAHEDRON, "\t\tHexahedron: %d (%.2f%%)\n", "\t\tHexahedron: %g (%.2f%%)\n"},
    {CELL_VOXEL, "\t\tVoxel:      %d (%.2f%%)\n", "\t\tVoxel:      %g (%.2f%%)\n"},
};

// Bin of v among `bins` equal bins over [min, min + range]; values that the
// division cannot place (infinite bounds) go to the end they lie at.
int binOf(double v, double min, double max, double range, int bins) {
  // Example: with bins 10, min 0 and range 2, v 1.3 gives floor(6.5) = 6. A v equal to max gives
  // 10, which is clamped to the last bin, 9.
  const double t = std::floor(bins * (v - min) / range);
  if (t != t) return v == max ? bins - 1 : 0;
  if (t > bins - 1) return bins - 1;
  return t > 0 ? static_cast<int>(t) : 0;
}

}  // namespace

void printRealInfo(int count, const double *values, const char *name, int bins) {
  std::printf("%s:\n", name);
  if (count < 1) {
    std::puts("\t[min, avr, max] [-, -, -]");
    return;
  }
  const double nan = std::numeric_limits<double>::quiet_NaN();
  int taking = 0;
  double sum = 0.0, min = nan, max = nan;
  for (int i = 0; i < count; ++i) {
    const double v = values[i];
    // NaN is the only value unequal to itself, so v != v drops the undefined measures.
    if (v != v) continue;
    if (taking == 0 || v < min) min = v;
    if (taking == 0 || v > max) max = v;
    sum += v;
    ++taking;
  }
  // With no defined values, the mean prints the zero sum, and min and max print NaN.
  std::printf("\t[min, avr, max] [%6g, %6g, %6g]\n", min, taking ? sum / taking : sum, max);
  if (bins > 0) {
    const double range = max - min;
    if (taking == 0) {
      std::puts("\tAll values are nan. Histogram disabled");
    } else if (range > 0) {
      std::vector<int> hits(static_cast<size_t>(bins), 0);
      for (int i = 0; i < count; ++i)
        if (values[i] == values[i]) ++hits[binOf(values[i], min, max, range, bins)];
      std::puts("\tHistogram:");
      // Bin percentages are shares of the defined values, so they add up to 100 even when NaNs are
      // present.
      for (int k = 1; k <= bins; ++k)
        std::printf("\t%3d  %12g - %12g : %12d (%6.2f%%)\n", k, min + range * (k - 1) / bins, min + range * k / bins,
                    hits[k - 1], hits[k - 1] * 100.0 / taking);
      std::printf("\t==== %12g - %12g : %12d (%6.2f%%)\n", min, max, taking, 100.0);
      if (taking < count)
        std::printf("\tNAN %d / %d (%6.2f%%)\n", count - taking, count, (count - taking) * 100.0 / count);
    } else {
      std::puts("\tThe values are the same. Histogram disabled");
    }
  }
  std::puts("");
}

void printQualities(const UnstructedMesh *mesh, const VolumeQualities *q) {
  const int n = mesh->ncells;
  std::puts("");
  std::puts("Mesh:");
  std::printf("\tPoints: %d\n", mesh->npoints);
  std::printf("\tCells:  %d\n", n);
  // typeCount is indexed by cell type, so computeQualities must have filled its 15 slots before
  // this runs. Types without cells are left out of the list.
  if (n > 0)
    for (const TypeLine &t : kTypeLines)
      if (q->typeCount[t.type] != 0) std::printf(t.count_format, q->typeCount[t.type], q->typeCount[t.type] * 100.0 / n);
  std::puts("");
  std::printf("\tVolume:  %g\n", q->totalVolume);
  if (n > 0)
    for (const TypeLine &t : kTypeLines)
      if (q->typeCount[t.type] != 0)
        std::printf(t.volume_format, q->typeVolume[t.type], q->typeVolume[t.type] * 100 / q->totalVolume);
  std::puts("");
  printRealInfo(n, q->volume.data(), "Volume", 10);
  printRealInfo(n, q->skew.data(), "Skew Quality", 10);
  printRealInfo(n, q->warp.data(), "Warp Quality", 10);
  printRealInfo(n, q->shape.data(), "Shape Quality", 10);
  std::puts("");
}

}  // namespace solidgrade
