/*
 * Writes a mesh, its point and cell data and, optionally, boundary patches to a CGNS file through
 * the run-time loaded library table. Each writer checks counts and arrays first, then loads the
 * library, opens the file through CgnsFile, and writes base, zone, coordinates, sections,
 * solutions and boundary conditions. These steps are joined by &&, so the first failure stops the
 * rest. CgnsFile::ok records the library's error text, and close removes the file unless every
 * step succeeded. Input node numbers are 0-based and become 1-based in the file, with voxel and
 * wedge nodes reordered.
 */
#include "rw_mesh/cgns_writer.h"

#include <cstdio>
#include <vector>

#include "rw_mesh/cgns_library.h"
#include "rw_mesh/error_state.h"
#include "src/mesh/cell_faces.h"
#include "src/mesh/mesh_records.h"

namespace {

// The largest 32-bit signed int. Point and element counts above it are refused.
constexpr long long kMaxSize = 2147483647LL;

// The library's functions; only called after cgns_library() has loaded it.
const CgnsLibrary &cg() { return *cgns_library(); }

// An open CGNS file. The first failing library call leaves its text in the
// error state; a file that could not be completed is closed and removed.
class CgnsFile {
 public:
  explicit CgnsFile(const char *path) : path_(path) {}
  // Closing in the destructor covers early returns. close() clears open_, so the file is never
  // closed twice.
  ~CgnsFile() {
    if (open_) cg().cg_close(fn_);
  }
  bool open() {
    // The file type applies to files opened after it is set.
    if (!ok(cg().cg_set_file_type(CG_FILE_ADF)) || !ok(cg().cg_open(path_, CG_MODE_WRITE, &fn_))) return false;
    open_ = true;
    return true;
  }
  // false when the library call failed.
  bool ok(int status) {
    if (status == CG_OK) return true;
    rw_mesh_set_error(0, cg().cg_get_error());
    return false;
  }
  // 0 after a clean close, else 1 (the unfinished file removed).
  int close(bool complete) {
    if (open_) {
      open_ = false;
      // A failed close makes the file incomplete. Its error text is recorded only when no earlier
      // failure has already set one.
      if (cg().cg_close(fn_) != CG_OK) {
        if (complete) rw_mesh_set_error(0, cg().cg_get_error());
        complete = false;
      }
      // The partial file is removed by path, so no unfinished output remains.
      if (!complete) std::remove(path_);
    }
    return complete ? 0 : 1;
  }
  int fn() const { return fn_; }

 private:
  const char *path_;
  int fn_ = 0;
  bool open_ = false;
};

int refuse(const char *message) {
  rw_mesh_set_error(0, message);
  return 1;
}

bool dataMissing(int columns, const void *data, long long rows) {
  // A negative column count is refused. A null array passes only when there are no columns or no
  // rows.
  return columns < 0 || (columns > 0 && rows > 0 && data == nullptr);
}

bool validNodes(const int *nodes, long long count, int npoints) {
  for (long long k = 0; k < count; ++k)
    if (nodes[k] < 0 || nodes[k] >= npoints) return false;
  return true;
}

// The cells and patches must be writable before the file is created.
int checkUnstructured(int npoints, const double *points, int ncells, const int *connectivity, const int *sizes,
                      const int *types, const int *offsets, int nPatches, const int *tri_counts,
                      const int *const *tris, const int *quad_counts, const int *const *quads,
                      const int *patch_ids) {
  if (npoints < 0 || ncells < 0 || nPatches < 0 || (npoints > 0 && points == nullptr) ||
      (ncells > 0 && (connectivity == nullptr || sizes == nullptr || types == nullptr || offsets == nullptr)) ||
      (nPatches > 0 && patch_ids == nullptr))
    return refuse("CGNS writer: missing mesh arrays");
  for (int i = 0; i < ncells; ++i) {
    char message[96];
    // Cell types without a CGNS counterpart are refused before any file is created.
    if (_copy_celltupe_vtk2cgns(types[i]) == CGNS_ENUMV(ElementTypeNull)) {
      std::snprintf(message, sizeof(message), "CGNS writer: cell type %d can't be written", types[i]);
      return refuse(message);
    }
    int count = 0;
    // The size must match the library's node count for the type; a tetra, for example, needs size
    // 4. The nodes read from offsets[i] must also be valid.
    if (cg().cg_npe(_copy_celltupe_vtk2cgns(types[i]), &count) != CG_OK || sizes[i] != count || offsets[i] < 0 ||
        !validNodes(connectivity + offsets[i], count, npoints)) {
      std::snprintf(message, sizeof(message), "CGNS writer: cell %d doesn't match its type", i);
      return refuse(message);
    }
  }
  long long elements = ncells;
  for (int p = 0; p < nPatches; ++p) {
    // A missing count array means no faces of that kind.
    long long ntri = tri_counts ? tri_counts[p] : 0, nquad = quad_counts ? quad_counts[p] : 0;
    if (ntri < 0 || nquad < 0 || (ntri > 0 && (tris == nullptr || tris[p] == nullptr)) ||
        (nquad > 0 && (quads == nullptr || quads[p] == nullptr)) ||
        (ntri > 0 && !validNodes(tris[p], 3 * ntri, npoints)) ||
        (nquad > 0 && !validNodes(quads[p], 4 * nquad, npoints)))
      return refuse("CGNS writer: wrong boundary patch");
    // The sum is kept in long long, so cells plus patch faces can be compared with kMaxSize
    // without overflow.
    elements += ntri + nquad;
  }
  if (elements > kMaxSize) return refuse("CGNS writer: too many elements");
  return 0;
}

bool writeCoordinates(CgnsFile &f, int base, int zone, long long npoints, const double *points) {
  static const char *const names[3] = {"CoordinateX", "CoordinateY", "CoordinateZ"};
  // Points are interleaved x, y, z, so the y of point i is points[3 * i + 1]. Each component is
  // gathered into one contiguous array because the library takes one coordinate at a time.
  std::vector<double> component(static_cast<std::size_t>(npoints));
  for (int d = 0; d < 3; ++d) {
    for (long long i = 0; i < npoints; ++i) component[i] = points[3 * i + d];
    int index = 0;
    if (!f.ok(cg().cg_coord_write(f.fn(), base, zone, CGNS_ENUMV(RealDouble), names[d], component.data(), &index)))
      return false;
  }
  return true;
}

// Every code from CELL_TETRA through CELL_PYRAMID counts as a volume cell.
bool isVolumeCell(int type) { return type >= CELL_TETRA && type <= CELL_PYRAMID; }

// The cells that the zone counts: those of its own dimension, the volume
// cells when there are any, else the surface cells (all of them).
struct ZoneCells {
  int dim = 3;                  // cell dimension of the base
  cgsize_t count = 0;           // the zone's cell count
  std::vector<long long> rows;  // their indices when not every cell counts
};

ZoneCells zoneCells(int ncells, const int *types) {
  ZoneCells zone;
  for (int i = 0; i < ncells; ++i)
    if (isVolumeCell(types[i])) zone.rows.push_back(i);
  zone.count = static_cast<cgsize_t>(zone.rows.size());
  // When every cell is a volume cell the index list is dropped, and the cell solutions then use
  // the rows directly. In a mixed mesh, the list keeps the volume cells, and only their rows are
  // written.
  if (zone.rows.size() == static_cast<std::size_t>(ncells)) {
    zone.rows.clear();
  } else if (zone.rows.empty()) {  // a surface mesh
    zone.dim = 2;
    zone.count = ncells;
  }
  return zone;
}

// One solution node with a field per mask column and per function column;
// row r of the matrices is row rows[r] when a list of rows is given.
bool writeSolution(CgnsFile &f, int base, int zone, const char *name, CGNS_ENUMT(GridLocation_t) location,
                   long long n, int nmasks, const int *masks, int nfunctions, const double *functions,
                   const char *mask_format, const std::vector<long long> &rows = {}) {
  // Neither masks nor functions: no solution node is written at all.
  if (nmasks <= 0 && nfunctions <= 0) return true;
  // With a row list, the field length is the number of listed rows. row(i) maps field index i to
  // its matrix row.
  if (!rows.empty()) n = static_cast<long long>(rows.size());
  auto row = [&rows](long long i) { return rows.empty() ? i : rows[i]; };
  int sol = 0;
  if (!f.ok(cg().cg_sol_write(f.fn(), base, zone, name, location, &sol))) return false;
  char field_name[64];
  int field = 0;
  std::vector<int> ints;
  for (int k = 0; k < nmasks; ++k) {
    ints.resize(static_cast<std::size_t>(n));
    // The matrices are row-major with one row per point or cell, so mask k of row r is masks[r *
    // nmasks + k].
    for (long long i = 0; i < n; ++i) ints[i] = masks[row(i) * nmasks + k];
    // mask_format names the field with the 1-based column number.
    std::snprintf(field_name, sizeof(field_name), mask_format, k + 1);
    if (!f.ok(cg().cg_field_write(f.fn(), base, zone, sol, CGNS_ENUMV(Integer), field_name, ints.data(), &field)))
      return false;
  }
  std::vector<double> reals;
  for (int k = 0; k < nfunctions; ++k) {
    reals.resize(static_cast<std::size_t>(n));
    for (long long i = 0; i < n; ++i) reals[i] = functions[row(i) * nfunctions + k];
    std::snprintf(field_name, sizeof(field_name), "Function %d", k + 1);
    if (!f.ok(cg().cg_field_write(f.fn(), base, zone, sol, CGNS_ENUMV(RealDouble), field_name, reals.data(), &field)))
      return false;
  }
  return true;
}

// One section per run of consecutive cells of equal type and size.
bool writeCellSections(CgnsFile &f, int base, int zone, int ncells, const int *connectivity, const int *sizes,
                       const int *types, const int *offsets) {
  std::vector<cgsize_t> nodes;
  char name[32];
  int run = 0;
  for (int first = 0; first < ncells;) {
    int last = first;
    while (last + 1 < ncells && types[last + 1] == types[first] && sizes[last + 1] == sizes[first]) ++last;
    nodes.resize(static_cast<std::size_t>(last - first + 1) * sizes[first]);
    cgsize_t *out = nodes.data();
    for (int i = first; i <= last; ++i) {
      _copy_cell_vtk2cgns(types[i], sizes[i], connectivity + offsets[i], out);
      out += sizes[i];
    }
    std::snprintf(name, sizeof(name), "Elem %d", ++run);
    int section = 0;
    // Section ranges are 1-based. Cells first..last become first+1..last+1, so element numbers
    // follow the input order of the cells.
    if (!f.ok(cg().cg_section_write(f.fn(), base, zone, name, _copy_celltupe_vtk2cgns(types[first]), first + 1,
                               last + 1, 0, nodes.data(), &section)))
      return false;
    first = last + 1;
  }
  return true;
}

// The faces of one patch as a section of count elements numbered from *next.
bool writePatchFaces(CgnsFile &f, int base, int zone, const char *name, CGNS_ENUMT(ElementType_t) type,
                     int per_face, long long count, const int *faces, long long *next,
                     std::vector<cgsize_t> &elements) {
  // An empty face list writes no section and leaves *next unchanged.
  if (count <= 0) return true;
  std::vector<cgsize_t> nodes(static_cast<std::size_t>(count * per_face));
  for (long long k = 0; k < count * per_face; ++k) nodes[k] = faces[k] + 1;
  long long start = *next, end = *next + count - 1;
  int section = 0;
  if (!f.ok(cg().cg_section_write(f.fn(), base, zone, name, type, static_cast<cgsize_t>(start),
                             static_cast<cgsize_t>(end), 0, nodes.data(), &section)))
    return false;
  // The section's element numbers are collected as the point list of the patch's boundary
  // condition.
  for (long long e = start; e <= end; ++e) elements.push_back(static_cast<cgsize_t>(e));
  *next = end + 1;
  return true;
}

bool writePatches(CgnsFile &f, int base, int zone, int ncells, int nPatches, const int *tri_counts,
                  const int *const *tris, const int *quad_counts, const int *const *quads, const int *patch_ids) {
  // Patch faces are numbered after the cells and continue across patches. With 10 cells, a first
  // patch of 4 triangles takes elements 11-14, and its quads start at 15.
  long long next = static_cast<long long>(ncells) + 1;
  char name[64];
  for (int p = 0; p < nPatches; ++p) {
    std::vector<cgsize_t> elements;
    std::snprintf(name, sizeof(name), "Boundary %d tris", patch_ids[p]);
    if (!writePatchFaces(f, base, zone, name, CGNS_ENUMV(TRI_3), 3, tri_counts ? tri_counts[p] : 0,
                         tris ? tris[p] : nullptr, &next, elements))
      return false;
    std::snprintf(name, sizeof(name), "Boundary %d quads", patch_ids[p]);
    if (!writePatchFaces(f, base, zone, name, CGNS_ENUMV(QUAD_4), 4, quad_counts ? quad_counts[p] : 0,
                         quads ? quads[p] : nullptr, &next, elements))
      return false;
    // The library takes no empty point list: a patch without faces has no
    // boundary condition node.
    if (elements.empty()) continue;
    std::snprintf(name, sizeof(name), "Boundary %d", patch_ids[p]);
    int bc = 0;
    // cg_goto moves to the new boundary condition node so that its grid location is written as
    // FaceCenter. The point list therefore names face elements.
    if (!f.ok(cg().cg_boco_write(f.fn(), base, zone, name, CGNS_ENUMV(BCTypeNull), CGNS_ENUMV(PointList),
                            static_cast<cgsize_t>(elements.size()), elements.data(), &bc)) ||
        !f.ok(cg().cg_goto(f.fn(), base, "Zone_t", zone, "ZoneBC_t", 1, "BC_t", bc, "end")) ||
        !f.ok(cg().cg_gridlocation_write(CGNS_ENUMV(FaceCenter))))
      return false;
  }
  return true;
}

}  // namespace

CGNS_ENUMT(ElementType_t) _copy_celltupe_vtk2cgns(int type) {
  switch (type) {
    case CELL_TRIANGLE: return CGNS_ENUMV(TRI_3);
    case CELL_QUAD: return CGNS_ENUMV(QUAD_4);
    case CELL_TETRA: return CGNS_ENUMV(TETRA_4);
    // Voxel and hexahedron both map to HEXA_8; only the voxel's nodes are reordered when copied.
    case CELL_VOXEL: return CGNS_ENUMV(HEXA_8);
    case CELL_HEXAHEDRON: return CGNS_ENUMV(HEXA_8);
    case CELL_WEDGE: return CGNS_ENUMV(PENTA_6);
    case CELL_PYRAMID: return CGNS_ENUMV(PYRA_5);
    default: return CGNS_ENUMV(ElementTypeNull);
  }
}

void _copy_cell_vtk2cgns(int type, int count, const int *source, cgsize_t *destination) {
  // Exchanges nodes 1 and 2 and nodes 4 and 5 (0-based) of a six-node wedge.
  static const int wedge[6] = {0, 2, 1, 3, 5, 4};
  const int *order = nullptr;
  if (type == CELL_VOXEL && count == 8) order = _VoxelToHexahedron;
  if (type == CELL_WEDGE && count == 6) order = wedge;
  // Without a reorder the nodes are copied in order. Each node is shifted to 1-based.
  for (int k = 0; k < count; ++k) destination[k] = source[order ? order[k] : k] + 1;
}

int write_format_cgns_unstructured_simplified_with_bc(
    int npoints, const double *points, int nPointMasks, const int *pointMasks, int nPointFunctions,
    const double *pointFunctions, int ncells, const int *connectivity, const int *sizes, const int *types,
    const int *offsets, int nCellMasks, const int *cellMasks, int nCellFunctions, const double *cellFunctions,
    int nPatches, const int *patch_tri_counts, const int *const *patch_tris, const int *patch_quad_counts,
    const int *const *patch_quads, const int *patch_ids, const char *path, int /*unused*/) {
  // The data arrays are checked before the library is loaded, so a missing array is reported even
  // when the library is absent.
  if (dataMissing(nPointMasks, pointMasks, npoints) || dataMissing(nPointFunctions, pointFunctions, npoints) ||
      dataMissing(nCellMasks, cellMasks, ncells) || dataMissing(nCellFunctions, cellFunctions, ncells))
    return refuse("CGNS writer: missing mesh arrays");
  // cgns_library records its own error text when loading fails.
  if (cgns_library() == nullptr) return 1;
  if (checkUnstructured(npoints, points, ncells, connectivity, sizes, types, offsets, nPatches, patch_tri_counts,
                        patch_tris, patch_quad_counts, patch_quads, patch_ids) != 0)
    return 1;
  CgnsFile f(path);
  if (!f.open()) return 1;
  int base = 0, zone = 0;
  // The zone counts the cells of its own dimension; the others (boundary
  // faces of a volume mesh) are elements of the zone all the same.
  const ZoneCells cells = zoneCells(ncells, types);
  // Zone size: vertex count, the count of cells the zone counts, and 0 as its third entry.
  cgsize_t size[3] = {npoints, cells.count, 0};
  bool done =
      f.ok(cg().cg_base_write(f.fn(), "Base", cells.dim, 3, &base)) &&
      f.ok(cg().cg_zone_write(f.fn(), base, "Zone", size, CGNS_ENUMV(Unstructured), &zone)) &&
      writeCoordinates(f, base, zone, npoints, points) &&
      writeCellSections(f, base, zone, ncells, connectivity, sizes, types, offsets) &&
      writeSolution(f, base, zone, "Vertex Solution", CGNS_ENUMV(Vertex), npoints, nPointMasks, pointMasks,
                    nPointFunctions, pointFunctions, "Mask %d") &&
      writeSolution(f, base, zone, "Cell Solution", CGNS_ENUMV(CellCenter), ncells, nCellMasks, cellMasks,
                    nCellFunctions, cellFunctions, "Mask %d", cells.rows) &&
      writePatches(f, base, zone, ncells, nPatches, patch_tri_counts, patch_tris, patch_quad_counts,
                   patch_quads, patch_ids);
  // 0 only when every step succeeded. Otherwise the file is removed and 1 returned.
  return f.close(done);
}

int write_format_cgns_unstructured_simplified(int npoints, const double *points, int nPointMasks,
                                              const int *pointMasks, int nPointFunctions,
                                              const double *pointFunctions, int ncells, const int *connectivity,
                                              const int *sizes, const int *types, const int *offsets,
                                              int nCellMasks, const int *cellMasks, int nCellFunctions,
                                              const double *cellFunctions, const char *path, int unused) {
  // The same writer with no boundary patches.
  return write_format_cgns_unstructured_simplified_with_bc(
      npoints, points, nPointMasks, pointMasks, nPointFunctions, pointFunctions, ncells, connectivity, sizes,
      types, offsets, nCellMasks, cellMasks, nCellFunctions, cellFunctions, 0, nullptr, nullptr, nullptr,
      nullptr, nullptr, path, unused);
}

int write_format_cgns_structured_simplified(int ni, int nj, int nk, const double *points, int nPointMasks,
                                            const int *pointMasks, int nPointFunctions,
                                            const double *pointFunctions, int nCellMasks, const int *cellMasks,
                                            int nCellFunctions, const double *cellFunctions, const char *path) {
  long long npoints = static_cast<long long>(ni) * nj * nk;
  // Each direction has one cell fewer than points, so ni = 1 gives zero cells.
  long long ncells = static_cast<long long>(ni - 1) * (nj - 1) * (nk - 1);
  if (ni < 1 || nj < 1 || nk < 1 || points == nullptr || npoints > kMaxSize)
    return refuse("CGNS writer: wrong grid size");
  if (dataMissing(nPointMasks, pointMasks, npoints) || dataMissing(nPointFunctions, pointFunctions, npoints) ||
      dataMissing(nCellMasks, cellMasks, ncells) || dataMissing(nCellFunctions, cellFunctions, ncells))
    return refuse("CGNS writer: missing mesh arrays");
  if (cgns_library() == nullptr) return 1;
  CgnsFile f(path);
  if (!f.open()) return 1;
  int base = 0, zone = 0;
  // Vertex counts per direction, then cell counts per direction, then three zeros.
  cgsize_t size[9] = {ni, nj, nk, ni - 1, nj - 1, nk - 1, 0, 0, 0};
  bool done = f.ok(cg().cg_base_write(f.fn(), "Base", 3, 3, &base)) &&
              f.ok(cg().cg_zone_write(f.fn(), base, "Zone", size, CGNS_ENUMV(Structured), &zone)) &&
              writeCoordinates(f, base, zone, npoints, points) &&
              writeSolution(f, base, zone, "Vertex Solution", CGNS_ENUMV(Vertex), npoints, nPointMasks,
                            pointMasks, nPointFunctions, pointFunctions, "Mask_%d") &&
              writeSolution(f, base, zone, "Cell Solution", CGNS_ENUMV(CellCenter), ncells, nCellMasks,
                            cellMasks, nCellFunctions, cellFunctions, "Mask %d");
  struct Range {
    const char *name;
    cgsize_t box[6];
  };
  // Each face range is two corners, the low i, j, k then the high i, j, k, as 1-based vertex
  // indices.
  const Range ranges[6] = {
      {"Ilo", {1, 1, 1, 1, nj, nk}},   {"Ihi", {ni, 1, 1, ni, nj, nk}}, {"Jlo", {1, 1, 1, ni, 1, nk}},
      {"Jhi", {1, nj, 1, ni, nj, nk}}, {"Klo", {1, 1, 1, ni, nj, 1}},   {"Khi", {1, 1, nk, ni, nj, nk}},
  };
  // done is part of the loop condition, so the loop stops at the first failed boundary write.
  for (int r = 0; done && r < 6; ++r) {
    int bc = 0;
    done = f.ok(cg().cg_boco_write(f.fn(), base, zone, ranges[r].name, CGNS_ENUMV(BCTypeNull),
                              CGNS_ENUMV(PointRange), 2, ranges[r].box, &bc));
  }
  return f.close(done);
}
