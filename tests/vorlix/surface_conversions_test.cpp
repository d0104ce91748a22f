/*
 * Checks conversions between UnstructedMesh and three surface forms (Polyhedron, PolyhedralComplex
 * and flat triangle arrays), and checks unstructedMeshCopy. Cell types decide whether a conversion
 * is accepted: the polyhedron refuses a quadrilateral that the complex accepts, and all three
 * refuse a mesh holding a tetrahedron, returning 1. Round trips are compared field by field with
 * the source mesh. Cell masks travel as face materials and point masks as point marks.
 */
#include "src/vorlix/surface_conversions.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "src/mesh/polyhedron.h"
#include "src/primary_geometry/polyhedral_complex.h"
#include "src/vorlix/mesh_copy.h"

namespace {

using Ints = std::vector<int>;

// Cells given by type and nodes, packed with running offsets.
UnstructedMesh makeMesh(int npoints, const std::vector<std::pair<int, Ints>> &cells) {
  UnstructedMesh m;
  m.npoints = npoints;
  // The coordinates p * 0.5 make every value distinct, so a point reordered on the way back would
  // fail the points comparison.
  for (int p = 0; p < 3 * npoints; ++p) m.points.push_back(p * 0.5);
  // The leading 0 gives ncells + 1 offsets, the last one equal to the connectivity length.
  m.cell_offsets.push_back(0);
  for (const auto &[type, nodes] : cells) {
    m.cell_types.push_back(type);
    m.cell_sizes.push_back(static_cast<int>(nodes.size()));
    m.cells.insert(m.cells.end(), nodes.begin(), nodes.end());
    m.cell_offsets.push_back(static_cast<int>(m.cells.size()));
  }
  m.ncells = static_cast<int>(cells.size());
  return m;
}

void expectSameMesh(const UnstructedMesh &a, const UnstructedMesh &b) {
  EXPECT_EQ(a.npoints, b.npoints);
  EXPECT_EQ(a.points, b.points);
  EXPECT_EQ(a.point_mask, b.point_mask);
  EXPECT_EQ(a.ncells, b.ncells);
  EXPECT_EQ(a.cells, b.cells);
  EXPECT_EQ(a.cell_offsets, b.cell_offsets);
  EXPECT_EQ(a.cell_sizes, b.cell_sizes);
  EXPECT_EQ(a.cell_types, b.cell_types);
  EXPECT_EQ(a.cell_mask, b.cell_mask);
  // These are ASSERTs so that a count mismatch stops the test before the loop indexes b.bcs.
  ASSERT_EQ(a.nbcs, b.nbcs);
  ASSERT_EQ(a.bcs.size(), b.bcs.size());
  for (size_t i = 0; i < a.bcs.size(); ++i) {
    EXPECT_EQ(a.bcs[i].id, b.bcs[i].id);
    EXPECT_EQ(a.bcs[i].count, b.bcs[i].count);
    EXPECT_EQ(a.bcs[i].cells, b.bcs[i].cells);
    EXPECT_EQ(a.bcs[i].faces, b.bcs[i].faces);
  }
}

TEST(SurfaceConversions, CellKindsDecide) {
  const UnstructedMesh mixed = makeMesh(5, {{5, {0, 1, 2}}, {5, {0, 2, 3}}, {9, {0, 1, 4, 3}}});
  Polyhedron p;
  polyhedron_empty(&p);
  // A refusal leaves the polyhedron empty, with no faces and no points.
  EXPECT_EQ(unstructedMeshConvertToPolyhedron(&mixed, &p), 1);
  EXPECT_EQ(p.nfaces, 0);
  EXPECT_TRUE(p.points.empty());
  PolyhedralComplex c;
  polyhedral_complex_empty(&c);
  ASSERT_EQ(unstructedMeshConvertToPolyhedralComplex(&mixed, &c), 0);
  EXPECT_EQ(c.npoints, 5);
  EXPECT_EQ(c.face_sizes, (Ints{3, 3, 4}));
  EXPECT_EQ(c.faces[2], (Ints{0, 1, 4, 3}));
  // Without a cell mask, the complex gets no face materials.
  EXPECT_TRUE(c.face_materials.empty());

  const UnstructedMesh tet = makeMesh(4, {{5, {0, 1, 2}}, {10, {0, 1, 2, 3}}});
  int np = -1, nt = -1;
  std::vector<double> pts;
  Ints tris, marks;
  // After the refusal np still holds its -1 sentinel, so nothing was written to it.
  EXPECT_EQ(unstructedMeshConvertToTriangleSurface(&tet, &np, &pts, &marks, &nt, &tris, nullptr), 1);
  EXPECT_EQ(np, -1);
  EXPECT_EQ(unstructedMeshConvertToPolyhedron(&tet, &p), 1);
  PolyhedralComplex c2;
  EXPECT_EQ(unstructedMeshConvertToPolyhedralComplex(&tet, &c2), 1);
  EXPECT_EQ(c2.nfaces, 0);

  // Nodes beyond the connectivity are refused, not read.
  UnstructedMesh broken = makeMesh(3, {{5, {0, 1, 2}}});
  // Offset 2 makes the triangle read entries 2 to 4 of a three-entry connectivity.
  broken.cell_offsets[0] = 2;
  EXPECT_EQ(unstructedMeshConvertToTriangleSurface(&broken, &np, &pts, nullptr, &nt, &tris, nullptr), 1);
  EXPECT_EQ(unstructedMeshConvertToPolyhedralComplex(&broken, &c2), 1);

  const UnstructedMesh none = makeMesh(2, {});
  // A mesh without cells converts to zero triangles but still passes on its two points. With no
  // point mask, marks stay empty.
  ASSERT_EQ(unstructedMeshConvertToTriangleSurface(&none, &np, &pts, &marks, &nt, &tris, nullptr), 0);
  EXPECT_EQ(nt, 0);
  EXPECT_EQ(np, 2);
  EXPECT_TRUE(marks.empty());
}

TEST(SurfaceConversions, RoundTripsThroughBothSurfaces) {
  UnstructedMesh tri = makeMesh(4, {{5, {0, 1, 2}}, {5, {0, 2, 3}}});
  // Without a cell mask the polyhedron has no materials and the mesh gets none back.
  Polyhedron p;
  polyhedron_empty(&p);
  ASSERT_EQ(unstructedMeshConvertToPolyhedron(&tri, &p), 0);
  EXPECT_TRUE(p.face_materials.empty());
  UnstructedMesh back;
  ASSERT_EQ(unstructedMeshConvertFromPolyhedron(&back, &p), 0);
  expectSameMesh(back, tri);

  // Mask values 4 and 9 come back as face materials and then again as the cell mask.
  tri.cell_mask = {4, 9};
  ASSERT_EQ(unstructedMeshConvertToPolyhedron(&tri, &p), 0);
  EXPECT_EQ(p.face_materials, (Ints{4, 9}));
  ASSERT_EQ(unstructedMeshConvertFromPolyhedron(&back, &p), 0);
  expectSameMesh(back, tri);

  // Through the polygon surface and its fan triangulation.
  UnstructedMesh quads = makeMesh(6, {{9, {0, 1, 2, 3}}, {5, {1, 4, 2}}, {7, {2, 4, 5, 3, 0}}});
  quads.cell_mask = {1, 2, 3};
  PolyhedralComplex c;
  polyhedral_complex_empty(&c);
  ASSERT_EQ(unstructedMeshConvertToPolyhedralComplex(&quads, &c), 0);
  EXPECT_EQ(c.face_materials, (Ints{1, 2, 3}));
  Polyhedron fan;
  polyhedron_empty(&fan);
  // The fan splits the quadrilateral into 2 triangles, keeps the triangle, and splits the pentagon
  // into 3. That gives 6 cells, each repeating its source face's material: 1, 1, 2, 3, 3, 3.
  plc_into_tris(&c, &fan);
  ASSERT_EQ(unstructedMeshConvertFromPolyhedron(&back, &fan), 0);
  EXPECT_EQ(back.ncells, 6);
  EXPECT_EQ(back.cell_mask, (Ints{1, 1, 2, 3, 3, 3}));
  EXPECT_EQ(back.points, quads.points);

  // Triangle arrays with point marks.
  tri.point_mask = {1, 0, 0, 1};
  int np = 0, nt = 0;
  std::vector<double> pts;
  Ints tris, marks, mats;
  ASSERT_EQ(unstructedMeshConvertToTriangleSurface(&tri, &np, &pts, &marks, &nt, &tris, &mats), 0);
  ASSERT_EQ(unstructedMeshConvertFromTriangleSurface(&back, np, pts.data(), marks.data(), nt, tris.data(),
                                                     mats.data()),
            0);
  expectSameMesh(back, tri);
}

TEST(MeshCopy, ReplacesTheDestinationCompletely) {
  UnstructedMesh src = makeMesh(4, {{5, {0, 1, 2}}, {5, {0, 2, 3}}});
  src.cell_mask = {3, 4};
  for (int id = 1; id <= 3; ++id) {
    BoundaryCondition bc;
    bc.id = id;
    bc.count = id;
    bc.cells.assign(id, 1);
    bc.faces.assign(id, 2);
    src.bcs.push_back(bc);
  }
  src.nbcs = 3;
  src.p2c_counts = {1, 1, 2, 1};
  UnstructedMesh dst = makeMesh(6, {{10, {0, 1, 2, 3}}});
  dst.point_mask = {1, 1, 1, 1, 1, 1};
  dst.p2c_counts = {9};
  // The destination starts with a different shape, a point mask and its own p2c_counts. After the
  // copy it matches the source in every compared field.
  ASSERT_EQ(unstructedMeshCopy(&dst, &src), 0);
  expectSameMesh(dst, src);
  // The point-to-cell counts are not taken over: the source had 1, 1, 2, 1 and the destination's
  // own 9 is gone, leaving none.
  EXPECT_TRUE(dst.p2c_counts.empty());
  // A null destination or a null source gives 1.
  EXPECT_EQ(unstructedMeshCopy(nullptr, &src), 1);
  EXPECT_EQ(unstructedMeshCopy(&dst, nullptr), 1);
}

}  // namespace
