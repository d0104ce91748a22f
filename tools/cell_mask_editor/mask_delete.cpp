#include "tools/cell_mask_editor/mask_delete.h"

#include <cstdio>
#include <vector>

#include "src/mesh/cell_delete.h"
#include "tools/cell_mask_editor/mask_edit.h"
#include "tools/common/program_frame.h"

namespace cell_mask_editor {

namespace {

// The number of points and the input index of every kept point, one a line.
int writePointIndexFile(const std::string &path, const std::vector<int> &newIndex, int kept) {
  std::FILE *f = std::fopen(path.c_str(), "w");
  if (f == nullptr) return 1;
  std::fprintf(f, "%d\n", kept);
  for (size_t p = 0; p < newIndex.size(); ++p)
    if (newIndex[p] >= 0) std::fprintf(f, "%d\n", static_cast<int>(p));
  const bool failed = std::ferror(f) != 0;
  return (std::fclose(f) != 0 || failed) ? 1 : 0;
}

// One more than the largest point index any cell uses (0 without any).
int firstLayerSize(const UnstructedMesh *mesh) {
  int largest = -1;
  for (int c = 0; c < mesh->ncells; ++c) {
    const int *n = mesh->cells.data() + mesh->cell_offsets[c];
    for (int k = 0; k < mesh->cell_sizes[c]; ++k)
      if (n[k] > largest) largest = n[k];
  }
  return largest + 1;
}

// Moves every kept point (and its point mark) to its new number; new numbers
// never exceed old ones, so ascending order overwrites nothing still needed.
void movePoints(UnstructedMesh *mesh, const std::vector<int> &newIndex, int newCount) {
  const bool marked = !mesh->point_mask.empty();
  for (int p = 0; p < mesh->npoints; ++p) {
    const int q = newIndex[p];
    if (q < 0) continue;
    for (int d = 0; d < 3; ++d) mesh->points[3 * static_cast<size_t>(q) + d] = mesh->points[3 * static_cast<size_t>(p) + d];
    if (marked) mesh->point_mask[q] = mesh->point_mask[p];
  }
  mesh->points.resize(3 * static_cast<size_t>(newCount));
  mesh->points.shrink_to_fit();
  if (marked) {
    mesh->point_mask.resize(static_cast<size_t>(newCount));
    mesh->point_mask.shrink_to_fit();
  }
  mesh->npoints = newCount;
}

}  // namespace

int deleteMaskedCells(UnstructedMesh *mesh, const MaskEditConfig *config) {
  const std::vector<int> &values = config->delete_list;
  std::printf("Delete masks %s#%d", config->delete_except ? "except " : "", values[0]);
  for (size_t k = 1; k < values.size(); ++k) std::printf(", #%d", values[k]);
  std::printf("\n");

  const MaskValues listed(values);
  const bool keepListed = config->delete_except != 0;
  std::vector<int> remove(static_cast<size_t>(mesh->ncells), 0);
  std::vector<int> newIndex(static_cast<size_t>(mesh->npoints), -1);
  for (int c = 0; c < mesh->ncells; ++c) {
    if (listed.contains(mesh->cell_mask[c]) != keepListed) {
      remove[c] = 1;
      continue;
    }
    const int *n = mesh->cells.data() + mesh->cell_offsets[c];
    for (int k = 0; k < mesh->cell_sizes[c]; ++k) newIndex[n[k]] = 1;
  }
  // The used points in ascending order get 0, 1, 2, ...
  int kept = 0;
  for (int &q : newIndex) q = q > 0 ? kept++ : -1;
  std::printf("newCountPoints = %d\n", kept);

  // The layer size is known before anything is written, so a failing run
  // leaves no index file behind.
  const int layerSize = config->multilayered ? firstLayerSize(mesh) : 0;
  if (config->multilayered && layerSize == 0) {
    std::puts("Empty layers");
    return 1;
  }
  if (config->save_index_file && writePointIndexFile(*config->save_index_file, newIndex, kept) != 0) {
    report_write_error(config->save_index_file->c_str());
    return 1;
  }

  int newCount = kept;
  if (config->multilayered) {
    std::printf("ShifterCount = %d\n", layerSize);
    const int layers = mesh->npoints / layerSize;
    std::printf("CountOfLayers = %d\n", layers);
    for (int f = 1; f < layers; ++f)
      for (int k = 0; k < layerSize; ++k)
        newIndex[static_cast<size_t>(f) * layerSize + k] = newIndex[k] < 0 ? -1 : newIndex[k] + f * kept;
    newCount = layers * kept;
    std::printf("newCountPointsMultilayered = %d\n", newCount);
  }
  if (newCount != mesh->npoints) movePoints(mesh, newIndex, newCount);

  for (int c = 0; c < mesh->ncells; ++c) {
    if (remove[c]) continue;
    int *n = mesh->cells.data() + mesh->cell_offsets[c];
    for (int k = 0; k < mesh->cell_sizes[c]; ++k) n[k] = newIndex[n[k]];
  }
  unstructedMeshDeleteCells(mesh, remove);
  std::printf("newCountCells = %d\n", mesh->ncells);
  return 0;
}

}  // namespace cell_mask_editor
