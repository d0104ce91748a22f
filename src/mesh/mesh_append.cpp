/*
 * Joins one mesh onto another and packs a mesh in place. Appending first checks, through
 * appendable, that every shifted mark and condition id fits an int, so a failure returns before
 * either mesh is touched. Only then are points, connectivity, masks and conditions copied, with
 * src's point numbers shifted by dst's old point count and its cell numbers by dst's old cell
 * count. Compression moves each cell's nodes down to close the gaps between cells and removes
 * deleted boundary entries and conditions left empty.
 */
#include "src/mesh/mesh_append.h"

#include <algorithm>
#include <climits>
#include <cstdio>

#include "src/mesh/point_to_cell.h"

// Read from the last cell rather than from cell_offsets[ncells], so nodes lying past the last cell
// are not counted; 0 without cells.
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

// The largest of `count` marks, a side without marks counting as zeros: -1
// without any mark.
long long largestOrZero(const std::vector<int> &marks, int count) {
  // Example: a side without marks but with 5 entries gives 0, and one with 0 entries gives -1, so
  // a shift past an empty side is max(0, 1 - 1) = 0.
  if (marks.empty()) return count > 0 ? 0 : -1;
  return largestMark(marks);
}

// What src's marks are shifted by: 0 unless asked, else max(0, 1 + dst's
// largest), taken in 64 bits.
long long markShift(const std::vector<int> &dst, int dst_count, bool shift) {
  // Example: dst marks {3, 7} with the shift asked give 8, so src mark 2 becomes 10.
  return shift ? std::max(0LL, 1 + largestOrZero(dst, dst_count)) : 0;
}

// False, after the reason, when src's largest mark plus the shift leaves
// the int range.
bool marksShiftable(const std::vector<int> &dst, int dst_count, const std::vector<int> &src, int src_count,
                    bool shift, const char *what) {
  // Without a mark array on either side nothing will be written, so nothing can overflow.
  if (dst.empty() && src.empty()) return true;
  const long long by = markShift(dst, dst_count, shift);
  const long long largest = largestOrZero(src, src_count);
  if (largest + by <= INT_MAX) return true;
  std::printf("error appending mesh: %s %lld cannot be shifted by %lld\n", what, largest, by);
  return false;
}

// Appends src's marks (count entries) to dst's (dst_count entries); when only
// one side has marks the other is given zeros first. The shifted marks fit
// (marksShiftable).
void appendMarks(std::vector<int> &dst, int dst_count, std::vector<int> &src, int src_count, bool shift) {
  if (dst.empty() && src.empty()) return;
  const long long by = markShift(dst, dst_count, shift);
  // A dst without marks gets one zero per existing entry, so src's marks land at index dst_count
  // onward, one per point or cell.
  if (dst.empty()) dst.assign(static_cast<size_t>(dst_count), 0);
  if (src.empty()) src.assign(static_cast<size_t>(src_count), 0);
  dst.reserve(dst.size() + src.size());
  for (int m : src) dst.push_back(static_cast<int>(m + by));
}

// What src's condition ids are shifted by: max(0, 1 + dst's largest id)
// when dst has conditions, else 0; in 64 bits.
long long idShift(const UnstructedMesh *dst) {
  if (dst->nbcs <= 0) return 0;
  long long largest = dst->bcs[0].id;
  for (int b = 1; b < dst->nbcs; ++b) largest = std::max<long long>(largest, dst->bcs[b].id);
  return std::max(0LL, 1 + largest);
}

// False, after the reason, when a shifted id or mark would leave the int range.
bool appendable(const UnstructedMesh *dst, const UnstructedMesh *src, int flags) {
  if (!marksShiftable(dst->point_mask, dst->npoints, src->point_mask, src->npoints, (flags & 1) != 0, "point mark"))
    return false;
  if (!marksShiftable(dst->cell_mask, dst->ncells, src->cell_mask, src->ncells, (flags & 2) != 0, "cell mark"))
    return false;
  // The same shift that the append loop applies, taken from dst before its conditions grow, so the
  // failure comes before any change.
  const long long shift = idShift(dst);
  for (int b = 0; b < src->nbcs; ++b) {
    if (src->bcs[b].id + shift <= INT_MAX) continue;
    std::printf("error appending mesh: boundary condition id %d cannot be shifted by %lld\n", src->bcs[b].id, shift);
    return false;
  }
  return true;
}

}  // namespace

int unstructedMeshAppendUnstructedMesh(UnstructedMesh *dst, UnstructedMesh *src, int flags) {
  if (!appendable(dst, src, flags)) return -1;
  // n and c are dst's counts before the append and are added to src's point and cell numbers
  // below; npoints and ncells are raised only at the end.
  const int n = dst->npoints, c = dst->ncells;
  // Point-to-cell lists describe the old point count; they are rebuilt on demand.
  unstructedMeshFreePointToCell(dst);

  // Cut or padded to exactly 3n doubles, so src's first point lands at index n whatever spare
  // space the array had.
  dst->points.resize(3 * static_cast<size_t>(n));
  dst->points.insert(dst->points.end(), src->points.begin(), src->points.begin() + 3 * static_cast<size_t>(src->npoints));
  appendMarks(dst->point_mask, n, src->point_mask, src->npoints, (flags & 1) != 0);

  const int end = usedConnectivityEnd(dst);
  const int srcEnd = usedConnectivityEnd(src);
  if (c > 0 || src->ncells > 0) {
    // dst's arrays are cut to their used length (the connectivity to its used end, the offsets
    // without their closing entry), so src's entries follow directly after them.
    dst->cells.resize(static_cast<size_t>(end));
    dst->cells.reserve(static_cast<size_t>(end) + srcEnd);
    for (int k = 0; k < srcEnd; ++k) dst->cells.push_back(src->cells[k] + n);
    dst->cell_offsets.resize(static_cast<size_t>(c));
    // Example: dst's cells end at 7 and src's offsets are {0, 3}, so they become {7, 10}; the
    // closing offset added after them is the last offset plus the last size.
    for (int k = 0; k < src->ncells; ++k) dst->cell_offsets.push_back(end + src->cell_offsets[k]);
    dst->cell_sizes.resize(static_cast<size_t>(c));
    dst->cell_sizes.insert(dst->cell_sizes.end(), src->cell_sizes.begin(), src->cell_sizes.begin() + src->ncells);
    dst->cell_types.resize(static_cast<size_t>(c));
    dst->cell_types.insert(dst->cell_types.end(), src->cell_types.begin(), src->cell_types.begin() + src->ncells);
    const int total = c + src->ncells;
    dst->cell_offsets.push_back(dst->cell_offsets[total - 1] + dst->cell_sizes[total - 1]);
  } else if (!dst->cell_offsets.empty() || !src->cell_offsets.empty()) {
    // When neither mesh has cells but one had offsets, the result keeps only the single closing
    // offset 0.
    dst->cell_offsets.assign(1, 0);
  }
  appendMarks(dst->cell_mask, c, src->cell_mask, src->ncells, (flags & 2) != 0);

  // Equals the shift checked in appendable, since dst's conditions are still unchanged at this
  // point.
  const long long shift = idShift(dst);
  dst->bcs.resize(static_cast<size_t>(dst->nbcs));
  for (int b = 0; b < src->nbcs; ++b) {
    const BoundaryCondition &from = src->bcs[b];
    BoundaryCondition bc;
    bc.id = static_cast<int>(from.id + shift);
    bc.count = from.count;
    // Deleted entries (face 0) are copied as they are; only the cell numbers are shifted, by c.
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
    // Each cell's nodes are copied down to the running end position and its offset is updated.
    // Example: sizes 3 and 4 at offsets 0 and 5 move the second cell to 3, set the closing offset
    // to 7 and cut the connectivity to 7 nodes.
    int position = 0;
    for (int c = 0; c < mesh->ncells; ++c) {
      const int offset = mesh->cell_offsets[c], size = mesh->cell_sizes[c];
      if (offset != position) {
        std::copy(mesh->cells.begin() + offset, mesh->cells.begin() + offset + size, mesh->cells.begin() + position);
        mesh->cell_offsets[c] = position;
      }
      position += size;
    }
    // Writes the closing offset, so cell_offsets must already hold ncells + 1 entries.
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
      // Entries with face <= 0 are dropped, and the rest move down in their order.
      if (bc.faces[e] <= 0) continue;
      bc.cells[count] = bc.cells[e];
      bc.faces[count] = bc.faces[e];
      ++count;
    }
    bc.cells.resize(static_cast<size_t>(count));
    bc.faces.resize(static_cast<size_t>(count));
    bc.count = count;
    if (count == 0) continue;
    // A condition left with no entries is skipped, so the kept conditions after it move down over
    // it and keep their relative order.
    if (kept != b) mesh->bcs[kept] = std::move(bc);
    ++kept;
  }
  mesh->bcs.resize(static_cast<size_t>(kept));
  // When no condition is kept, swapping with an empty vector also releases the array's capacity.
  if (kept == 0) std::vector<BoundaryCondition>().swap(mesh->bcs);
  mesh->nbcs = kept;
}
