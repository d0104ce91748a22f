/*
 * Lists a VTK record's point arrays and then its cell arrays and builds a 0/1 threshold mask from
 * the SCALARS array named dataName. listSection prints each name and, for SCALARS arrays, the
 * range of the first component read through tupleValues. A named SCALARS array rebuilds the mask
 * with satisfies, and because cell data is scanned after point data, a later match replaces an
 * earlier one. compute_mask returns the section that extract_data must use to read the mask.
 */
#include "tools/thresholdcut/threshold_mask.h"

#include <cstdio>
#include <cstring>
#include <variant>

#include "rw_mesh/vtk_values_read.h"

namespace thresholdcut {

namespace {

enum class Condition { None, LessEqual, GreaterEqual };

Condition conditionOf(const char *expression) {
  if (expression == nullptr) return Condition::None;
  if (std::strcmp(expression, "-le") == 0) return Condition::LessEqual;
  if (std::strcmp(expression, "-ge") == 0) return Condition::GreaterEqual;
  // An unknown word maps to None, for which satisfies is always false, so the mask becomes all
  // zeros.
  return Condition::None;
}

bool satisfies(Condition condition, double value, double threshold) {
  switch (condition) {
    case Condition::LessEqual:
      return value <= threshold;
    case Condition::GreaterEqual:
      return value >= threshold;
    default:
      return false;
  }
}

// One value per tuple (its first component), converted to double by its
// value type; only the tuples the array really holds.
std::vector<double> tupleValues(const rw_mesh_vtk_dataset_struct &data, const rw_mesh_vtk_scalars_struct &scalars) {
  const long long width = _vtk_type_size(scalars.data_type);
  // Bytes per tuple; e.g. a 4-byte type with 3 components gives 12, and 100 bytes of values then
  // give 8 tuples.
  const long long stride = width * scalars.ncomponents;
  if (stride <= 0 || data.ntuples <= 0) return {};
  long long count = static_cast<long long>(scalars.values.size()) / stride;
  // Capped at the declared tuple count, so extra bytes are ignored and a short array yields fewer
  // values than ntuples.
  if (count > data.ntuples) count = data.ntuples;
  std::vector<double> values(static_cast<std::size_t>(count));
  for (long long i = 0; i < count; ++i)
    _vtk_convert_type_array_to_REAL(scalars.data_type, 1, scalars.values.data() + i * stride, &values[i]);
  return values;
}

// "\t\t(min, max): (%g, %g)" over the values, the first one starting both.
void printRange(const std::vector<double> &values) {
  // An array with no values prints no range.
  if (values.empty()) return;
  double min = values[0], max = values[0];
  for (double v : values) {
    if (v < min) min = v;
    if (v > max) max = v;
  }
  std::printf("\t\t(min, max): (%g, %g)", min, max);
}

// Lists one section's arrays; a match with dataName sets *result to the
// section, and a matching SCALARS array replaces *mask.
void listSection(const rw_mesh_vtk_data_list &list, int section, const char *dataName, Condition condition,
                 double threshold, int *result, int *maskSection, std::optional<std::vector<int>> *mask) {
  for (const rw_mesh_vtk_dataset_struct &data : list) {
    std::printf("\t%s", data.name.c_str());
    // An exact, case-sensitive comparison; a null dataName never matches.
    const bool named = dataName != nullptr && data.name == dataName;
    // Set for a matching array of any kind, so a name can be found without a mask being built.
    if (named) *result = section;
    const auto *scalars = std::get_if<rw_mesh_vtk_scalars_struct>(&data.data);
    if (data.attribute_type == VTK_SCALARS && scalars != nullptr) {
      std::puts(":");
      const std::vector<double> values = tupleValues(data, *scalars);
      printRange(values);
      if (named) {
        // Sized from ntuples, so entries past the values actually read stay 0.
        std::vector<int> built(static_cast<std::size_t>(data.ntuples > 0 ? data.ntuples : 0), 0);
        for (std::size_t i = 0; i < values.size(); ++i) built[i] = satisfies(condition, values[i], threshold) ? 1 : 0;
        *mask = std::move(built);
        *maskSection = section;
      }
    }
    std::putchar('\n');
  }
}

}  // namespace

int compute_mask(const rw_mesh_vtk_struct *vtk, const char * /*file_in*/, const char * /*file_out*/,
                 const char *dataName, const char *expression, double threshold,
                 std::optional<std::vector<int>> *mask) {
  const Condition condition = conditionOf(expression);
  int result = -1, maskSection = -1;
  // Cleared first so that the mask stays empty when no SCALARS array matches.
  mask->reset();
  if (!vtk->point_data.empty()) {
    std::printf("\n%d points functions found\n", static_cast<int>(vtk->point_data.size()));
    std::puts("Points functions names:");
    listSection(vtk->point_data, kPointMask, dataName, condition, threshold, &result, &maskSection, mask);
  }
  if (!vtk->cell_data.empty()) {
    std::printf("\n%d cells functions found\n", static_cast<int>(vtk->cell_data.size()));
    std::puts("Cells functions names:");
    listSection(vtk->cell_data, kCellMask, dataName, condition, threshold, &result, &maskSection, mask);
  }
  // The mask is read per point or per cell as the array that built it was.
  return mask->has_value() ? maskSection : result;
}

int vtk_data_less(const void *a, const void *b, int type) {
  // Any type other than VTK_DOUBLE gives -1.
  if (type != VTK_DOUBLE) return -1;
  double x, y;
  // memcpy reads the doubles without requiring the pointers to be aligned.
  std::memcpy(&x, a, sizeof x);
  std::memcpy(&y, b, sizeof y);
  return y > x ? 1 : 0;
}

}  // namespace thresholdcut
