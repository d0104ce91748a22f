// diagsplit, cell_inverter and facetflip.

#include <gtest/gtest.h>

#include <string>

#include "src/mesh/mesh_records.h"
#include "support/run_program.h"
#include "tools/cell_inverter/cell_inversion.h"
#include "tools/diagsplit/quad_split.h"
#include "tools/facetflip/facet_flip.h"
#include "vorlix_version.h"

namespace {

const std::string kBanner = std::string(VORLIX_BANNER) + "\n";
// Format list printed twice in each help, once for input and once for output.
const std::string kFive =
    "\t*.mesh - MESH format\n\t*.vtk - VTK format\n\t*.neu - NEU format (GAMBIT)\n"
    "\t*.vol - Vol format (NETGEN)\n\t*.neung - Neutral format (NETGEN)\n";

// All three programs share one help layout; only the title and the input heading differ.
std::string help(const std::string &program, const std::string &title, const std::string &input) {
  return title + "\n" + kBanner + "Call " + program + " file_in [file_out]\n\n" + input + "\n" + kFive +
         "Output file support formats:\n" + kFive + "Parameters\n\t-h\tprint this help\n";
}

// Any name other than diagsplit and cell_inverter gets the facetflip texts.
std::string helpOf(const std::string &program) {
  if (program == "diagsplit")
    return help(program, "Read quadmesh and tranform into trimesh",
                "Input file support formats (quadmesh or tri&quad mesh):");
  if (program == "cell_inverter")
    return help(program, "Read mesh and inverse orientation of cells", "Input file support formats:");
  return help(program, "Read surfacemesh and inverse orientation",
              "Input file support formats (quadmesh or tri&quad mesh):");
}

// Points of a surface with cells given as VTK CELLS lines, types and masks.
std::string surfaceVtk(const std::string &points, int npoints, const std::string &cells, int ncells, int size,
                       const std::string &types, const std::string &masks) {
  // size is the CELLS total, one entry per cell plus its node indices: quadSurface gives 5 + 5 + 4
  // = 14.
  return "# vtk DataFile Version 3.0\nt\nASCII\nDATASET UNSTRUCTURED_GRID\nPOINTS " + std::to_string(npoints) +
         " double\n" + points + "CELLS " + std::to_string(ncells) + " " + std::to_string(size) + "\n" + cells +
         "CELL_TYPES " + std::to_string(ncells) + "\n" + types + "CELL_DATA " + std::to_string(ncells) +
         "\nSCALARS material int 1\nLOOKUP_TABLE default\n" + masks;
}

// A unit square, a rhombus-like quad whose q1-q3 diagonal is shorter and a triangle.
std::string quadSurface() {
  // In quad 1 4 5 6 the q0-q2 diagonal 1-5 is √4.25 ≈ 2.06 long and q1-q3, 4-6, is 1; masks 3, 4,
  // 5 let split cells be traced to their source.
  return surfaceVtk("0 0 0\n1 0 0\n1 1 0\n0 1 0\n2 0 0\n3 0.5 0\n2 1 0\n", 7,
                    "4 0 1 2 3\n4 1 4 5 6\n3 1 6 2\n", 3, 14, "9\n9\n5\n", "3\n4\n5\n");
}

// Cells section of a written VTK file: from "CELLS" to the end.
std::string cellsPart(const std::string &vtk) {
  // Everything from the first CELLS on, so comparisons include types and cell data unless cut with
  // substr.
  const size_t at = vtk.find("CELLS");
  return at == std::string::npos ? "" : vtk.substr(at);
}

// Two identical hexahedra (type 12): volume cells, which the surface programs reject and
// cell_inverter skips.
const std::string kHex =
    "# vtk DataFile Version 3.0\nt\nASCII\nDATASET UNSTRUCTURED_GRID\nPOINTS 8 double\n"
    "0 0 0\n1 0 0\n1 1 0\n0 1 0\n0 0 1\n1 0 1\n1 1 1\n0 1 1\n"
    "CELLS 2 18\n8 0 1 2 3 4 5 6 7\n8 0 1 2 3 4 5 6 7\nCELL_TYPES 2\n12\n12\n";

}  // namespace

// Argument handling is identical in all three programs, only the help differs; every case exits
// with 1 and writes nothing, even a lone -h.
TEST(CellRewritePrograms, HelpAndArgumentErrors) {
  for (const std::string program : {"diagsplit", "cell_inverter", "facetflip"}) {
    const std::string h = helpOf(program);
    struct Case {
      std::vector<std::string> args;
      std::string out;
    };
    const Case cases[] = {
        {{}, h + "Set file in\n"},
        {{"-h"}, h},
        {{"in.vtk", "-h"}, h},
        {{"-H"}, h + "Unknown argument -H\n"},
        {{"-"}, h + "Unknown argument -\n"},
        {{"-hx", "-h"}, h + "Unknown argument -hx\n"},
        {{"a", "b", "c"}, h + "To many arguments\n"},
    };
    for (const Case &c : cases) {
      RunResult r = run_program(program, c.args);
      EXPECT_EQ(r.status, 1) << program;
      EXPECT_EQ(r.out, c.out) << program;
      EXPECT_TRUE(r.files.empty());
    }
  }
}

TEST(CellRewritePrograms, MissingInputIsAFailure) {
  for (const std::string program : {"diagsplit", "cell_inverter", "facetflip"}) {
    RunResult r = run_program(program, {"none.vtk", "out.vtk"});
    EXPECT_EQ(r.status, 1) << program;
    EXPECT_NE(r.out.find("reading none.vtk\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("error opening file none.vtk\n"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("Finish"), std::string::npos);
    EXPECT_TRUE(r.files.empty());
  }
}

// diagsplit and facetflip accept only triangles and quads; a hexahedron stops them right after
// reading.
TEST(CellRewritePrograms, SurfaceProgramsRefuseVolumeCells) {
  for (const std::string program : {"diagsplit", "facetflip"}) {
    RunResult r = run_program(program, {"in.vtk", "out.vtk"}, {{"in.vtk", kHex}});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("VTK file\nmesh is not triangle or quad\n"), std::string::npos) << r.out;
    EXPECT_TRUE(r.files.empty());
  }
}

TEST(Diagsplit, SplitsAlongTheShorterDiagonal) {
  RunResult r = run_program("diagsplit", {"in.vtk", "out.vtk"}, {{"in.vtk", quadSurface()}});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out,
            "Start diagsplit\nConfig:\n\tfileIn  : `in.vtk`\n\tfileOut : `out.vtk`\nreading in.vtk\nVTK file\n"
            "writing\nFinish\n");
  // Square: a tie, split along q1-q3; second quad: q1-q3 is shorter.
  EXPECT_EQ(cellsPart(r.files["out.vtk"]),
            "CELLS 5 20\n3 0 1 3\n3 1 2 3\n3 1 4 6\n3 4 5 6\n3 1 6 2\nCELL_TYPES 5\n5 5 5 5 5\n"
            "CELL_DATA 5\nSCALARS mask_1 int\nLOOKUP_TABLE default\n3 3 4 4 5\n");
  // q0-q2 shorter: (q0, q1, q2) and (q2, q3, q0).
  const std::string kite = surfaceVtk("0 0 0\n1 -1 0\n2 0 0\n1 3 0\n", 4, "4 0 1 2 3\n", 1, 5, "9\n", "7\n");
  RunResult k = run_program("diagsplit", {"in.vtk", "out.vtk"}, {{"in.vtk", kite}});
  // 27 characters cover the header, both triangles and the C of CELL_TYPES, so the kite gave
  // exactly two cells.
  EXPECT_EQ(cellsPart(k.files["out.vtk"]).substr(0, 27), "CELLS 2 8\n3 0 1 2\n3 2 3 0\nC");
}

// Without an output name diagsplit reads the input, shows fileOut as null, writes nothing and
// still exits 0.
TEST(Diagsplit, WithoutOutputNameWritesNothing) {
  RunResult r = run_program("diagsplit", {"in.vtk"}, {{"in.vtk", quadSurface()}});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "Start diagsplit\nConfig:\n\tfileIn  : `in.vtk`\n\tfileOut : null\nreading in.vtk\nVTK file\nFinish\n");
  EXPECT_TRUE(r.files.empty());
}

// For all three, an unknown extension fails after the shared writing line, with no Finish.
TEST(CellRewritePrograms, FailedWriteIsAFailure) {
  for (const std::string program : {"diagsplit", "cell_inverter", "facetflip"}) {
    RunResult r = run_program(program, {"in.vtk", "out.xyz"}, {{"in.vtk", quadSurface()}});
    EXPECT_EQ(r.status, 1) << program;
    EXPECT_NE(r.out.find("writing\nerror writing file out.xyz\n"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("Finish"), std::string::npos);
  }
}

// Quads and triangles keep their first node and reverse the rest (0 1 2 3 to 0 3 2 1, 0 1 2 to 0 2
// 1), while the type 10 cell 0 1 2 4 becomes 0 1 4 2; the log of cell_inverter starts with Start
// facetflip.
TEST(CellInverter, SwapsPerTypeAndSkipsOthers) {
  const std::string mixed = surfaceVtk("0 0 0\n1 0 0\n1 1 0\n0 1 0\n0 0 1\n", 5,
                                       "4 0 1 2 3\n3 0 1 2\n4 0 1 2 4\n", 3, 14, "9\n5\n10\n", "1\n2\n3\n");
  RunResult r = run_program("cell_inverter", {"in.vtk", "out.vtk"}, {{"in.vtk", mixed}});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out,
            "Start facetflip\nConfig:\n\tfileIn  : `in.vtk`\n\tfileOut : `out.vtk`\nreading in.vtk\nVTK file\n"
            "writing\nFinish\n");
  EXPECT_EQ(cellsPart(r.files["out.vtk"]).substr(0, 42), "CELLS 3 14\n4 0 3 2 1\n3 0 2 1\n4 0 1 4 2\nCEL");

  // Hexahedra are left as they are, one message per cell, over the input.
  RunResult h = run_program("cell_inverter", {"in.vtk"}, {{"in.vtk", kHex}});
  EXPECT_EQ(h.status, 0);
  // The skip messages end without a newline, so they run together before writing.
  EXPECT_EQ(h.out,
            "Start facetflip\nConfig:\n\tfileIn  : `in.vtk`\n\tfileOut : `in.vtk`\nreading in.vtk\nVTK file\n"
            "Cell type 12 isn't supported yet. Skipped.Cell type 12 isn't supported yet. Skipped.writing\nFinish\n");
  EXPECT_NE(h.files["in.vtk"].find("CELLS 2 18\n8 0 1 2 3 4 5 6 7\n8 0 1 2 3 4 5 6 7\n"), std::string::npos);
}

// facetflip reverses cells the same way (1 6 2 to 1 2 6), so a second run over once.vtk, written
// back in place, restores the input order.
TEST(Facetflip, TwiceGivesBackTheInput) {
  RunResult once = run_program("facetflip", {"in.vtk", "once.vtk"}, {{"in.vtk", quadSurface()}});
  EXPECT_EQ(once.status, 0);
  EXPECT_EQ(cellsPart(once.files["once.vtk"]).substr(0, 41), "CELLS 3 14\n4 0 3 2 1\n4 1 6 5 4\n3 1 2 6\nCE");
  RunResult twice = run_program("facetflip", {"once.vtk"}, {{"once.vtk", once.files["once.vtk"]}});
  EXPECT_EQ(twice.status, 0);
  EXPECT_EQ(cellsPart(twice.files["once.vtk"]).substr(0, 41), "CELLS 3 14\n4 0 1 2 3\n4 1 4 5 6\n3 1 6 2\nCE");
}

namespace {

// A quad (0 1 2 3) and a triangle (1 4 2) with one entry on every quad edge
// and one on the triangle's edge 4-2.
UnstructedMesh quadAndTriangleWithEntries() {
  UnstructedMesh m;
  initUnstructedMesh(&m);
  // Points 0 to 3 form the unit square and point 4 is (2, 0.5); face numbers are 1-based edge
  // indices within a cell.
  m.points = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, 2, 0.5, 0};
  m.npoints = 5;
  m.cells = {0, 1, 2, 3, 1, 4, 2};
  m.cell_offsets = {0, 4, 7};
  m.cell_sizes = {4, 3};
  m.cell_types = {CELL_QUAD, CELL_TRIANGLE};
  m.ncells = 2;
  BoundaryCondition bc;
  bc.id = 7;
  bc.cells = {0, 0, 0, 0, 1};
  bc.faces = {1, 2, 3, 4, 2};
  bc.count = 5;
  m.bcs = {bc};
  m.nbcs = 1;
  return m;
}

// The node pair (sorted) of each boundary entry.
std::vector<std::pair<int, int>> entryEdges(const UnstructedMesh &m) {
  // Face f (0-based) is the edge from node f to node f + 1, with the last edge wrapping to node 0,
  // so triangle face 2 runs 2 to 0; sorting the pair makes the result independent of winding.
  static const int edges[4][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}};
  std::vector<std::pair<int, int>> out;
  for (int e = 0; e < m.bcs[0].count; ++e) {
    const int c = m.bcs[0].cells[e], f = m.bcs[0].faces[e] - 1, size = m.cell_sizes[c];
    const int *n = m.cells.data() + m.cell_offsets[c];
    const int a = n[edges[f][0]], b = n[f == size - 1 ? 0 : edges[f][1]];
    out.emplace_back(std::min(a, b), std::max(a, b));
  }
  return out;
}

}  // namespace

TEST(CellRewriteModules, BoundaryEntriesStayOnTheirEdges) {
  const UnstructedMesh source = quadAndTriangleWithEntries();
  const auto expected = entryEdges(source);

  UnstructedMesh split;
  initUnstructedMesh(&split);
  diagsplit::split_quads(&source, &split);
  ASSERT_EQ(split.nbcs, 1);
  EXPECT_EQ(split.bcs[0].id, 7);
  // The square splits along 1-3 into 0 1 3 and 1 2 3, so its edges 0-1, 1-2, 2-3 and 3-0 fall to
  // cells 0, 1, 1, 0 and the triangle becomes cell 2.
  EXPECT_EQ(split.bcs[0].cells, (std::vector<int>{0, 1, 1, 0, 2}));
  EXPECT_EQ(entryEdges(split), expected);

  UnstructedMesh inverted = quadAndTriangleWithEntries();
  cell_inverter::invert_cells(&inverted);
  // Reversal changes which face number names an edge: edge 0-1, face 1 of 0 1 2 3, is face 4 of 0
  // 3 2 1, so entries must be renumbered to keep their node pairs.
  EXPECT_EQ(inverted.cells, (std::vector<int>{0, 3, 2, 1, 1, 2, 4}));
  EXPECT_EQ(entryEdges(inverted), expected);

  UnstructedMesh flipped = quadAndTriangleWithEntries();
  facetflip::flip_facets(&flipped);
  EXPECT_EQ(entryEdges(flipped), expected);
}
