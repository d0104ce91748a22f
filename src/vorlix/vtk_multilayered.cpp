#include "src/vorlix/vtk_multilayered.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <unordered_map>
#include <vector>

#include "utils/log.h"

namespace {

// Line of the fatal stop for a quadrilateral layer cell.
constexpr int kQuadStopLine = 439;

struct LayerScan {
  int cells = 0;       // triangles and quadrilaterals (J)
  int nodes = 0;       // their node total
  int maxPoint = -1;   // largest point number they use
  int negative = 0;    // a negative point number met, or 0
  bool hasNegative = false;
};

// Triangles of three nodes and quadrilaterals make the layer.
bool isLayerCell(const UnstructedMesh *mesh, int c) {
  const int type = mesh->cell_types[c];
  return (type == CELL_TRIANGLE && mesh->cell_sizes[c] == 3) || type == CELL_QUAD;
}

LayerScan scanLayer(const UnstructedMesh *layered) {
  LayerScan scan;
  for (int c = 0; c < layered->ncells; ++c) {
    const int type = layered->cell_types[c];
    if (!isLayerCell(layered, c)) {
      log_write("convertVtkMultilayeredToUnstructedMesh: missing uncorrect type of cell (%d)\n", type);
      continue;
    }
    ++scan.cells;
    scan.nodes += layered->cell_sizes[c];
    const int *nodes = layered->cells.data() + layered->cell_offsets[c];
    for (int k = 0; k < layered->cell_sizes[c]; ++k) {
      if (nodes[k] < 0 && !scan.hasNegative) {
        scan.hasNegative = true;
        scan.negative = nodes[k];
      }
      scan.maxPoint = std::max(scan.maxPoint, nodes[k]);
    }
  }
  return scan;
}

// Identifier of the top condition of a material: past the largest material M
// for the others; a negative material goes below every bottom identifier so
// that the two surfaces never share one.
int topId(int material, int largest, int smallest) {
  long long id = static_cast<long long>(material) + largest + 1;
  if (material < 0) id = static_cast<long long>(material) - (static_cast<long long>(largest) - smallest + 1);
  return static_cast<int>(id);
}

struct SurfaceRecord {
  int cell;
  int material;
};

// Conditions 0..D-1 on the bottom faces, one per material in order of first
// appearance, then D..2D-1 on the top faces; entries in triangle order.
void buildConditions(UnstructedMesh *result, const std::vector<SurfaceRecord> &bottom,
                     const std::vector<SurfaceRecord> &top) {
  // The top records repeat the bottom materials, so the bottom ones fix the order.
  std::unordered_map<int, int> index;
  std::vector<int> materials;
  for (const SurfaceRecord &r : bottom)
    if (index.emplace(r.material, static_cast<int>(materials.size())).second) materials.push_back(r.material);
  int largest = 0, smallest = 0;
  for (int m : materials) {
    largest = std::max(largest, m);
    smallest = std::min(smallest, m);
  }
  const int count = static_cast<int>(materials.size());
  result->nbcs = 2 * count;
  result->bcs.assign(static_cast<std::size_t>(2 * count), BoundaryCondition{});
  for (int i = 0; i < count; ++i) {
    result->bcs[i].id = materials[i];
    result->bcs[count + i].id = topId(materials[i], largest, smallest);
  }
  for (std::size_t k = 0; k < bottom.size(); ++k) {
    const int i = index[bottom[k].material];
    result->bcs[i].cells.push_back(bottom[k].cell);
    result->bcs[i].faces.push_back(4);
    result->bcs[count + i].cells.push_back(top[k].cell);
    result->bcs[count + i].faces.push_back(5);
  }
  for (BoundaryCondition &bc : result->bcs) bc.count = static_cast<int>(bc.cells.size());
}

}  // namespace

int convertVtkMultilayeredToUnstructedMesh(const UnstructedMesh *layered, UnstructedMesh *result) {
  initUnstructedMesh(result);
  result->npoints = layered->npoints;
  result->points = layered->points;
  result->point_mask = layered->point_mask;
  if (layered->ncells == 0) return 1;

  const LayerScan scan = scanLayer(layered);
  if (scan.hasNegative) {
    log_write("convertVtkMultilayeredToUnstructedMesh: negative point number %d\n", scan.negative);
    return 1;
  }
  const int P = scan.maxPoint + 1 > 0 ? scan.maxPoint + 1 : 1;
  const int K = layered->npoints / P;
  const int E = K - 1;
  if (E <= 0) {
    log_write(
        "convertVtkMultilayeredToUnstructedMesh: count of layers less 1, count of points %d, LayerMaxPointIndex %d\n",
        layered->npoints, P);
    return 1;
  }
  log_write("count of layers %d = %d/%d-1\n", E, layered->npoints, P);
  log_write("CountCellsOnLayer %d\n", scan.cells);
  log_write("CountOfLayers %d\n", E);
  log_write("LayerSize %d\n", scan.nodes);

  const int J = scan.cells;
  if (static_cast<long long>(J) * E * 6 > INT_MAX) {
    log_write("convertVtkMultilayeredToUnstructedMesh: too many cells, %d on each of %d layers\n", J, E);
    return 1;
  }
  const std::size_t total = static_cast<std::size_t>(J) * E;
  result->ncells = static_cast<int>(total);
  result->cells.assign(6 * total, 0);
  result->cell_sizes.assign(total, 6);
  result->cell_types.assign(total, CELL_WEDGE);
  result->cell_offsets.resize(total + 1);
  for (std::size_t c = 0; c <= total; ++c) result->cell_offsets[c] = static_cast<int>(6 * c);

  std::vector<SurfaceRecord> bottom, top;
  int k = 0;
  for (int c = 0; c < layered->ncells; ++c) {
    const int type = layered->cell_types[c];
    if (!isLayerCell(layered, c)) continue;
    if (type == CELL_QUAD) die_on_line(kQuadStopLine, "src/vorlix");
    const int *tri = layered->cells.data() + layered->cell_offsets[c];
    for (int g = 0; g < E; ++g) {
      int *wedge = result->cells.data() + 6 * (static_cast<std::size_t>(g) * J + k);
      const int below = g * P, above = (g + 1) * P;
      wedge[0] = tri[0] + below;
      wedge[1] = tri[2] + below;
      wedge[2] = tri[1] + below;
      wedge[3] = tri[0] + above;
      wedge[4] = tri[2] + above;
      wedge[5] = tri[1] + above;
    }
    const int material = layered->cell_mask.empty() ? 1 : layered->cell_mask[c];
    bottom.push_back({k, material});
    top.push_back({J * (K - 2) + k, material});
    ++k;
  }
  buildConditions(result, bottom, top);
  return 0;
}
