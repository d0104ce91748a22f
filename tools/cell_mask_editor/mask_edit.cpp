/*
 * Keeps a sorted set of mask values for membership tests, and edits a mesh's per-cell mask in
 * place. It can list the distinct values with their counts, fill a missing mask, merge several
 * values into one and rename one value. Every edit walks cell_mask by cell index, so it expects
 * one entry per cell.
 */
#include "tools/cell_mask_editor/mask_edit.h"

#include <algorithm>
#include <cstdio>
#include <unordered_map>

namespace cell_mask_editor {

// The values are sorted once here so that each contains() is a binary search; duplicate values do
// no harm.
MaskValues::MaskValues(std::vector<int> values) : sorted_(std::move(values)) {
  std::sort(sorted_.begin(), sorted_.end());
}

bool MaskValues::contains(int value) const { return std::binary_search(sorted_.begin(), sorted_.end(), value); }

void list(const UnstructedMesh *mesh) {
  if (mesh->cell_mask.empty()) {
    std::puts("There is no mask for cells in mesh");
    return;
  }
  // slot maps a value to its index in values and counts, which keeps first-occurrence order: masks
  // 5, 3, 5 give values {5, 3} and counts {2, 1}.
  std::unordered_map<int, int> slot;
  std::vector<int> values, counts;
  for (int c = 0; c < mesh->ncells; ++c) {
    const int v = mesh->cell_mask[c];
    const auto [it, added] = slot.try_emplace(v, static_cast<int>(values.size()));
    if (added) {
      values.push_back(v);
      counts.push_back(0);
    }
    ++counts[it->second];
  }
  std::printf("Masks[%d]:\n", static_cast<int>(values.size()));
  for (size_t k = 0; k < values.size(); ++k) std::printf("- mask %4d in %8d cells\n", values[k], counts[k]);
}

void createMissingCellMask(UnstructedMesh *mesh) {
  if (!mesh->cell_mask.empty()) return;
  mesh->cell_mask.assign(static_cast<size_t>(mesh->ncells), 1);
  std::puts("There is no mask for cells in mesh, created.");
}

void implodeCellMask(UnstructedMesh *mesh, const std::vector<int> &values) {
  // values must not be empty, since values[0] is the target; {4, 2, 7} turns every 2 and 7 into 4,
  // and 4 stays 4.
  std::printf("Implode mask into #%d", values[0]);
  for (size_t k = 1; k < values.size(); ++k) std::printf(", #%d", values[k]);
  std::printf(" into #%d\n", values[0]);
  const MaskValues set(values);
  for (int c = 0; c < mesh->ncells; ++c)
    if (set.contains(mesh->cell_mask[c])) mesh->cell_mask[c] = values[0];
}

void renameCellMask(UnstructedMesh *mesh, int from, int to) {
  std::printf("Rename mask #%d to #%d\n", from, to);
  for (int c = 0; c < mesh->ncells; ++c)
    if (mesh->cell_mask[c] == from) mesh->cell_mask[c] = to;
}

}  // namespace cell_mask_editor
