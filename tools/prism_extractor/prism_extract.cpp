/*
 * Copies chosen cells of a loaded mesh into a fresh mesh and writes that mesh out. extract_cell
 * copies one cell's nodes in order, so node k becomes point k. extract_multylayer splits the cell
 * list into equal layers and takes the same position from each layer, sharing points through a
 * renumbering table. Both go through readInput, build the output with copyPoint and closeCell,
 * which keep points, node lists, offsets and counts in step, and finish with writeResult.
 */
#include "tools/prism_extractor/prism_extract.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "src/mesh/mesh_records.h"
#include "src/vorlix/mesh_dispatch.h"
#include "tools/common/program_frame.h"
#include "utils/log.h"

namespace prism_extractor {

namespace {

// "reading %s\n" and the load; 0, or 1 after the load-failure line.
int readInput(UnstructedMesh *mesh, const std::string &path) {
  log_write("reading %s\n", path.c_str());
  if (unstructedMeshAppendUnstructedMeshFromFile(mesh, path.c_str()) != 0) {
    log_write("error opening file %s\n", path.c_str());
    return 1;
  }
  return 0;
}

// "writing %s\n" and the write; 0, or 1 after the write-failure line.
int writeResult(UnstructedMesh *mesh, const std::string &path) {
  log_write("writing %s\n", path.c_str());
  if (unstructedMeshWriteFile(mesh, path.c_str()) != 0) {
    report_write_error(path.c_str());
    return 1;
  }
  return 0;
}

// Appends a cell of the given type whose nodes are already in `out->cells`
// from the current end of the last cell on.
void closeCell(UnstructedMesh *out, int type, int size) {
  // The leading 0 makes offsets hold ncells + 1 entries, with each cell starting where the
  // previous one ended: sizes 6 and 6 give offsets 0, 6, 12.
  if (out->cell_offsets.empty()) out->cell_offsets.push_back(0);
  out->cell_types.push_back(type);
  out->cell_sizes.push_back(size);
  out->cell_offsets.push_back(out->cell_offsets.back() + size);
  ++out->ncells;
}

void copyPoint(UnstructedMesh *out, const UnstructedMesh *mesh, int p) {
  const double *xyz = mesh->points.data() + 3 * static_cast<size_t>(p);
  out->points.insert(out->points.end(), xyz, xyz + 3);
  // npoints is kept equal to the index the next copied point will get.
  ++out->npoints;
}

int checkCellRange(int cell, int count) {
  // With count 0 the message shows [0..-1] and every cell is rejected.
  if (cell < 0 || cell >= count) {
    log_write("Cell #%d out of cells number range [0..%d]\n", cell, count - 1);
    return 1;
  }
  return 0;
}

}  // namespace

int extract_cell(const ExtractConfig *config) {
  UnstructedMesh mesh, out;
  initUnstructedMesh(&mesh);
  if (readInput(&mesh, *config->file_in) != 0) return 1;
  const int cell = config->cell;
  if (checkCellRange(cell, mesh.ncells) != 0) return 1;
  const int size = mesh.cell_sizes[cell];
  // An empty or negative size is only logged; the cell is still written, with its size clamped to
  // 0.
  if (size < 1) log_write("Cell #%d is empty\n", cell);
  initUnstructedMesh(&out);
  const int *nodes = mesh.cells.data() + mesh.cell_offsets[cell];
  // A node repeated within the cell is copied twice rather than shared.
  for (int k = 0; k < size; ++k) {
    copyPoint(&out, &mesh, nodes[k]);
    out.cells.push_back(k);
  }
  closeCell(&out, mesh.cell_types[cell], size < 0 ? 0 : size);
  if (writeResult(&out, *config->file_out) != 0) return 1;
  freeUnstructedMesh(&mesh);
  freeUnstructedMesh(&out);
  return 0;
}

int extract_multylayer(const ExtractConfig *config) {
  UnstructedMesh mesh, out;
  initUnstructedMesh(&mesh);
  if (readInput(&mesh, *config->file_in) != 0) return 1;
  const int layers = config->layers;
  if (layers < 1) {
    log_write("Error count of layers must be more 0");
    return 1;
  }
  // The cells must split evenly: 120 cells in 4 layers give 30 per layer, while 121 cells are
  // rejected.
  if (mesh.ncells % layers != 0) {
    log_write("Error in compute layer size: count of cells is %d, but count of layers is %d\n", mesh.ncells, layers);
    return 1;
  }
  const int per_layer = mesh.ncells / layers;
  const int cell = config->cell;
  // The cell is checked against layer 0 only, so it names a position within a layer; layer j holds
  // it at cell + j * per_layer.
  if (checkCellRange(cell, per_layer) != 0) return 1;
  if (mesh.cell_sizes[cell] < 1) log_write("Cell #%d is empty\n", cell);
  initUnstructedMesh(&out);
  // Maps each input point to its output index, -1 until first seen, so a point shared by the cells
  // of two layers is written once.
  std::vector<int> renumber(static_cast<size_t>(mesh.npoints), -1);
  for (int j = 0; j < layers; ++j) {
    const int c = cell + j * per_layer;
    const int size = mesh.cell_sizes[c] < 0 ? 0 : mesh.cell_sizes[c];
    const int *nodes = mesh.cells.data() + mesh.cell_offsets[c];
    for (int k = 0; k < size; ++k) {
      int &number = renumber[nodes[k]];
      if (number < 0) {
        // npoints before the copy is the index the copy will receive.
        number = out.npoints;
        copyPoint(&out, &mesh, nodes[k]);
      }
      out.cells.push_back(number);
    }
    closeCell(&out, mesh.cell_types[c], size);
  }
  if (writeResult(&out, *config->file_out) != 0) return 1;
  freeUnstructedMesh(&mesh);
  freeUnstructedMesh(&out);
  return 0;
}

// The points (0,0,0) and (1,-3,2) give 3.
double distance_point_to_point0(const double p[3], const double q[3]) {
  double d = 0.0;
  for (int i = 0; i < 3; ++i) {
    const double a = std::fabs(p[i] - q[i]);
    if (a > d) d = a;
  }
  return d;
}

}  // namespace prism_extractor
