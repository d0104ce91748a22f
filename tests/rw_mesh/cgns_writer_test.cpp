/*
 * Writes small meshes through the CGNS writer functions, reads each file back with the CGNS
 * library, and compares what it finds with values worked out by hand: base, zone, coordinates,
 * element sections, solutions and boundary conditions. readBack is the only reader. It walks base
 * 1, zone 1 in the library's order and fills a CgnsContents, which each test then compares field
 * by field. When cgnscheck is on the PATH, several tests also run it on the written file and
 * require exit status 0 and no ERROR in its report. One test feeds refused input and a mid-write
 * library failure, and checks the stored error text and that no file remains.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "rw_mesh/cgns_writer.h"
#include "rw_mesh/error_state.h"
#include "support/run_program.h"

namespace {

// What a CGNS file holds, read back through the library.
struct Section {
  std::string name;
  int type = 0;
  long long start = 0, end = 0;
  // Connectivity as read from the file, kept as long long so expectations can use long long
  // literals whatever the width of cgsize_t.
  std::vector<long long> nodes;
};
struct Field {
  std::string name;
  int type = 0;
  std::vector<double> values;
};
struct Boco {
  std::string name;
  // PointSetType_t and GridLocation_t values, stored as plain ints.
  int pointset = 0, location = 0;
  std::vector<long long> points;
};
struct CgnsContents {
  int file_type = 0;
  int cell_dim = 0, phys_dim = 0;
  // First 3 * index_dim entries of the zone size array. For an unstructured zone this is
  // {vertices, cells, boundary vertices}; for a structured zone it is three vertex counts, then
  // three cell counts, then three boundary vertex counts.
  std::vector<cgsize_t> zone_size;
  int zone_type = 0;
  // Only the X and Z coordinates are read back.
  std::vector<double> x, z;
  std::vector<Section> sections;
  std::vector<std::pair<std::string, int>> solutions;  // name, location
  // fields[s] holds the fields of solutions[s], in the library's order.
  std::vector<std::vector<Field>> fields;
  std::vector<Boco> bocos;
};

// Asserts that a library call returned CG_OK, printing the library's last error text otherwise.
// Being ASSERT_EQ, it returns from the enclosing void function on failure.
#define CG(call) ASSERT_EQ((call), CG_OK) << cg_get_error()

// Reads only base 1 and zone 1, so any further bases or zones in the file are not seen.
void readBack(const std::string &path, CgnsContents *c) {
  int fn = 0;
  CG(cg_open(path.c_str(), CG_MODE_READ, &fn));
  CG(cg_get_file_type(fn, &c->file_type));
  char name[64];
  CG(cg_base_read(fn, 1, name, &c->cell_dim, &c->phys_dim));
  // Nine entries hold the largest size array: three rows for index_dim = 3.
  cgsize_t size[9] = {0};
  CG(cg_zone_read(fn, 1, 1, name, size));
  CGNS_ENUMT(ZoneType_t) zt;
  CG(cg_zone_type(fn, 1, 1, &zt));
  c->zone_type = zt;
  int index_dim = 0;
  CG(cg_index_dim(fn, 1, 1, &index_dim));
  c->zone_size.assign(size, size + 3 * index_dim);
  cgsize_t n = 1;
  // The vertex count is the product of the per-direction vertex counts: 5 for the two-tetrahedra
  // zone, 3 * 2 * 2 = 12 for the structured grid.
  for (int d = 0; d < index_dim; ++d) n *= size[d];
  // Coordinates are read from index 1 up to the vertex counts at the head of size.
  cgsize_t one[3] = {1, 1, 1};
  c->x.resize(n);
  c->z.resize(n);
  CG(cg_coord_read(fn, 1, 1, "CoordinateX", CGNS_ENUMV(RealDouble), one, size, c->x.data()));
  CG(cg_coord_read(fn, 1, 1, "CoordinateZ", CGNS_ENUMV(RealDouble), one, size, c->z.data()));
  int nsections = 0;
  // Only unstructured zones have element sections, so a structured zone leaves sections empty.
  if (zt == CGNS_ENUMV(Unstructured)) CG(cg_nsections(fn, 1, 1, &nsections));
  for (int s = 1; s <= nsections; ++s) {
    Section sec;
    CGNS_ENUMT(ElementType_t) type;
    cgsize_t start, end;
    int nbndry, parent;
    CG(cg_section_read(fn, 1, 1, s, name, &type, &start, &end, &nbndry, &parent));
    cgsize_t data_size = 0;
    // Gives the connectivity length that sizes the buffer, e.g. 8 for a section of two TETRA_4
    // elements.
    CG(cg_ElementDataSize(fn, 1, 1, s, &data_size));
    std::vector<cgsize_t> nodes(data_size);
    // Null: no parent data is requested.
    CG(cg_elements_read(fn, 1, 1, s, nodes.data(), nullptr));
    sec.name = name;
    sec.type = type;
    sec.start = start;
    sec.end = end;
    sec.nodes.assign(nodes.begin(), nodes.end());
    c->sections.push_back(sec);
  }
  int nsols = 0;
  CG(cg_nsols(fn, 1, 1, &nsols));
  for (int s = 1; s <= nsols; ++s) {
    CGNS_ENUMT(GridLocation_t) loc;
    CG(cg_sol_info(fn, 1, 1, s, name, &loc));
    c->solutions.push_back({name, loc});
    int nfields = 0;
    CG(cg_nfields(fn, 1, 1, s, &nfields));
    // Vertex solutions hold n values. Unstructured cell-centred ones hold size[index_dim], the
    // cell count, e.g. 2 for the two tetrahedra. A structured cell solution instead holds the
    // product of the cell counts size[3..5], e.g. 2 * 1 * 1 = 2 for the 3 x 2 x 2 grid.
    cgsize_t count = loc == CGNS_ENUMV(Vertex) ? n : size[index_dim];
    if (zt == CGNS_ENUMV(Structured) && loc != CGNS_ENUMV(Vertex))
      count = size[3] * size[4] * size[5];
    std::vector<Field> fields;
    for (int f = 1; f <= nfields; ++f) {
      Field field;
      CGNS_ENUMT(DataType_t) type;
      CG(cg_field_info(fn, 1, 1, s, f, &type, name));
      field.name = name;
      field.type = type;
      field.values.resize(count);
      // Unstructured fields are read as the one-dimensional range 1..count; structured ones over
      // the vertex or cell extent in each direction.
      cgsize_t lo[3] = {1, 1, 1}, hi[3] = {count, 1, 1};
      if (zt == CGNS_ENUMV(Structured)) {
        for (int d = 0; d < 3; ++d) hi[d] = loc == CGNS_ENUMV(Vertex) ? size[d] : size[3 + d];
      }
      // Every field is converted to double on reading, so integer mask fields compare as doubles
      // too.
      CG(cg_field_read(fn, 1, 1, s, name, CGNS_ENUMV(RealDouble), lo, hi, field.values.data()));
      fields.push_back(field);
    }
    c->fields.push_back(fields);
  }
  int nbocos = 0;
  CG(cg_nbocos(fn, 1, 1, &nbocos));
  for (int b = 1; b <= nbocos; ++b) {
    Boco boco;
    CGNS_ENUMT(BCType_t) bctype;
    CGNS_ENUMT(PointSetType_t) ptset;
    cgsize_t npnts, normal_size;
    int normal_index[3], ndataset;
    CGNS_ENUMT(DataType_t) normal_type;
    CG(cg_boco_info(fn, 1, 1, b, name, &bctype, &ptset, &npnts, normal_index, &normal_size, &normal_type,
                    &ndataset));
    // One index per point and direction. A PointRange in a three-direction zone has npnts 2,
    // giving six values such as {1, 1, 1, 1, 2, 2}. The spare slot is dropped by the resize below.
    std::vector<cgsize_t> pts(static_cast<std::size_t>(npnts) * index_dim + 1);
    CG(cg_boco_read(fn, 1, 1, b, pts.data(), nullptr));
    pts.resize(static_cast<std::size_t>(npnts) * index_dim);
    CGNS_ENUMT(GridLocation_t) loc;
    // Grid location of the condition, expected to be FaceCenter for the face-element point lists
    // here.
    CG(cg_boco_gridlocation_read(fn, 1, 1, b, &loc));
    boco.name = name;
    boco.pointset = ptset;
    boco.location = loc;
    boco.points.assign(pts.begin(), pts.end());
    c->bocos.push_back(boco);
  }
  CG(cg_close(fn));
}

// The CGNS tools' own check of a file, when the tool is installed.
bool haveCgnscheck() { return std::system("command -v cgnscheck >/dev/null 2>&1") == 0; }

// Runs cgnscheck on path through the shell, collecting stdout and stderr together. *status gets
// the tool's exit code, or -1 when it did not exit normally. If popen fails, the returned report
// is empty.
std::string runCgnscheck(const std::string &path, int *status) {
  std::string out;
  std::FILE *p = popen(("cgnscheck '" + path + "' 2>&1").c_str(), "r");
  char buf[512];
  while (p != nullptr && std::fgets(buf, sizeof(buf), p) != nullptr) out += buf;
  int raw = p ? pclose(p) : -1;
  *status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return out;
}

// Two tetrahedra sharing a face.
const std::vector<double> kPoints = {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 1, 1, 1};
// Zero-based nodes of both tetrahedra; they share nodes 1, 2 and 3.
const std::vector<int> kTetConn = {0, 1, 2, 3, 1, 2, 3, 4};
// Offsets have ncells + 1 entries; the last one, 8, is the connectivity length.
const std::vector<int> kTetSizes = {4, 4}, kTetTypes = {10, 10}, kTetOffsets = {0, 4, 8};

}  // namespace

// The writer shifts node indices to one-based, puts the boundary triangle in a section numbered
// after the volume elements, and writes the point function and the cell mask as vertex and
// cell-centred solutions.
TEST(CgnsWriter, TetrahedraWithMaskAndBoundaryCondition) {
  TempDir dir;
  std::string path = dir.file("tets.cgns");
  // One mask value per cell.
  const std::vector<int> cell_mask = {4, 9};
  const std::vector<double> point_function = {0.5, 1.5, 2.5, 3.5, 4.5};
  // one patch: the face (0, 2, 1) of the first tetrahedron
  const int tri_counts[1] = {1}, quad_counts[1] = {0}, ids[1] = {7};
  const int tri0[3] = {0, 2, 1};
  const int *tris[1] = {tri0};
  // This patch has no quads, so its quad list is null.
  const int *quads[1] = {nullptr};
  // Counts pair with arrays: 5 points, 0 point masks, 1 point function, 2 cells, 1 cell mask, 0
  // cell functions, then 1 patch.
  ASSERT_EQ(write_format_cgns_unstructured_simplified_with_bc(
                5, kPoints.data(), 0, nullptr, 1, point_function.data(), 2, kTetConn.data(), kTetSizes.data(),
                kTetTypes.data(), kTetOffsets.data(), 1, cell_mask.data(), 0, nullptr, 1, tri_counts, tris,
                quad_counts, quads, ids, path.c_str(), 0),
            0)
      << __error_comment;
  if (haveCgnscheck()) {
    int status = 0;
    std::string report = runCgnscheck(path, &status);
    EXPECT_EQ(status, 0) << report;
    EXPECT_EQ(report.find("ERROR"), std::string::npos) << report;
  }
  CgnsContents c;
  readBack(path, &c);
  EXPECT_EQ(c.file_type, CG_FILE_ADF);
  EXPECT_EQ(c.zone_type, CGNS_ENUMV(Unstructured));
  // 5 vertices, 2 cells, 0 boundary vertices; the boundary triangle is not counted as a cell.
  EXPECT_EQ(c.zone_size, (std::vector<cgsize_t>{5, 2, 0}));
  EXPECT_EQ(c.x, (std::vector<double>{0, 1, 0, 0, 1}));
  EXPECT_EQ(c.z, (std::vector<double>{0, 0, 0, 1, 1}));
  ASSERT_EQ(c.sections.size(), 2u);
  EXPECT_EQ(c.sections[0].name, "Elem 1");
  EXPECT_EQ(c.sections[0].type, CGNS_ENUMV(TETRA_4));
  EXPECT_EQ(c.sections[0].start, 1);
  EXPECT_EQ(c.sections[0].end, 2);
  // Zero-based {0, 1, 2, 3, 1, 2, 3, 4} shifted to one-based.
  EXPECT_EQ(c.sections[0].nodes, (std::vector<long long>{1, 2, 3, 4, 2, 3, 4, 5}));
  EXPECT_EQ(c.sections[1].name, "Boundary 7 tris");
  EXPECT_EQ(c.sections[1].type, CGNS_ENUMV(TRI_3));
  // The triangle is element 3, numbered right after the two tetrahedra.
  EXPECT_EQ(c.sections[1].start, 3);
  EXPECT_EQ(c.sections[1].end, 3);
  EXPECT_EQ(c.sections[1].nodes, (std::vector<long long>{1, 3, 2}));
  ASSERT_EQ(c.solutions.size(), 2u);
  EXPECT_EQ(c.solutions[0], std::make_pair(std::string("Vertex Solution"), int(CGNS_ENUMV(Vertex))));
  EXPECT_EQ(c.solutions[1], std::make_pair(std::string("Cell Solution"), int(CGNS_ENUMV(CellCenter))));
  ASSERT_EQ(c.fields[0].size(), 1u);
  EXPECT_EQ(c.fields[0][0].name, "Function 1");
  EXPECT_EQ(c.fields[0][0].values, point_function);
  ASSERT_EQ(c.fields[1].size(), 1u);
  EXPECT_EQ(c.fields[1][0].name, "Mask 1");
  EXPECT_EQ(c.fields[1][0].type, CGNS_ENUMV(Integer));
  EXPECT_EQ(c.fields[1][0].values, (std::vector<double>{4, 9}));
  ASSERT_EQ(c.bocos.size(), 1u);
  EXPECT_EQ(c.bocos[0].name, "Boundary 7");
  EXPECT_EQ(c.bocos[0].pointset, CGNS_ENUMV(PointList));
  EXPECT_EQ(c.bocos[0].location, CGNS_ENUMV(FaceCenter));
  // The condition names element 3, the triangle, as its point.
  EXPECT_EQ(c.bocos[0].points, std::vector<long long>{3});
}

// Consecutive cells of equal type share one section, so six cells give five sections. Voxel and
// wedge node orders are rewritten, and each patch gets a triangle section, a quad section, or
// both.
TEST(CgnsWriter, SectionsFollowRunsOfEqualCells) {
  TempDir dir;
  std::string path = dir.file("runs.cgns");
  // 12 lattice points of a 3 x 2 x 2 block; 2 tetrahedra, a voxel, a
  // hexahedron, a wedge, 1 tetrahedron.
  std::vector<double> pts;
  // Point p = i + 3j + 6k sits at (i, j, k).
  for (int k = 0; k < 2; ++k)
    for (int j = 0; j < 2; ++j)
      for (int i = 0; i < 3; ++i) pts.insert(pts.end(), {double(i), double(j), double(k)});
  const std::vector<int> conn = {0, 1, 3, 6,  1, 4, 3, 7,  0, 1, 3, 4, 6, 7, 9, 10,  1, 2, 5, 4, 7, 8, 11, 10,
                                 0, 1, 3, 6, 7, 9,  2, 5, 4, 8};
  // In the order named above: tetrahedron, tetrahedron, voxel, hexahedron, wedge, tetrahedron.
  const std::vector<int> types = {10, 10, 11, 12, 13, 10};
  const std::vector<int> sizes = {4, 4, 8, 8, 6, 4};
  // Prefix sums of sizes.
  const std::vector<int> offsets = {0, 4, 8, 16, 24, 30, 34};
  // two point-mask columns
  std::vector<int> masks;
  // Mask columns are interleaved per point, so point 5 gets {5, -5}.
  for (int p = 0; p < 12; ++p) masks.insert(masks.end(), {p, -p});
  // patch 3: two triangles and a quad; patch 5: no faces; patch 4: a quad
  const int tri_counts[3] = {2, 0, 0}, quad_counts[3] = {1, 0, 1}, ids[3] = {3, 5, 4};
  const int t3[6] = {0, 3, 1, 1, 3, 4}, q3[4] = {0, 1, 7, 6}, q4[4] = {2, 5, 11, 8};
  // Null where a patch has no triangles or no quads.
  const int *tris[3] = {t3, nullptr, nullptr}, *quads[3] = {q3, nullptr, q4};
  ASSERT_EQ(write_format_cgns_unstructured_simplified_with_bc(
                12, pts.data(), 2, masks.data(), 0, nullptr, 6, conn.data(), sizes.data(), types.data(),
                offsets.data(), 0, nullptr, 0, nullptr, 3, tri_counts, tris, quad_counts, quads, ids, path.c_str(),
                0),
            0)
      << __error_comment;
  CgnsContents c;
  readBack(path, &c);
  struct Expected {
    const char *name;
    int type;
    long long start, end;
    std::vector<long long> nodes;
  };
  // Element numbers run on through all sections, so the boundary faces start at 7, after the six
  // cells. For example, voxel {0, 1, 3, 4, 6, 7, 9, 10} becomes {1, 2, 4, 5, 7, 8, 10, 11}
  // one-based and then {1, 2, 5, 4, 7, 8, 11, 10}.
  const std::vector<Expected> expected = {
      {"Elem 1", CGNS_ENUMV(TETRA_4), 1, 2, {1, 2, 4, 7, 2, 5, 4, 8}},
      // voxel: third/fourth and seventh/eighth exchanged; hexahedron as stored
      {"Elem 2", CGNS_ENUMV(HEXA_8), 3, 3, {1, 2, 5, 4, 7, 8, 11, 10}},
      {"Elem 3", CGNS_ENUMV(HEXA_8), 4, 4, {2, 3, 6, 5, 8, 9, 12, 11}},
      // wedge: second/third and fifth/sixth exchanged
      {"Elem 4", CGNS_ENUMV(PENTA_6), 5, 5, {1, 4, 2, 7, 10, 8}},
      {"Elem 5", CGNS_ENUMV(TETRA_4), 6, 6, {3, 6, 5, 9}},
      {"Boundary 3 tris", CGNS_ENUMV(TRI_3), 7, 8, {1, 4, 2, 2, 4, 5}},
      {"Boundary 3 quads", CGNS_ENUMV(QUAD_4), 9, 9, {1, 2, 8, 7}},
      {"Boundary 4 quads", CGNS_ENUMV(QUAD_4), 10, 10, {3, 6, 12, 9}},
  };
  ASSERT_EQ(c.sections.size(), expected.size());
  for (std::size_t s = 0; s < expected.size(); ++s) {
    SCOPED_TRACE(expected[s].name);
    EXPECT_EQ(c.sections[s].name, expected[s].name);
    EXPECT_EQ(c.sections[s].type, expected[s].type);
    EXPECT_EQ(c.sections[s].start, expected[s].start);
    EXPECT_EQ(c.sections[s].end, expected[s].end);
    EXPECT_EQ(c.sections[s].nodes, expected[s].nodes);
  }
  // Only the vertex solution, one field per mask column.
  ASSERT_EQ(c.solutions.size(), 1u);
  ASSERT_EQ(c.fields[0].size(), 2u);
  EXPECT_EQ(c.fields[0][0].name, "Mask 1");
  EXPECT_EQ(c.fields[0][1].name, "Mask 2");
  // -5 at point 5, from the interleaved layout.
  EXPECT_EQ(c.fields[0][1].values[5], -5.0);
  // The patch without faces has no boundary condition.
  ASSERT_EQ(c.bocos.size(), 2u);
  EXPECT_EQ(c.bocos[0].name, "Boundary 3");
  // Patch 3's two triangles are elements 7 and 8, its quad element 9.
  EXPECT_EQ(c.bocos[0].points, (std::vector<long long>{7, 8, 9}));
  EXPECT_EQ(c.bocos[1].name, "Boundary 4");
  EXPECT_EQ(c.bocos[1].points, std::vector<long long>{10});
  EXPECT_EQ(c.bocos[1].location, CGNS_ENUMV(FaceCenter));

  // Without masks, functions and patches: no solution nodes at all.
  ASSERT_EQ(write_format_cgns_unstructured_simplified(12, pts.data(), 0, nullptr, 0, nullptr, 6, conn.data(),
                                                      sizes.data(), types.data(), offsets.data(), 0, nullptr, 0,
                                                      nullptr, path.c_str(), 0),
            0);
  CgnsContents plain;
  readBack(path, &plain);
  // Five cell sections and no boundary sections, since no patches are given.
  EXPECT_EQ(plain.sections.size(), 5u);
  EXPECT_TRUE(plain.solutions.empty());
  EXPECT_TRUE(plain.bocos.empty());
}

namespace {

// Meshes whose cells are not all of one dimension, or only surface cells, on
// the 12 lattice points of a 3 x 2 x 2 block; each cell's mask is 10 + its
// index and its function its index + 0.5.
struct ZoneCase {
  // Label for SCOPED_TRACE.
  const char *what;
  // Per-cell types, node counts and zero-based connectivity, in cell order.
  std::vector<int> types, sizes, conn;
  // Expected base cell dimension: 3 when any volume cell is present, 2 for the pure surface.
  int cell_dim;
  std::vector<int> zone_cells;  // indices of the cells that the zone counts
};

// In the third case the hexahedron, wedge and pyramid sit at indices 1, 3 and 4, between a quad
// and a triangle.
std::vector<ZoneCase> zoneCases() {
  return {
      {"boundary triangles around tetrahedra", {5, 10, 10, 5}, {3, 4, 4, 3},
       {0, 1, 3,  0, 1, 3, 6,  1, 4, 3, 7,  1, 4, 3}, 3, {1, 2}},
      {"tetrahedra first, then a quad", {10, 10, 9}, {4, 4, 4}, {0, 1, 3, 6,  1, 4, 3, 7,  0, 1, 4, 3}, 3, {0, 1}},
      {"hexahedron, wedge and pyramid among faces", {9, 12, 5, 13, 14}, {4, 8, 3, 6, 5},
       {0, 1, 4, 3,  0, 1, 4, 3, 6, 7, 10, 9,  1, 2, 5,  1, 2, 4, 7, 8, 10,  0, 1, 4, 3, 6}, 3, {1, 3, 4}},
      {"a surface of triangles and quads", {5, 9, 5}, {3, 4, 3}, {0, 1, 3,  1, 2, 5, 4,  6, 7, 9}, 2, {0, 1, 2}},
  };
}

// The same 3 x 2 x 2 lattice as the runs test, point p = i + 3j + 6k.
std::vector<double> latticePoints() {
  std::vector<double> pts;
  for (int k = 0; k < 2; ++k)
    for (int j = 0; j < 2; ++j)
      for (int i = 0; i < 3; ++i) pts.insert(pts.end(), {double(i), double(j), double(k)});
  return pts;
}

// Writes case c with one cell mask (10 + i) and one cell function (i + 0.5) per cell, and returns
// the writer's status. Offsets are prefix sums of sizes, e.g. {3, 4, 4, 3} gives {0, 3, 7, 11,
// 14}.
int writeZoneCase(const ZoneCase &c, const std::string &path) {
  const std::vector<double> pts = latticePoints();
  const int ncells = static_cast<int>(c.types.size());
  std::vector<int> offsets = {0}, mask;
  std::vector<double> function;
  for (int i = 0; i < ncells; ++i) {
    offsets.push_back(offsets.back() + c.sizes[i]);
    mask.push_back(10 + i);
    function.push_back(i + 0.5);
  }
  return write_format_cgns_unstructured_simplified(12, pts.data(), 0, nullptr, 0, nullptr, ncells, c.conn.data(),
                                                   c.sizes.data(), c.types.data(), offsets.data(), 1, mask.data(), 1,
                                                   function.data(), path.c_str(), 0);
}

}  // namespace

// The zone counts the cells of its own dimension: the volume cells when there
// are any, else the surface cells; the cell solution holds one value for each
// of them. Every cell is still an element, in its own section.
TEST(CgnsWriter, ZoneCountsTheCellsOfItsOwnDimension) {
  TempDir dir;
  for (const ZoneCase &c : zoneCases()) {
    SCOPED_TRACE(c.what);
    // Every case writes the same file in turn.
    const std::string path = dir.file("zone.cgns");
    ASSERT_EQ(writeZoneCase(c, path), 0) << __error_comment;
    CgnsContents back;
    readBack(path, &back);
    EXPECT_EQ(back.cell_dim, c.cell_dim);
    EXPECT_EQ(back.phys_dim, 3);
    // For the first case: 12 vertices and 2 cells, the tetrahedra at indices 1 and 2.
    EXPECT_EQ(back.zone_size, (std::vector<cgsize_t>{12, static_cast<cgsize_t>(c.zone_cells.size()), 0}));
    long long elements = 0;
    // Summing end - start + 1 over the sections counts every element, surface cells included.
    for (const Section &s : back.sections) elements += s.end - s.start + 1;
    EXPECT_EQ(elements, static_cast<long long>(c.types.size()));
    std::vector<double> masks, functions;
    // Expected values are taken only at zone_cells: {11, 12} and {1.5, 2.5} in the first case.
    for (int i : c.zone_cells) {
      masks.push_back(10 + i);
      functions.push_back(i + 0.5);
    }
    ASSERT_EQ(back.solutions.size(), 1u);
    EXPECT_EQ(back.solutions[0].second, int(CGNS_ENUMV(CellCenter)));
    ASSERT_EQ(back.fields[0].size(), 2u);
    EXPECT_EQ(back.fields[0][0].values, masks);
    EXPECT_EQ(back.fields[0][1].values, functions);
  }
}

TEST(CgnsWriter, MixedAndSurfaceMeshesPassTheCgnsCheck) {
  // Here the whole test is skipped without the tool, while the other tests only drop their check.
  if (!haveCgnscheck()) GTEST_SKIP() << "cgnscheck is not installed";
  TempDir dir;
  for (const ZoneCase &c : zoneCases()) {
    SCOPED_TRACE(c.what);
    const std::string path = dir.file("zone.cgns");
    ASSERT_EQ(writeZoneCase(c, path), 0) << __error_comment;
    int status = 0;
    const std::string report = runCgnscheck(path, &status);
    EXPECT_EQ(status, 0) << report;
    EXPECT_EQ(report.find("ERROR"), std::string::npos) << report;
  }
}

TEST(CgnsWriter, RefusesAndReportsFailures) {
  TempDir dir;
  std::string path = dir.file("bad.cgns");
  // A polygon cannot be written: refused before the file is created.
  const std::vector<int> conn = {0, 1, 2, 3, 4};
  const std::vector<int> sizes = {5}, types = {7}, offsets = {0, 5};
  EXPECT_EQ(write_format_cgns_unstructured_simplified(5, kPoints.data(), 0, nullptr, 0, nullptr, 1, conn.data(),
                                                      sizes.data(), types.data(), offsets.data(), 0, nullptr, 0,
                                                      nullptr, path.c_str(), 0),
            1);
  // The writer stores its own message with line number 0.
  EXPECT_STREQ(__error_comment, "CGNS writer: cell type 7 can't be written");
  EXPECT_EQ(__error_lineNumber, 0);
  // The cell type is checked before the file is created.
  EXPECT_FALSE(std::filesystem::exists(path));
  // A cell whose size does not match its type, or a node beyond the points.
  const std::vector<int> short_sizes = {4, 3};
  EXPECT_EQ(write_format_cgns_unstructured_simplified(5, kPoints.data(), 0, nullptr, 0, nullptr, 2,
                                                      kTetConn.data(), short_sizes.data(), kTetTypes.data(),
                                                      kTetOffsets.data(), 0, nullptr, 0, nullptr, path.c_str(), 0),
            1);
  EXPECT_STREQ(__error_comment, "CGNS writer: cell 1 doesn't match its type");
  // Only 4 points, while the second tetrahedron uses node 4. The message is not checked here.
  EXPECT_EQ(write_format_cgns_unstructured_simplified(4, kPoints.data(), 0, nullptr, 0, nullptr, 2,
                                                      kTetConn.data(), kTetSizes.data(), kTetTypes.data(),
                                                      kTetOffsets.data(), 0, nullptr, 0, nullptr, path.c_str(), 0),
            1);
  EXPECT_FALSE(std::filesystem::exists(path));
  // The library's own text for a file that cannot be created.
  EXPECT_EQ(write_format_cgns_unstructured_simplified(5, kPoints.data(), 0, nullptr, 0, nullptr, 2,
                                                      kTetConn.data(), kTetSizes.data(), kTetTypes.data(),
                                                      kTetOffsets.data(), 0, nullptr, 0, nullptr,
                                                      dir.file("no/dir.cgns").c_str(), 0),
            1);
  EXPECT_EQ(__error_lineNumber, 0);
  EXPECT_STREQ(__error_comment, cg_get_error());
  // Makes sure the equality above is not between two empty texts.
  EXPECT_NE(std::string(__error_comment), "");
  // A library failure in the middle (two patches of the same name): reported,
  // and no unfinished file is left behind.
  const int tri_counts[2] = {1, 1}, ids[2] = {2, 2};
  const int t0[3] = {0, 2, 1};
  const int *tris[2] = {t0, t0};
  // Quad counts and lists are null; each patch has only its triangle.
  EXPECT_EQ(write_format_cgns_unstructured_simplified_with_bc(
                5, kPoints.data(), 0, nullptr, 0, nullptr, 2, kTetConn.data(), kTetSizes.data(), kTetTypes.data(),
                kTetOffsets.data(), 0, nullptr, 0, nullptr, 2, tri_counts, tris, nullptr, nullptr, ids,
                path.c_str(), 0),
            1);
  EXPECT_STREQ(__error_comment, cg_get_error());
  // Even after a failure partway through the write, the file must be gone.
  EXPECT_FALSE(std::filesystem::exists(path));
}

// A 3 x 2 x 2 vertex grid with two point mask columns and one cell function; the cell solution
// covers 2 * 1 * 1 = 2 cells.
TEST(CgnsWriter, StructuredGrid) {
  TempDir dir;
  std::string path = dir.file("grid.cgns");
  const int ni = 3, nj = 2, nk = 2;
  std::vector<double> pts;
  std::vector<int> masks;
  for (int k = 0; k < nk; ++k)
    for (int j = 0; j < nj; ++j)
      for (int i = 0; i < ni; ++i) {
        // Coordinates are scaled so that X and Z differ from the raw indices.
        pts.insert(pts.end(), {0.5 * i, double(j), 2.0 * k});
        // Mask column 1 holds i, column 2 holds 10k.
        masks.insert(masks.end(), {i, 10 * k});
      }
  const std::vector<double> cell_functions = {1.5, 2.5};
  ASSERT_EQ(write_format_cgns_structured_simplified(ni, nj, nk, pts.data(), 2, masks.data(), 0, nullptr, 0, nullptr,
                                                    1, cell_functions.data(), path.c_str()),
            0)
      << __error_comment;
  if (haveCgnscheck()) {
    int status = 0;
    std::string report = runCgnscheck(path, &status);
    EXPECT_EQ(status, 0) << report;
    EXPECT_EQ(report.find("ERROR"), std::string::npos) << report;
  }
  CgnsContents c;
  readBack(path, &c);
  EXPECT_EQ(c.file_type, CG_FILE_ADF);
  EXPECT_EQ(c.zone_type, CGNS_ENUMV(Structured));
  // Vertex counts 3, 2, 2, then cell counts 2, 1, 1, then boundary vertex counts 0.
  EXPECT_EQ(c.zone_size, (std::vector<cgsize_t>{3, 2, 2, 2, 1, 1, 0, 0, 0}));
  // Index 4 is i = 1, j = 1, k = 0, so X = 0.5 * 1.
  EXPECT_EQ(c.x[4], 0.5);
  EXPECT_EQ(c.z[11], 2.0);
  ASSERT_EQ(c.solutions.size(), 2u);
  ASSERT_EQ(c.fields[0].size(), 2u);
  EXPECT_EQ(c.fields[0][0].name, "Mask_1");
  EXPECT_EQ(c.fields[0][1].name, "Mask_2");
  // Index 5 has i = 2, so column 1 is 2; index 6 has k = 1, so column 2 is 10.
  EXPECT_EQ(c.fields[0][0].values[5], 2.0);
  EXPECT_EQ(c.fields[0][1].values[6], 10.0);
  ASSERT_EQ(c.fields[1].size(), 1u);
  EXPECT_EQ(c.fields[1][0].name, "Function 1");
  EXPECT_EQ(c.fields[1][0].values, cell_functions);
  // One condition per grid face, as a PointRange from first to last corner. Ilo fixes i = 1 over j
  // 1..2 and k 1..2; Ihi fixes i = 3.
  const std::vector<std::pair<std::string, std::vector<long long>>> ranges = {
      {"Ilo", {1, 1, 1, 1, 2, 2}}, {"Ihi", {3, 1, 1, 3, 2, 2}}, {"Jlo", {1, 1, 1, 3, 1, 2}},
      {"Jhi", {1, 2, 1, 3, 2, 2}}, {"Klo", {1, 1, 1, 3, 2, 1}}, {"Khi", {1, 1, 2, 3, 2, 2}},
  };
  ASSERT_EQ(c.bocos.size(), ranges.size());
  for (std::size_t b = 0; b < ranges.size(); ++b) {
    EXPECT_EQ(c.bocos[b].name, ranges[b].first);
    EXPECT_EQ(c.bocos[b].pointset, CGNS_ENUMV(PointRange));
    EXPECT_EQ(c.bocos[b].points, ranges[b].second);
  }
}
