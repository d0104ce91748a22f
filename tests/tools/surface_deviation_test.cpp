// surface_deviation and surface_height_quality, which share their command line.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_program.h"
#include "tools/tool_fixtures.h"
#include "vorlix_version.h"

namespace {

// The six input formats that the help lists twice, once for the input file and once for the
// boundary file.
const char *kSixFormats =
    "\t*.tec, *.dat - Tecplot structured format\n\t*.mesh - MESH format\n\t*.vtk - VTK format\n"
    "\t*multilayered.vtk - multilayered VTK format \n\t*.neu - NEU format\n\t*.stl - STL format\n";

// Expected help text, the same for both programs except for the name in the Call line; every
// ArgumentErrors case prints it.
std::string help(const std::string &program) {
  return "Compute triangle quality for triangle mesh\n" + std::string(VORLIX_BANNER) + "\nCall " + program +
         " [-e %epsilon%] file_in file_boundary file_out\n\nInput file support formats:\n" + kSixFormats +
         "Boundary file support formats:\n" + kSixFormats +
         "Output files support formats\n\t*.vtk - VTK format\nParameters\n\t-h\tprint this help\n";
}

// A legacy VTK surface of the given points ("x y z" lines); cells of 3 nodes
// are triangles, of 4 quads, of 5 or more polygons.
std::string surface(const std::string &points, const std::vector<std::vector<int>> &cells) {
  int npoints = 0;
  // Counts points by newlines, so every point line, including the last, must end in '\n'.
  for (char c : points) npoints += c == '\n';
  std::string list, types;
  size_t size = 0;
  for (const auto &cell : cells) {
    list += std::to_string(cell.size());
    for (int node : cell) list += " " + std::to_string(node);
    list += "\n";
    // The CELLS size counts each cell's nodes plus its leading count, so two triangles give 8.
    size += cell.size() + 1;
    // Legacy VTK cell type codes: 5 is a triangle, 9 a quad and 7 a polygon. Any other size,
    // including fewer than 3 nodes, is written as 7.
    types += cell.size() == 3 ? "5\n" : cell.size() == 4 ? "9\n" : "7\n";
  }
  return "# vtk DataFile Version 3.0\nt\nASCII\nDATASET UNSTRUCTURED_GRID\nPOINTS " + std::to_string(npoints) +
         " double\n" + points + "CELLS " + std::to_string(cells.size()) + " " + std::to_string(size) + "\n" + list +
         "CELL_TYPES " + std::to_string(cells.size()) + "\n" + types;
}

// The boundary: a square of side 8 in the plane z = 0, normal +z, split
// along the diagonal x + y = 0.
const std::string kBoundary = surface("-4 -4 0\n4 -4 0\n4 4 0\n-4 4 0\n", {{0, 1, 3}, {1, 2, 3}});

// The first `count` values of the VTK field `name`.
std::vector<double> field(const std::string &vtk, const std::string &name, int count) {
  // Finds the scalar block by its exact header, so VECTORS fields are never found. A missing field
  // gives count copies of 1e6, so the |h| < 1e-15 checks fail rather than pass when a field is
  // absent.
  const std::string head = "SCALARS " + name + " double\nLOOKUP_TABLE default\n";
  const size_t at = vtk.find(head);
  if (at == std::string::npos) return std::vector<double>(count, 1e6);
  std::istringstream in(vtk.substr(at + head.size()));
  std::vector<double> values(count, 1e6);
  for (double &v : values) in >> v;
  return values;
}

}  // namespace

// Unlike stratamove and stratatop, every case here exits with status 1, -h included, and prints
// the full help. A missing name is reported before the help and an unknown argument after it, as
// the -e and -hx cases show.
TEST(DeviationPrograms, ArgumentErrors) {
  struct Case {
    std::vector<std::string> args;
    std::string before, after;  // around the help text
  };
  const Case cases[] = {
      {{}, "Not set filein\n", ""},
      {{"-h"}, "", ""},
      {{"in.vtk", "bnd.vtk", "-h"}, "", ""},
      {{"in.vtk", "bnd.vtk"}, "Not set fileout\n", ""},
      {{"in.vtk", "-e", "0.1"}, "", "Unknown argument -e\n"},
      {{"-hx"}, "", "Unknown argument -hx\n"},
  };
  // Both programs share the command line, so the same cases run against each of them.
  for (const char *program : {"surface_deviation", "surface_height_quality"}) {
    for (const Case &c : cases) {
      RunResult r = run_program(program, c.args);
      EXPECT_EQ(r.status, 1) << program;
      EXPECT_EQ(r.out, c.before + help(program) + c.after) << program;
      EXPECT_TRUE(r.files.empty());
    }
  }
}

// The printed average length 8.662742 equals (4 × 8 + 8√2) / 5: the mean of the square's four
// sides and its diagonal, with the shared diagonal counted once. The ESC [2K and \r codes erase
// the line around the progress counters: 0 / 4 over the four points, then 0 / 2 over the two
// faces.
TEST(SurfaceDeviation, IdenticalSurfacesDeviateNowhere) {
  // The fourth name is ignored.
  RunResult r = run_program("surface_deviation", {"in.vtk", "bnd.vtk", "out.vtk", "more.vtk"},
                            {{"in.vtk", kBoundary}, {"bnd.vtk", kBoundary}});
  EXPECT_EQ(r.status, 0);
  // Points on the boundary lie within rounding of it; the point of the
  // largest rounding is named.
  const std::string rounding = "1";
  EXPECT_EQ(r.out,
            "Config:\n\tfileIn  : `in.vtk`\n\tfileOut  : `out.vtk`\n\tfileBoundary  : `bnd.vtk`\n"
            "reading in.vtk\nVTK file\nreconstruction done\nfile in ready\nreading bnd.vtk\nVTK file\n"
            "boundary file ready\naverage length: 8.662742\nADT constructed\n\033[2K\r0 / 4\033[2K\r"
            "points height done\nMaximum deviation 0.000000 in point " + rounding + " \nSee output file \n "
            "\033[2K\r0 / 2\033[2K\rcenter height done\n"
            "Center deviation:\n\t0 faces with relative error > 1.000000e-08\n"
            "Point deviation:\n\t0 points with relative error > 1.000000e-08\nwriting VTK out.vtk\n");
  // Only out.vtk is written. It holds one height per face as cell data and one per point as point
  // data.
  ASSERT_EQ(r.files.size(), 1u);
  const std::string &vtk = r.files["out.vtk"];
  EXPECT_NE(vtk.find("CELL_DATA 2\nSCALARS centerHeight double\n"), std::string::npos) << vtk;
  EXPECT_NE(vtk.find("POINT_DATA 4\nSCALARS pointsHeight double\n"), std::string::npos) << vtk;
}

TEST(SurfaceDeviation, RelativeErrorsOfALiftedSquare) {
  // A unit square of two triangles 0.5 above the boundary.
  const std::string lifted = surface("0 0 0.5\n1 0 0.5\n1 1 0.5\n0 1 0.5\n", {{0, 1, 2}, {0, 2, 3}});
  RunResult r = run_program("surface_deviation", {"in.vtk", "bnd.vtk", "out.vtk"},
                            {{"in.vtk", lifted}, {"bnd.vtk", kBoundary}});
  EXPECT_EQ(r.status, 0);
  // Mean side of a face (2 + sqrt 2) / 3; points 1 and 3 have two unit edges,
  // the first of them keeps the maximum.
  EXPECT_NE(r.out.find("Maximum deviation 0.500000 in point 0 \n"), std::string::npos) << r.out;
  // The centre error 4.393398e-01 is each face's height 0.5 over its mean side, about 1.1381.
  // Points 0 and 2 also touch the diagonal, so their edge mean is the same 1.1381 and their error
  // of 0.4393 stays below the 0.5 of points 1 and 3. All four points count as above 1e-08.
  EXPECT_NE(r.out.find("Center deviation:\n\tMaximum relative center error is 4.393398e-01 in face 0\n"
                       "\t2 faces with relative error > 1.000000e-08\n"
                       "Point deviation:\n\tMaximum point relative error is 5.000000e-01 in point 1\n"
                       "\t4 points with relative error > 1.000000e-08\nwriting VTK out.vtk\n"),
            std::string::npos)
      << r.out;
  // Both face centres sit 0.5 above the plane and are written as cell data in face order.
  EXPECT_NE(r.files["out.vtk"].find("SCALARS centerHeight double\nLOOKUP_TABLE default\n"
                                    " 5.0000000000000000e-01  5.0000000000000000e-01\n"),
            std::string::npos)
      << r.files["out.vtk"];
}

TEST(SurfaceDeviation, ConflictingBoundaryIsNamedAndMeasuredInFull) {
  // The boundary's orientation conflict leaves it without edges and its
  // triangle boxes without a margin: the input lies 0.1 above the flat
  // triangle, outside its box but inside the box of the slanted one.
  const std::string lifted = surface("0.2 0.2 0.2\n0.3 0.2 0.2\n0.2 0.3 0.2\n", {{0, 1, 2}});
  RunResult r = run_program("surface_deviation", {"in.vtk", "bnd.vtk", "out.vtk"},
                            {{"in.vtk", lifted}, {"bnd.vtk", conflictingPair()}});
  EXPECT_EQ(r.status, 0);
  // The centre error 8.786797e-01 is 0.1 over the mean side (0.1 + 0.1 + 0.1√2) / 3 ≈ 0.11381.
  // Point 0, whose two edges both measure 0.1, reaches 0.1 / 0.1 = 1, above points 1 and 2, whose
  // edge mean is about 0.1207. With no boundary edges the printed average length is 0.000000.
  EXPECT_EQ(r.out,
            "Config:\n\tfileIn  : `in.vtk`\n\tfileOut  : `out.vtk`\n\tfileBoundary  : `bnd.vtk`\n"
            "reading in.vtk\nVTK file\nreconstruction done\nfile in ready\nreading bnd.vtk\nVTK file\n" +
                conflictLine() +
                "No boundary edges: deviations nearest to an edge take their sign from one triangle\n"
                "boundary file ready\naverage length: 0.000000\nADT constructed\n\033[2K\r0 / 3\033[2K\r"
                "points height done\nMaximum deviation 0.100000 in point 0 \nSee output file \n "
                "\033[2K\r0 / 1\033[2K\rcenter height done\n"
                "Center deviation:\n\tMaximum relative center error is 8.786797e-01 in face 0\n"
                "\t1 faces with relative error > 1.000000e-08\n"
                "Point deviation:\n\tMaximum point relative error is 1.000000e+00 in point 0\n"
                "\t3 points with relative error > 1.000000e-08\nwriting VTK out.vtk\n");
  // The three point heights are 0.1 up to the last digit and are matched digit for digit, so any
  // change in how a height is computed may show here.
  EXPECT_NE(r.files["out.vtk"].find("SCALARS pointsHeight double\nLOOKUP_TABLE default\n"
                                    " 1.0000000000000002e-01  1.0000000000000001e-01  1.0000000000000001e-01\n"),
            std::string::npos)
      << r.files["out.vtk"];

  // Against itself: the mean of the flat triangle's corners lies outside its
  // own box and still finds it.
  RunResult self = run_program("surface_deviation", {"in.vtk", "bnd.vtk", "out.vtk"},
                               {{"in.vtk", conflictingPair()}, {"bnd.vtk", conflictingPair()}});
  EXPECT_EQ(self.status, 0);
  // Measured against itself, the pair has four points and two faces, as the field counts below
  // show, and every height of both kinds must be zero within 1e-15.
  EXPECT_TRUE(outputEndsWith(self.out, "Center deviation:\n\t0 faces with relative error > 1.000000e-08\n"
                                       "Point deviation:\n\t0 points with relative error > 1.000000e-08\n"
                                       "writing VTK out.vtk\n"))
      << self.out;
  for (const auto &[name, count] : {std::pair<std::string, int>{"pointsHeight", 4}, {"centerHeight", 2}})
    for (double h : field(self.files["out.vtk"], name, count)) EXPECT_LT(std::fabs(h), 1e-15) << name;
}

// The input must be a polyhedral complex, while the boundary must be a triangle mesh. The
// tetrahedron (VTK type 10) is refused as input. A quad passes as input but not as boundary, since
// bnd.vtk is read only after in.vtk is accepted. A missing file gets both lines whichever file it
// is, and no case writes a file.
TEST(SurfaceDeviation, RefusedInputs) {
  const std::string quad = surface("0 0 0\n1 0 0\n1 1 0\n0 1 0\n", {{0, 1, 2, 3}});
  const std::string tet =
      "# vtk DataFile Version 3.0\nt\nASCII\nDATASET UNSTRUCTURED_GRID\nPOINTS 4 double\n0 0 0\n1 0 0\n0 1 0\n"
      "0 0 1\nCELLS 1 5\n4 0 1 2 3\nCELL_TYPES 1\n10\n";
  struct Case {
    std::map<std::string, std::string> inputs;
    std::string tail;  // the end of what is printed
  };
  const Case cases[] = {
      {{{"in.vtk", tet}, {"bnd.vtk", kBoundary}}, "reading in.vtk\nVTK file\nError mesh isn't polyhedral complex\n"},
      {{{"in.vtk", quad}, {"bnd.vtk", quad}}, "reading bnd.vtk\nVTK file\nError boundary mesh isn't triangle mesh\n"},
      {{{"in.vtk", quad}}, "Can't find file;\nerror opening file bnd.vtk\n"},
      {{{"bnd.vtk", kBoundary}}, "Can't find file;\nerror opening file in.vtk\n"},
  };
  for (const Case &c : cases) {
    RunResult r = run_program("surface_deviation", {"in.vtk", "bnd.vtk", "out.vtk"}, c.inputs);
    EXPECT_EQ(r.status, 1);
    ASSERT_GE(r.out.size(), c.tail.size());
    EXPECT_EQ(r.out.substr(r.out.size() - c.tail.size()), c.tail) << r.out;
    EXPECT_TRUE(r.files.empty());
  }
}

TEST(SurfaceHeightQuality, HeightsAnglesAndMisses) {
  // Above the boundary with the same orientation; below it upside down; beside
  // it, where the normal line misses; a degenerate triangle without a normal.
  const std::string input = surface(
      "0 0 1\n1 0 1\n0 1 1\n0 0 2\n0 1 2\n1 0 2\n10 10 0\n11 10 0\n10 11 0\n0 0 3\n1 0 3\n2 0 3\n",
      {{0, 1, 2}, {3, 4, 5}, {6, 7, 8}, {9, 10, 11}});
  // Expected heights: 1 for the triangle at z = 1; -2 for the one at z = 2, whose node order turns
  // its normal to -z; 1e6 for the triangle near (10 10), beyond the square's edge at 4, and for
  // the degenerate one, whose area is 0. Quality is height over the longest edge: 1/√2 ≈ 0.7071,
  // -2/√2 ≈ -1.4142, 1e6/√2 and 1e6/2. The fourth name is ignored.
  RunResult r = run_program("surface_height_quality", {"in.vtk", "bnd.vtk", "out.vtk", "more.vtk"},
                            {{"in.vtk", input}, {"bnd.vtk", kBoundary}});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out,
            "file in = in.vtk\nfile out = out.vtk\nfile boundary = bnd.vtk\nreading in.vtk\nVTK file\n"
            "reading bnd.vtk\nVTK file\nwriting VTK out.vtk\n");
  const std::string &vtk = r.files["out.vtk"];
  // Lines wrap after ten values, so the fourth vector in each VECTORS block starts on the first
  // line and ends on the second. The degenerate triangle's normal is all zeros. The gradient is (0
  // 0 1) for both triangles over the square whichever way they face, and zero for the two without
  // a height. The angle is π only for the reversed triangle.
  const std::string expected[] = {
      "SCALARS height double\nLOOKUP_TABLE default\n"
      " 1.0000000000000000e+00 -2.0000000000000000e+00  1.0000000000000000e+06  1.0000000000000000e+06\n",
      "SCALARS area double\nLOOKUP_TABLE default\n"
      " 5.0000000000000000e-01  5.0000000000000000e-01  5.0000000000000000e-01  0.0000000000000000e+00\n",
      "SCALARS minEdgeLength double\nLOOKUP_TABLE default\n"
      " 1.0000000000000000e+00  1.0000000000000000e+00  1.0000000000000000e+00  1.0000000000000000e+00\n",
      "SCALARS maxEdgeLength double\nLOOKUP_TABLE default\n"
      " 1.4142135623730951e+00  1.4142135623730951e+00  1.4142135623730951e+00  2.0000000000000000e+00\n",
      "SCALARS quality double\nLOOKUP_TABLE default\n"
      " 7.0710678118654746e-01 -1.4142135623730949e+00  7.0710678118654748e+05  5.0000000000000000e+05\n",
      "VECTORS normal double\n"
      " 0.0000000000000000e+00  0.0000000000000000e+00  1.0000000000000000e+00  0.0000000000000000e+00"
      "  0.0000000000000000e+00 -1.0000000000000000e+00  0.0000000000000000e+00  0.0000000000000000e+00"
      "  1.0000000000000000e+00  0.0000000000000000e+00\n 0.0000000000000000e+00  0.0000000000000000e+00\n",
      "VECTORS gradient double\n"
      " 0.0000000000000000e+00  0.0000000000000000e+00  1.0000000000000000e+00  0.0000000000000000e+00"
      "  0.0000000000000000e+00  1.0000000000000000e+00  0.0000000000000000e+00  0.0000000000000000e+00"
      "  0.0000000000000000e+00  0.0000000000000000e+00\n 0.0000000000000000e+00  0.0000000000000000e+00\n",
      "SCALARS angle double\nLOOKUP_TABLE default\n"
      " 0.0000000000000000e+00  3.1415926535897931e+00  0.0000000000000000e+00  0.0000000000000000e+00\n",
  };
  // Each block must appear verbatim; a mismatch prints the expected block and the whole file.
  for (const std::string &e : expected) EXPECT_NE(vtk.find(e), std::string::npos) << e << "\n---\n" << vtk;
  // The fields follow one another in this order.
  size_t at = 0;
  // Each name is searched from where the previous one was found, so a field out of this order
  // fails. avrEdgeLength is checked only for its place, not its values. The leading space and the
  // trailing " double" keep one name from matching inside another.
  for (const char *name : {"height", "area", "minEdgeLength", "maxEdgeLength", "avrEdgeLength", "quality",
                           "normal", "gradient", "angle"}) {
    const size_t next = vtk.find(std::string(" ") + name + " double\n", at);
    ASSERT_NE(next, std::string::npos) << name;
    at = next;
  }
}

// Each file gets the conflict line and the missing-edges line right after it is read. With two
// faces in the pair, both heights and both angles must be zero within 1e-15.
TEST(SurfaceHeightQuality, OrientationConflictsAreNamed) {
  // Both surfaces conflict; every result is a triangle's own and is written.
  RunResult r = run_program("surface_height_quality", {"in.vtk", "bnd.vtk", "out.vtk"},
                            {{"in.vtk", conflictingPair()}, {"bnd.vtk", conflictingPair()}});
  EXPECT_EQ(r.status, 0);
  const std::string missing = "No edges: nothing is missing, heights, qualities and angles use each triangle's own normal\n";
  EXPECT_EQ(r.out, "file in = in.vtk\nfile out = out.vtk\nfile boundary = bnd.vtk\nreading in.vtk\nVTK file\n" +
                       conflictLine() + missing + "reading bnd.vtk\nVTK file\n" + conflictLine() + missing +
                       "writing VTK out.vtk\n");
  // Each centre lies on its own triangle: height 0, angle 0.
  for (const char *name : {"height", "angle"})
    for (double v : field(r.files["out.vtk"], name, 2)) EXPECT_LT(std::fabs(v), 1e-15) << name;
}

// surface_height_quality requires triangles in both files, so here the quad is refused as input,
// where surface_deviation accepted it. In the missing-boundary case in.vtk is still read first.
TEST(SurfaceHeightQuality, RefusedInputs) {
  const std::string quad = surface("0 0 0\n1 0 0\n1 1 0\n0 1 0\n", {{0, 1, 2, 3}});
  RunResult input = run_program("surface_height_quality", {"in.vtk", "bnd.vtk", "out.vtk"},
                                {{"in.vtk", quad}, {"bnd.vtk", kBoundary}});
  EXPECT_EQ(input.status, 1);
  EXPECT_EQ(input.out, "file in = in.vtk\nfile out = out.vtk\nfile boundary = bnd.vtk\nreading in.vtk\nVTK file\n"
                       "Error mesh isn't triangle mesh\n");
  RunResult boundary = run_program("surface_height_quality", {"in.vtk", "bnd.vtk", "out.vtk"},
                                   {{"in.vtk", kBoundary}, {"bnd.vtk", quad}});
  EXPECT_EQ(boundary.status, 1);
  EXPECT_NE(boundary.out.find("reading bnd.vtk\nVTK file\nError boundary mesh isn't triangle mesh\n"), std::string::npos);
  RunResult missing = run_program("surface_height_quality", {"in.vtk", "bnd.vtk", "out.vtk"}, {{"in.vtk", kBoundary}});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.out.find("Can't find file;\nerror opening file bnd.vtk\n"), std::string::npos);
  for (const RunResult *r : {&input, &boundary, &missing}) EXPECT_TRUE(r->files.empty());
}

// Writing into a directory that does not exist must end with status 1 after the writing line, for
// both programs. Identical surfaces are used so that every step before the write succeeds.
TEST(DeviationPrograms, FailedWriteIsAFailure) {
  for (const char *program : {"surface_deviation", "surface_height_quality"}) {
    RunResult unwritten = run_program(program, {"in.vtk", "bnd.vtk", "no/dir/out.vtk"},
                                      {{"in.vtk", kBoundary}, {"bnd.vtk", kBoundary}});
    EXPECT_EQ(unwritten.status, 1) << program;
    EXPECT_NE(unwritten.out.find("writing VTK no/dir/out.vtk\nerror writing file no/dir/out.vtk\n"),
              std::string::npos)
        << unwritten.out;
  }
}
