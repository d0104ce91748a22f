/*
 * Drives the bounding_box_builder program and calls its box_surface functions directly. Program
 * tests compare the help text, the printed config, box and cell counts, and the VTK cells written
 * for a unit-cube input under each option. Direct tests fix how getPointNumber numbers the grid
 * points lying on a box surface and require buildBoxSurface to give a closed surface of the
 * expected signed volume for every mix of the quads and inverse settings. enclosedVolume derives
 * that check from the mesh alone; section and runBox trim output text and supply the usual
 * in.vtk/out.vtk names.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>

#include "support/run_program.h"
#include "tools/bounding_box_builder/box_surface.h"
#include "vorlix_version.h"

namespace {

// Help text expected before argument errors; any difference, including tab layout, fails
// ArgumentErrors.
std::string boxHelp() {
  return std::string("Construct boundary box for mesh\n") + VORLIX_BANNER + "\n" +
         "Call bounding_box_builder file_in [file_out]\n\nInput file support formats:\n"
         "\t*.mesh - MESH format\n\t*.vtk - VTK format\n\t*.neu - NEU format (GAMBIT)\n"
         "\t*.vol - Vol format (NETGEN)\n\t*.neung - Neutral format (NETGEN)\n"
         "Output file support same formats\nParameters\n\t-h\tprint this help\n"
         "\t-e double\textension of boundary box, if 1.0 then it's real boundary box\n"
         "\t-s double\tmax size of cell of boundary box\n\t-i\tinverse orientation to inside\n"
         "\t-c\tmask cells in different colors\n\t-q\tgenerate quad mesh\n";
}

// One hexahedron (VTK type 12) spanning [0,1] on each axis, so the built box is the unit cube.
const char *const kUnitCube =
    "# vtk DataFile Version 3.0\ncube\nASCII\nDATASET UNSTRUCTURED_GRID\nPOINTS 8 double\n"
    "0 0 0\n1 0 0\n1 1 0\n0 1 0\n0 0 1\n1 0 1\n1 1 1\n0 1 1\nCELLS 1 9\n8 0 1 2 3 4 5 6 7\nCELL_TYPES 1\n12\n";

// Points only, all at z = 2 (a flat input).
const char *const kFlat =
    "# vtk DataFile Version 3.0\nflat\nASCII\nDATASET UNSTRUCTURED_GRID\nPOINTS 3 double\n"
    "0 0 2\n1 0 2\n0 2 2\nCELLS 1 4\n3 0 1 2\nCELL_TYPES 1\n5\n";

// Returns the text from the first `from` up to, not including, the next `to` after it, or to the
// end if `to` is absent; a missing `from` yields a marker string so a failed EXPECT_EQ shows what
// was missing.
std::string section(const std::string &text, const std::string &from, const std::string &to) {
  const size_t a = text.find(from);
  if (a == std::string::npos) return "(missing " + from + ")";
  const size_t b = text.find(to, a);
  return text.substr(a, b == std::string::npos ? std::string::npos : b - a);
}

// Options go before the two file names; the input is always stored as in.vtk, and kFlat can
// replace the cube.
RunResult runBox(const std::vector<std::string> &options, const char *input = kUnitCube) {
  std::vector<std::string> args = options;
  args.push_back("in.vtk");
  args.push_back("out.vtk");
  return run_program("bounding_box_builder", args, {{"in.vtk", input}});
}

// Signed volume enclosed by the surface and, through the edge count, whether
// it is closed and consistently oriented (every directed edge exactly once,
// its reverse exactly once).
double enclosedVolume(const UnstructedMesh &m, bool *closed) {
  std::map<std::pair<int, int>, int> edges;
  double volume = 0;
  for (int c = 0; c < m.ncells; ++c) {
    const int *n = m.cells.data() + m.cell_offsets[c];
    const int size = m.cell_sizes[c];
    // Each cell adds its directed edges n[k] to n[k+1], wrapping to n[0], so a quad gives four and
    // a triangle three.
    for (int k = 0; k < size; ++k) ++edges[{n[k], n[(k + 1) % size]}];
    // Polygons are fanned from n[0]; each triangle (a, b, d) adds det[a b d] / 6, the signed
    // volume of its tetrahedron with the origin, and over a closed surface these sum to the
    // enclosed volume wherever the origin is, positive for outward winding.
    for (int k = 1; k + 1 < size; ++k) {
      const double *a = &m.points[3 * n[0]], *b = &m.points[3 * n[k]], *d = &m.points[3 * n[k + 1]];
      volume += (a[0] * (b[1] * d[2] - b[2] * d[1]) - a[1] * (b[0] * d[2] - b[2] * d[0]) +
                 a[2] * (b[0] * d[1] - b[1] * d[0])) / 6;
    }
  }
  *closed = true;
  // A closed, consistently wound surface uses each directed edge once and its reverse once; a
  // missing reverse marks an open edge, a count of 2 marks two neighbours wound the same way.
  for (const auto &[e, count] : edges)
    if (count != 1 || edges.count({e.second, e.first}) == 0 || edges.at({e.second, e.first}) != 1) *closed = false;
  return volume;
}

}  // namespace

// Every row must exit with 1 and write nothing, even a plain -h.
TEST(BoundingBoxBuilder, ArgumentErrors) {
  struct Case {
    std::vector<std::string> args;
    std::string out;
  };
  // With -h present the help comes first, followed by any error; -hq is not split into flags; a
  // missing option value is reported alone, without help.
  const Case cases[] = {
      {{}, "Start\n" + boxHelp() + "Set file in\n"},
      {{"-h"}, "Start\n" + boxHelp()},
      {{"-q", "in.vtk", "-h"}, "Start\n" + boxHelp()},
      {{"-x", "-h"}, "Start\n" + boxHelp() + "Unknown argument -x\n"},
      {{"-hq"}, "Start\n" + boxHelp() + "Unknown argument -hq\n"},
      {{"a", "b", "c"}, "Start\n" + boxHelp() + "To many arguments\n"},
      {{"in.vtk", "out.vtk", "-s"}, "Start\nArgument -s need to set value\n"},
      {{"-e"}, "Start\nArgument -e need to set value\n"},
      // The box is always written, so an output name is required.
      {{"in.vtk"}, "Start\n" + boxHelp() + "Set file out\n"},
  };
  for (const Case &c : cases) {
    RunResult r = run_program("bounding_box_builder", c.args);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, c.out);
    EXPECT_TRUE(r.files.empty());
  }
}

// Default options (extension 1, no max size) give a box equal to the input bounds with one cell
// per face: 8 points and 12 triangles, two per face.
TEST(BoundingBoxBuilder, UnitCubeAsTwelveOutwardTriangles) {
  RunResult r = runBox({});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out,
            "Start\nConfig:\n\tfileIn  : `in.vtk`\n\tfileOut : `out.vtk`\n\textension : 1.000000\n"
            "\tmax_size : -\n\tinverse : false\n\tcolors: false\n\tquads : false\n"
            "reading in.vtk\nVTK file\nBox [0.000000:1.000000]x[0.000000:1.000000]x[0.000000:1.000000]\n"
            "N 1 x 1 x 1\nwriting out.vtk\nFinish\n");
  const std::string &vtk = r.files["out.vtk"];
  EXPECT_NE(vtk.find("POINTS 8 double\n"), std::string::npos);
  // CELLS 12 48 is 12 triangles of 3 indices plus a size entry; the first two triangles share
  // corners 0 to 3 and so make up one face.
  EXPECT_EQ(section(vtk, "CELLS", "CELL_TYPES"),
            "CELLS 12 48\n3 0 3 1\n3 3 0 2\n3 4 5 7\n3 7 6 4\n3 0 1 5\n3 5 4 0\n"
            "3 2 7 3\n3 7 2 6\n3 0 6 2\n3 6 0 4\n3 1 3 7\n3 7 5 1\n");
  // Without -c every mask is 0; the twelve values are written ten to a line.
  EXPECT_NE(vtk.find("LOOKUP_TABLE default\n0 0 0 0 0 0 0 0 0 0\n0 0\n"), std::string::npos) << vtk;
}

TEST(BoundingBoxBuilder, OptionsChangeBoxCellsAndColours) {
  RunResult quads = runBox({"-q", "-c"});
  EXPECT_EQ(quads.status, 0);
  EXPECT_NE(quads.out.find("\tinverse : false\n\tcolors: true\n\tquads : true\n"), std::string::npos);
  // -q writes six quads (VTK type 9), one per face, and -c numbers the faces 1 to 6 instead of 0.
  EXPECT_EQ(section(quads.files["out.vtk"], "CELLS", "SCALARS"),
            "CELLS 6 30\n4 0 2 3 1\n4 4 5 7 6\n4 0 1 5 4\n4 2 6 7 3\n4 0 4 6 2\n4 1 3 7 5\n"
            "CELL_TYPES 6\n9 9 9 9 9 9\nCELL_DATA 6\n");
  EXPECT_NE(quads.files["out.vtk"].find("LOOKUP_TABLE default\n1 2 3 4 5 6\n"), std::string::npos);

  // -e 2 doubles each side about its centre: 0.5 ± 1 gives [-0.5, 1.5].
  RunResult wide = runBox({"-e", "2"});
  EXPECT_NE(wide.out.find("\textension : 2.000000\n"), std::string::npos);
  EXPECT_NE(wide.out.find("Box [-0.500000:1.500000]x[-0.500000:1.500000]x[-0.500000:1.500000]\n"), std::string::npos);

  // -s 0.5 splits each unit side in two: a 3 × 3 × 3 point grid has 27 points, 26 of them on the
  // surface, and 6 faces × 4 squares × 2 triangles give 48 cells and 48 × 4 = 192 entries.
  RunResult fine = runBox({"-s", "0.5"});
  EXPECT_NE(fine.out.find("\tmax_size : 0.500000\n"), std::string::npos);
  EXPECT_NE(fine.out.find("N 2 x 2 x 2\n"), std::string::npos);
  const std::string &vtk = fine.files["out.vtk"];
  EXPECT_NE(vtk.find("POINTS 26 double\n"), std::string::npos);
  EXPECT_NE(vtk.find("CELLS 48 192\n"), std::string::npos);
  // Point 8 is the middle of the edge y = z = 0.
  EXPECT_NE(vtk.find(" 1.0000000000000000e+00  1.0000000000000000e+00  1.0000000000000000e+00\n"
                     " 5.0000000000000000e-01  0.0000000000000000e+00  0.0000000000000000e+00\n"),
            std::string::npos);

  // -i reverses each triangle: 0 3 1 becomes 0 1 3 and 3 0 2 becomes 3 2 0.
  RunResult inward = runBox({"-i"});
  EXPECT_NE(inward.out.find("\tinverse : true\n"), std::string::npos);
  EXPECT_NE(inward.files["out.vtk"].find("CELLS 12 48\n3 0 1 3\n3 3 2 0\n"), std::string::npos);

  // The flat input has a zero-height z range, which still gets one cell, while x (length 1) and y
  // (length 2) need 2 and 4 cells of size 0.5.
  RunResult flat = runBox({"-s", "0.5"}, kFlat);
  EXPECT_EQ(flat.status, 0);
  EXPECT_NE(flat.out.find("Box [0.000000:1.000000]x[0.000000:2.000000]x[2.000000:2.000000]\nN 2 x 4 x 1\n"),
            std::string::npos)
      << flat.out;
}

// getPointNumber(i, j, k, nx, ny, nz) numbers surface points of the grid and returns -1 for
// interior or outside ones; (0,0,0), (2,0,4) and (2,3,4) take 0, 5 and 7, the four x-edge points 8
// to 11, the eight y-edge points 12 to 19, and the first face point (1,1,0) is 32.
TEST(BoundingBoxBuilder, PointNumbering) {
  using bounding_box::getPointNumber;
  EXPECT_EQ(getPointNumber(0, 0, 0, 2, 3, 4), 0);
  EXPECT_EQ(getPointNumber(2, 3, 4, 2, 3, 4), 7);
  EXPECT_EQ(getPointNumber(2, 0, 4, 2, 3, 4), 5);
  const int xEdges[4][3] = {{1, 0, 0}, {1, 3, 0}, {1, 0, 4}, {1, 3, 4}};
  for (int n = 0; n < 4; ++n) EXPECT_EQ(getPointNumber(xEdges[n][0], xEdges[n][1], xEdges[n][2], 2, 3, 4), 8 + n);
  const int yEdges[8][3] = {{0, 1, 0}, {0, 2, 0}, {2, 1, 0}, {2, 2, 0}, {0, 1, 4}, {0, 2, 4}, {2, 1, 4}, {2, 2, 4}};
  for (int n = 0; n < 8; ++n) EXPECT_EQ(getPointNumber(yEdges[n][0], yEdges[n][1], yEdges[n][2], 2, 3, 4), 12 + n);
  EXPECT_EQ(getPointNumber(1, 1, 0, 2, 3, 4), 32);
  EXPECT_EQ(getPointNumber(1, 1, 1, 2, 3, 4), -1);
  EXPECT_EQ(getPointNumber(-1, 0, 0, 2, 3, 4), -1);
  EXPECT_EQ(getPointNumber(0, 4, 0, 2, 3, 4), -1);
  // Every surface point gets its own number, all of 0 .. count - 1.
  std::set<int> seen;
  int surface = 0;
  for (int i = 0; i <= 2; ++i)
    for (int j = 0; j <= 3; ++j)
      for (int k = 0; k <= 4; ++k) {
        const int n = getPointNumber(i, j, k, 2, 3, 4);
        if (n < 0) continue;
        ++surface;
        seen.insert(n);
      }
  // A 3 × 4 × 5 point grid has 60 points minus a 1 × 2 × 3 interior, 60 - 6 = 54; a set of that
  // size running from 0 to 53 shows the numbers are distinct and contiguous.
  EXPECT_EQ(surface, 54);
  ASSERT_EQ(seen.size(), 54u);
  EXPECT_EQ(*seen.begin(), 0);
  EXPECT_EQ(*seen.rbegin(), 53);
}

// The box from (-1,0,2) to (1,3,6) has volume 2 × 3 × 4 = 24; with 2, 3 and 4 cells per axis it
// has 54 surface points and 2(6 + 8 + 12) = 52 quads, or 104 triangles. Inverse must flip the
// volume's sign and keep the surface closed.
TEST(BoundingBoxBuilder, SurfaceIsClosedAndOrientedOutwardOrInward) {
  const bounding_box::Box box{{-1, 0, 2}, {1, 3, 6}};
  const int counts[3] = {2, 3, 4};
  for (int quads = 0; quads <= 1; ++quads)
    for (int inverse = 0; inverse <= 1; ++inverse) {
      BoundaryBoxConfig config;
      config.quads = quads;
      config.inverse = inverse;
      UnstructedMesh m;
      bounding_box::buildBoxSurface(box, counts, &config, &m);
      EXPECT_EQ(m.npoints, 54);
      EXPECT_EQ(m.ncells, quads ? 52 : 104);
      bool closed = false;
      EXPECT_NEAR(enclosedVolume(m, &closed), inverse ? -24.0 : 24.0, 1e-9) << quads << inverse;
      EXPECT_TRUE(closed);
    }
}

// Each failure exits with 1 and leaves no file: a missing input, a max cell size too small for the
// cell count, and an output extension with no writer.
TEST(BoundingBoxBuilder, FailuresWriteNothing) {
  RunResult missing = run_program("bounding_box_builder", {"none.vtk", "out.vtk"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.out.find("reading none.vtk\n"), std::string::npos);
  EXPECT_NE(missing.out.find("error opening file none.vtk\n"), std::string::npos) << missing.out;
  EXPECT_TRUE(missing.files.empty());

  // A cell edge so small that the grid cannot be counted.
  RunResult huge = runBox({"-s", "1e-300"});
  EXPECT_EQ(huge.status, 1);
  EXPECT_NE(huge.out.find("Too many cells for boundary box\n"), std::string::npos) << huge.out;
  EXPECT_TRUE(huge.files.empty());

  RunResult unwritable = run_program("bounding_box_builder", {"in.vtk", "out.xyz"}, {{"in.vtk", kUnitCube}});
  EXPECT_EQ(unwritable.status, 1);
  // The box is built, but writing out.xyz fails, so the log stops after the error without Finish.
  EXPECT_NE(unwritable.out.find("writing out.xyz\nerror writing file out.xyz\n"), std::string::npos);
  EXPECT_EQ(unwritable.out.find("Finish"), std::string::npos);
}
