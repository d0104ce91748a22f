/*
 * Builds the material border contours of a triangle surface and writes them to a text file as
 * point lists grouped by material. find_material_contours takes the first three points of each
 * cell and the cell mask as materials, then runs the border search. write_material_contours gives
 * the outside a material number and turns the contour-to-pair table into a material-to-contours
 * table. For each selected material, it rechains all of that material's contours together before
 * writing them.
 */
#include "tools/seamtracer/material_contours_file.h"

#include <algorithm>

#include "tools/seamtracer/material_borders.h"
#include "tools/seamtracer/segment_chaining.h"
#include "utils/mesh_connectivity.h"

namespace seamtracer {

namespace {

// Drops the contours whose pair lacks `material` (when one is chosen) and
// numbers the outside after the largest material left. Returns the outside
// index; rows get each kept contour's pair.
int filterContours(MaterialContours *c, int material, std::vector<int> *row_lengths, std::vector<std::vector<int>> *rows) {
  // A contour that is not kept keeps row length 0 and so lists no material in the transposed
  // table.
  row_lengths->assign(static_cast<size_t>(c->ncontours), 0);
  rows->assign(static_cast<size_t>(c->ncontours), {});
  int outside = -1;
  for (int k = 0; k < c->ncontours; ++k) {
    const int a = c->pairs[2 * k], b = c->pairs[2 * k + 1];
    if (material >= -1 && a != material && b != material) continue;
    (*row_lengths)[k] = 2;
    // Example: kept pairs (-1, 0) and (0, 2) give outside 3 after the increment; with nothing kept
    // it is 0.
    outside = std::max({outside, a, b});
  }
  ++outside;
  for (int k = 0; k < c->ncontours; ++k) {
    if ((*row_lengths)[k] == 0) continue;
    // This writes into the contours' own pairs, changing them in place, which is why the argument
    // is not const.
    for (int s = 0; s < 2; ++s)
      if (c->pairs[2 * k + s] == -1) c->pairs[2 * k + s] = outside;
    (*rows)[k] = {c->pairs[2 * k], c->pairs[2 * k + 1]};
  }
  return outside;
}

// material -1 selects the outside index, 0 and above that material, and anything below -1 every
// material.
bool selected(int m, int material, int outside) {
  if (material == -1) return m == outside;
  if (material >= 0) return m == material;
  return true;
}

// One line: the from point of every step, and for an open line the last to point.
void writeLine(std::FILE *out, const int *steps, int nsteps, int cyclic) {
  // A cyclic line lists nsteps points because its last to point is its first from point; an open
  // one adds that last point. Example: open steps 4-7, 7-9 write 0 3, then 4 7 9.
  std::fprintf(out, "\t%d %d\n", cyclic, cyclic ? nsteps : nsteps + 1);
  std::fputc('\t', out);
  for (int s = 0; s < nsteps; ++s) std::fprintf(out, "%d ", steps[2 * s]);
  if (!cyclic && nsteps > 0) std::fprintf(out, "%d ", steps[2 * nsteps - 1]);
  std::fputc('\n', out);
}

void writeSection(const MaterialContours &c, const std::vector<int> &column, int label, std::FILE *out) {
  std::vector<int> segs;
  // Joining all of a material's contours before chaining lets contours that meet at a point become
  // one line.
  for (int k : column) segs.insert(segs.end(), c.segments[k].begin(), c.segments[k].begin() + 2 * c.seg_counts[k]);
  int ncomp = 0;
  std::vector<int> offsets, cyclic;
  contour_disconnected_components_line(static_cast<int>(segs.size() / 2), segs.data(), &ncomp, &offsets, &cyclic,
                                       nullptr, nullptr);
  std::fprintf(out, "%d %d\n", label, ncomp);
  for (int k = 0; k < ncomp; ++k) {
    // The warning goes to standard output, not to the file.
    if (!cyclic[k]) std::printf("Found uncyclic border %d, material %d\n", k, label);
    writeLine(out, segs.data() + 2 * offsets[k], offsets[k + 1] - offsets[k], cyclic[k]);
  }
}

}  // namespace

MaterialContours find_material_contours(const UnstructedMesh *mesh) {
  std::vector<int> tri(3 * static_cast<size_t>(mesh->ncells));
  for (int c = 0; c < mesh->ncells; ++c)
    std::copy_n(mesh->cells.data() + mesh->cell_offsets[c], 3, tri.data() + 3 * static_cast<size_t>(c));
  std::vector<int> zeros;
  // Without a cell mask every triangle is material 0, so only the free boundary gives contours.
  if (mesh->cell_mask.empty()) zeros.assign(static_cast<size_t>(mesh->ncells), 0);
  const int *materials = mesh->cell_mask.empty() ? zeros.data() : mesh->cell_mask.data();
  MaterialContours c;
  std::vector<int> cyclic;
  // The cyclic flags are dropped; the writer recomputes them when it rechains.
  contour_between_materials(mesh->ncells, tri.data(), materials, &c.ncontours, &c.seg_counts, &c.segments, nullptr,
                            &cyclic, &c.pairs);
  return c;
}

int write_material_contours(MaterialContours *contours, int material, std::FILE *out) {
  std::vector<int> row_lengths;
  std::vector<std::vector<int>> rows;
  const int outside = filterContours(contours, material, &row_lengths, &rows);
  int ncols = 0;
  std::vector<int> col_lengths;
  std::vector<std::vector<int>> cols;
  transpose_connectivity_row_matrix(contours->ncontours, row_lengths.data(), rows.data(), &ncols, &col_lengths, &cols);
  std::fputs("# Material contours_number\n# \tcontour1_cyclic contour1_size\n"
             "# \tcontour1_points[0] contour1_points[1] ...\n# \t...\n",
             out);
  int sections = 0;
  for (int m = 0; m < ncols; ++m) {
    if (!selected(m, material, outside) || col_lengths[m] == 0) continue;
    // The outside is written under label -1, as before renumbering.
    const int label = m == outside ? -1 : m;
    std::printf("Material %d with %d contours\n", label, col_lengths[m]);
    std::vector<int> column(cols[m].begin(), cols[m].begin() + col_lengths[m]);
    writeSection(*contours, column, label, out);
    ++sections;
  }
  return sections;
}

}  // namespace seamtracer
