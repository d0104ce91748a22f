#include "src/mesh/mesh_append.h"

#include <algorithm>

#include "src/mesh/point_to_cell.h"

int usedConnectivityEnd(const UnstructedMesh *mesh) {
  if (mesh->ncells == 0) return 0;
  const int last = mesh->ncells - 1;
  return mesh->cell_offsets[last] + mesh->cell_sizes[last];
}

namespace {

int largestMark(const std::vector<int> &marks) {
  if (marks.empty()) return -1;
  return *std::max_element(marks.begin(), marks.end());
}

// Appends src's marks (count entries) to dst's (dst_count entries); when only
// one side has marks the other is given zeros first.
void appendMarks(std::vector<int> &dst, int dst_count, std::vector<int> &src, int src_count, bool shift) {
  if (dst.empty() && src.empty()) return;
  if (dst.empty()) dst.assign(static_cast<size_t>(dst_count), 0);
  if (src.empty()) src.assign(static_cast<size_t>(src_count), 0);
  const int by = shift ? std::max(0, 1 + largestMark(dst)) : 0;
  dst.reserve(dst.size() + src.size());
  for (int m : src) dst.push_back(m + by);
}

}  // namespace

int unstructedMeshAppendUnstructedMesh(UnstructedMesh *dst, UnstructedMesh *src, int flags) {
  const int n = dst->npoints, c = dst->ncells;
  // Point-to-cell lists describe the old point count; they are rebuilt on demand.
  unstructedMeshFreePointToCell(dst);

  dst->points.resize(3 * static_cast<size_t>(n));
  dst->points.insert(dst->points.end(), src->points.begin(), src->points.begin() + 3 * static_cast<size_t>(src->npoints));
  appendMarks(dst->point_mask, n, src->point_mask, src->npoints, (flags & 1) != 0);

  const int end = usedConnectivityEnd(dst);
  const int srcEnd = usedConnectivityEnd(src);
  if (c > 0 || src->ncells > 0) {
    dst->cells.resize(static_cast<size_t>(end));
    dst->cells.reserve(static_cast<size_t>(end) + srcEnd);
    for (int k = 0; k < srcEnd; ++k) dst->cells.push_back(src->cells[k] + n);
    dst->cell_offsets.resize(static_cast<size_t>(c));
    for (int k = 0; k < src->ncells; ++k) dst->cell_offsets.push_back(end + src->cell_offsets[k]);
    dst->cell_sizes.resize(static_cast<size_t>(c));
    dst->cell_sizes.insert(dst->cell_sizes.end(), src->cell_sizes.begin(), src->cell_sizes.begin() + src->ncells);
    dst->cell_types.resize(static_cast<size_t>(c));
    dst->cell_types.insert(dst->cell_types.end(), src->cell_types.begin(), src->cell_types.begin() + src->ncells);
    const int total = c + src->ncells;
    dst->cell_offsets.push_back(dst->cell_offsets[total - 1] + dst->cell_sizes[total - 1]);
  } else if (!dst->cell_offsets.empty() || !src->cell_offsets.empty()) {
    dst->cell_offsets.assign(1, 0);
  }
  appendMarks(dst->cell_mask, c, src->cell_mask, src->ncells, (flags & 2) != 0);

  int shift = 0;
  if (dst->nbcs > 0) {
    int largest = dst->bcs[0].id;
    for (int b = 1; b < dst->nbcs; ++b) largest = std::max(largest, dst->bcs[b].id);
    shift = std::max(0, 1 + largest);
  }
  dst->bcs.resize(static_cast<size_t>(dst->nbcs));
  for (int b = 0; b < src->nbcs; ++b) {
    const BoundaryCondition &from = src->bcs[b];
    BoundaryCondition bc;
    bc.id = from.id + shift;
    bc.count = from.count;
    bc.faces.assign(from.faces.begin(), from.faces.begin() + from.count);
    bc.cells.reserve(static_cast<size_t>(from.count));
    for (int e = 0; e < from.count; ++e) bc.cells.push_back(from.cells[e] + c);
    dst->bcs.push_back(std::move(bc));
  }

  dst->npoints += src->npoints;
  dst->ncells += src->ncells;
  dst->nbcs += src->nbcs;
  return dst->nbcs;
}

void compressUnstructedMesh(UnstructedMesh *mesh) {
  if (mesh->ncells > 0) {
    int position = 0;
    for (int c = 0; c < mesh->ncells; ++c) {
      const int offset = mesh->cell_offsets[c], size = mesh->cell_sizes[c];
      if (offset != position) {
        std::copy(mesh->cells.begin() + offset, mesh->cells.begin() + offset + size, mesh->cells.begin() + position);
        mesh->cell_offsets[c] = position;
      }
      position += size;
    }
    mesh->cell_offsets[mesh->ncells] = position;
    if (static_cast<size_t>(position) != mesh->cells.size()) {
      mesh->cells.resize(static_cast<size_t>(position));
      mesh->cells.shrink_to_fit();
    }
  }

  int kept = 0;
  for (int b = 0; b < mesh->nbcs; ++b) {
    BoundaryCondition &bc = mesh->bcs[b];
    int count = 0;
    for (int e = 0; e < bc.count; ++e) {
      if (bc.faces[e] <= 0) continue;
      bc.cells[count] = bc.cells[e];
      bc.faces[count] = bc.faces[e];
      ++count;
    }
    bc.cells.resize(static_cast<size_t>(count));
    bc.faces.resize(static_cast<size_t>(count));
    bc.count = count;
    if (count == 0) continue;
    if (kept != b) mesh->bcs[kept] = std::move(bc);
    ++kept;
  }
  mesh->bcs.resize(static_cast<size_t>(kept));
  if (kept == 0) std::vector<BoundaryCondition>().swap(mesh->bcs);
  mesh->nbcs = kept;
}
