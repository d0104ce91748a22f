/*
 * Runs the thresholdcut program on the threshold_grid.vtk fixture or on small inline grids, then
 * compares its whole output or chosen pieces of it, along with the written VTK text. The expected
 * output is put together from the help text, the start and configuration lines, and the fixture's
 * listing of arrays with their ranges. Given an output name, a data name, an expression and a
 * threshold, the program keeps the cells that meet the condition and reports percentages of cells
 * and points. The tests cover argument errors, listing only, point and cell masks, unmatched
 * names, grids without arrays, and read and write failures.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "support/run_program.h"
#include "tools/tool_fixtures.h"
#include "vorlix_version.h"

namespace {

// The pieces one after the other (no chains of operator+ on literals).
std::string joined(std::initializer_list<std::string_view> parts) {
  std::string text;
  for (std::string_view part : parts) text.append(part);
  return text;
}

std::string thresholdHelp() {
  // The help text, printed in full before any argument error tail.
  return joined({"Extract data from mask\n", VORLIX_BANNER, "\n",
                 "Call thresholdcut file_in [file_out dataName expression threshold]\n\n"
                 "Input and output files support formats only VTK\n"
                 "If output file setted, then it will be writen with extracted data\n"
                 "dataName is the name of the mask from the input\n"
                 "expression is '-le' for <= or '-ge' for >=\n"
                 "threshold is dataName value to filter points or faces\n"
                 "Parameters\n\t-h\tprint this help\n"});
}

// Start line and configuration block; the threshold line has no line end.
std::string startLines(const std::string &out, const std::string &name, const std::string &expression,
                       const std::string &threshold) {
  // Unlike tetramesh_optimizer, this block has two spaces before the colon of fileOut;
  // startLines("", "", "null", "0") is a listing-only run, where the expression prints as null and
  // the threshold as 0, and whatever follows the threshold (the listing's leading "\n" or
  // "Finish") supplies the line end.
  return "Start thresholdcut\nConfig:\n\tfileIn  : `g.vtk`\n" +
         (out.empty() ? std::string("\tfileOut  : null\n") : "\tfileOut  : `" + out + "`\n") +
         (name.empty() ? std::string("\tdataName : null\n") : "\tdataName : `" + name + "`\n") +
         "\texpression : " + expression + "\n\tthreshold : " + threshold;
}

// The array listing of tests/data/tools/threshold_grid.vtk (its VECTORS block
// is not read).
const char *const kGridListing =
    "\n2 points functions found\nPoints functions names:\n"
    "\tp:\n\t\t(min, max): (0, 10)\n"
    "\tsame:\n\t\t(min, max): (1, 1)\n"
    "\n4 cells functions found\nCells functions names:\n"
    "\tc:\n\t\t(min, max): (-3, 7)\n"
    "\tsame:\n\t\t(min, max): (0, 9)\n"
    "\tpair:\n\t\t(min, max): (-2, 3)\n"
    "\textra\n";

RunResult runOnGrid(const std::vector<std::string> &args) {
  // Each run gets a fresh copy of threshold_grid.vtk named g.vtk in its work directory.
  return run_program("thresholdcut", args, fixtures({{"g.vtk", "threshold_grid.vtk"}}));
}

bool contains(const std::string &text, std::string_view part) { return text.find(part) != std::string::npos; }

// A grid of two triangles sharing the edge 1-2; `data` follows the cells.
std::string twoTriangles(const std::string &data) {
  // CELLS 2 8 counts each triangle's three nodes plus its size entry: 2 × (3 + 1) = 8.
  return "# vtk DataFile Version 3.0\nfixture\nASCII\nDATASET UNSTRUCTURED_GRID\nPOINTS 4 double\n"
         "0 0 0\n1 0 0\n0 1 0\n1 1 0\nCELLS 2 8\n3 0 1 2\n3 1 3 2\nCELL_TYPES 2\n5 5\n" +
         data;
}

}  // namespace

TEST(Thresholdcut, ArgumentErrors) {
  struct Case {
    std::vector<std::string> args;
    std::string tail;
  };
  // "-h" wins wherever it stands, and even a help-only run exits with 1; six positional arguments
  // are too many; an output name without the data name, expression and threshold gives
  // "Inappropriate args".
  const Case cases[] = {
      {{}, "Set file in\n"},
      {{"-h"}, ""},
      {{"g.vtk", "-h"}, ""},
      {{"g.txt", "-h"}, ""},  // "-h" is met before the name is tested
      {{"g.vtk", "o.vtk", "p", "-le", "1", "-h"}, ""},
      {{"g.vtk", "o.vtk", "p", "-le", "1", "x"}, "Too many arguments\n"},
      {{"g.txt"}, "File in must be .vtk\n"},
      {{"g.vtk", "o.vtk"}, "Inappropriate args\n"},
      {{"g.vtk", "o.vtk", "p"}, "Inappropriate args\n"},
  };
  for (const Case &c : cases) {
    RunResult r = runOnGrid(c.args);
    EXPECT_EQ(r.status, 1) << c.tail;
    EXPECT_EQ(r.out, joined({thresholdHelp(), c.tail}));
    EXPECT_TRUE(r.files.empty());
  }
}

TEST(Thresholdcut, ListingPrintsArraysWithRangesAndWritesNothing) {
  // With only an input name, the arrays are listed, nothing is written and the status is 0.
  RunResult r = runOnGrid({"g.vtk"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, startLines("", "", "null", "0") + kGridListing + "Finish\n");
  EXPECT_TRUE(r.files.empty());
}

TEST(Thresholdcut, PointArraySelectsCellsTouchingSelectedPoints) {
  // Points 8, 9 and 10 pass: the tetrahedron (1 8 9 10) and the triangle stay,
  // the hexahedron, none of whose points passes, goes.
  RunResult r = runOnGrid({"g.vtk", "o.vtk", "p", "-ge", "8"});
  EXPECT_EQ(r.status, 0);
  // 2 of 3 cells gives 66.666667%, and 4 of 11 points gives 36.363636%, which matches the four
  // distinct points 1, 8, 9 and 10 of the kept cells; the "VTK file" line appears in point-mask
  // runs.
  EXPECT_EQ(r.out, startLines("o.vtk", "p", "`>=`", "8") + kGridListing +
                       "VTK file\n\n66.666667% of cells and 36.363636% of points satisfy the condition\nFinish\n");
  const std::string &o = r.files["o.vtk"];
  // Points are never removed; only cells are filtered, so all 11 points stay.
  EXPECT_TRUE(contains(o, "POINTS 11 double\n"));
  // CELLS 2 9 is (4 + 1) + (3 + 1) for the kept tetrahedron and triangle.
  EXPECT_TRUE(contains(o, "CELLS 2 9\n4 1 8 9 10\n3 8 9 10\nCELL_TYPES 2\n10 5\nPOINT_DATA 11\nSCALARS p double\n"));
  // Cell arrays keep their value type, components and lookup table.
  EXPECT_TRUE(contains(o,
                       "CELL_DATA 2\nSCALARS c int\nLOOKUP_TABLE default\n5 7\n"
                       "SCALARS same int\nLOOKUP_TABLE default\n0 9\n"
                       "SCALARS pair double 2\nLOOKUP_TABLE default\n"
                       " 1.5000000000000000e+00  1.0000000000000000e+01  3.0000000000000000e+00"
                       "  3.0000000000000000e+01\n"
                       "FIELD extra 2\nids 1 2 int\n11 13\n"));
}

TEST(Thresholdcut, CellArraysSelectCellsAndKeepTheirTypes) {
  struct Case {
    std::vector<std::string> args;
    std::string report;
    std::string cells;
  };
  // In the first case the values of c are 5, -3 and 7, so -le 5 keeps the tetrahedron and the
  // hexahedron; their points cover all 11, giving 100%, and CELLS 2 14 is (4 + 1) + (8 + 1).
  const Case cases[] = {
      // An integer cell array; the hexahedron stays a hexahedron.
      {{"c", "-le", "5"},
       "\n66.666667% of cells and 100.000000% of points satisfy the condition\n",
       "CELLS 2 14\n4 1 8 9 10\n8 0 1 2 3 4 5 6 7\nCELL_TYPES 2\n10 12\n"},
      // "same" names a point and a cell array: the cell array decides.
      {{"same", "-ge", "1"},
       "\n66.666667% of cells and 100.000000% of points satisfy the condition\n",
       "CELLS 2 13\n8 0 1 2 3 4 5 6 7\n3 8 9 10\nCELL_TYPES 2\n12 5\n"},
      // A two-component array tests its first components (1.5, -2, 3).
      {{"pair", "-ge", "1.5"},
       "\n66.666667% of cells and 36.363636% of points satisfy the condition\n",
       "CELLS 2 9\n4 1 8 9 10\n3 8 9 10\nCELL_TYPES 2\n10 5\n"},
      // Nothing passes: all points stay, no cell.
      {{"c", "-ge", "100"},
       "\n0.000000% of cells and 0.000000% of points satisfy the condition\n",
       "CELLS 0 0\nCELL_TYPES 0\n"},
      // An expression other than -le and -ge holds nowhere.
      {{"c", "-eq", "5"},
       "\n0.000000% of cells and 0.000000% of points satisfy the condition\n",
       "CELLS 0 0\nCELL_TYPES 0\n"},
  };
  for (const Case &c : cases) {
    std::vector<std::string> args = {"g.vtk", "o.vtk"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    RunResult r = runOnGrid(args);
    EXPECT_EQ(r.status, 0) << c.args[0];
    // With a cell array the report follows the listing directly, and no "VTK file" line is
    // printed.
    EXPECT_TRUE(contains(r.out, std::string(kGridListing) + c.report + "Finish\n")) << r.out;
    EXPECT_FALSE(contains(r.out, "VTK file")) << c.args[0];
    const std::string &o = r.files["o.vtk"];
    EXPECT_TRUE(contains(o, "POINTS 11 double\n")) << c.args[0];
    EXPECT_TRUE(contains(o, c.cells)) << o;
  }
  // When no cell passes, the cell arrays are still written with their headers and zero values, so
  // each LOOKUP_TABLE line runs straight into the next array.
  RunResult none = runOnGrid({"g.vtk", "o.vtk", "c", "-ge", "100"});
  EXPECT_TRUE(contains(none.files["o.vtk"], "POINT_DATA 11\nSCALARS p double\n"));
  EXPECT_TRUE(contains(none.files["o.vtk"], "CELL_DATA 0\nSCALARS c int\nLOOKUP_TABLE default\nSCALARS same int\n"));
}

TEST(Thresholdcut, UnmatchedOrNonScalarNameWritesTheGridUnchanged) {
  // Neither an unknown name nor a FIELD-only name builds a mask: no percentage line is printed,
  // and all three cells and their data are written back.
  RunResult unknown = runOnGrid({"g.vtk", "o.vtk", "nothing", "-le", "1"});
  RunResult field = runOnGrid({"g.vtk", "o.vtk", "extra", "-le", "1"});
  for (RunResult *r : {&unknown, &field}) {
    EXPECT_EQ(r->status, 0);
    EXPECT_TRUE(contains(r->out, joined({kGridListing, "Finish\n"}))) << r->out;
    EXPECT_TRUE(contains(r->files["o.vtk"],
                         "CELLS 3 18\n4 1 8 9 10\n8 0 1 2 3 4 5 6 7\n3 8 9 10\n"
                         "CELL_TYPES 3\n10 12 5\n"));
    EXPECT_TRUE(contains(r->files["o.vtk"], "CELL_DATA 3\nSCALARS c int\nLOOKUP_TABLE default\n5 -3 7\n"));
  }
  // Both runs must produce byte-identical files.
  EXPECT_EQ(unknown.files["o.vtk"], field.files["o.vtk"]);
}

TEST(Thresholdcut, PointMaskStaysAPointMaskWhenACellArrayOfTheNameIsNoScalar) {
  // Point scalars "x" build the mask; the cell FIELD "x" met later builds none.
  const std::string grid = twoTriangles(
      "POINT_DATA 4\nSCALARS x double\nLOOKUP_TABLE default\n0 0 0 1\n"
      "CELL_DATA 2\nFIELD x 1\nids 1 2 int\n7 8\n");
  // Only point 3 has x ≥ 1; triangle (1 3 2) touches it and is kept, giving 1 of 2 cells (50%) and
  // its 3 of 4 points (75%); the FIELD keeps the kept cell's value 8, with its tuple count cut to
  // 1.
  RunResult r = run_program("thresholdcut", {"g.vtk", "o.vtk", "x", "-ge", "1"}, {{"g.vtk", grid}});
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(contains(r.out,
                       "\tthreshold : 1\n1 points functions found\nPoints functions names:\n"
                       "\tx:\n\t\t(min, max): (0, 1)\n\n1 cells functions found\nCells functions names:\n"
                       "\tx\nVTK file\n\n50.000000% of cells and 75.000000% of points satisfy the condition\n"
                       "Finish\n"))
      << r.out;
  EXPECT_TRUE(contains(r.files["o.vtk"], "CELLS 1 4\n3 1 3 2\nCELL_TYPES 1\n5\n"));
  EXPECT_TRUE(contains(r.files["o.vtk"], "CELL_DATA 1\nFIELD x 1\nids 1 1 int\n8\n"));
}

TEST(Thresholdcut, GridsWithoutDataArrays) {
  // No arrays: "Finish" follows the threshold line on the same line.
  RunResult bare = run_program("thresholdcut", {"g.vtk"}, {{"g.vtk", twoTriangles("")}});
  EXPECT_EQ(bare.status, 0);
  EXPECT_EQ(bare.out, startLines("", "", "null", "0") + "Finish\n");

  // Scalars without components have no range and pass nowhere.
  const std::string empty = twoTriangles("POINT_DATA 4\nSCALARS z double 0\n");
  RunResult r = run_program("thresholdcut", {"g.vtk", "o.vtk", "z", "-le", "1"}, {{"g.vtk", empty}});
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(contains(r.out, "Points functions names:\n\tz:\n\nVTK file\n\n0.000000% of cells")) << r.out;
  EXPECT_TRUE(contains(r.files["o.vtk"], "CELLS 0 0\n"));
}

TEST(Thresholdcut, FailedReadOtherGridOrFailedWrite) {
  const std::string structured =
      "# vtk DataFile Version 3.0\ngrid\nASCII\nDATASET STRUCTURED_GRID\nDIMENSIONS 1 1 1\nPOINTS 1 double\n0 0 0\n";
  const std::string badVertex =
      "# vtk DataFile Version 3.0\nbad\nASCII\nDATASET UNSTRUCTURED_GRID\nPOINTS 1 double\n"
      "0 0 0\nCELLS 1 4\n3 0 1 2\nCELL_TYPES 1\n5\n";
  const struct {
    std::string text, failure;
  } refused[] = {
      {structured, "\nError parsing file 'g.vtk' on line 0: It isn't unstructed grid, it's some other type of grid;\n"},
      {badVertex,
       "\nError parsing file 'g.vtk' on line 10: Vertex 1 of cell 0 is out of range of points;\n"
       "error opening file g.vtk\n"},
  };
  for (const auto &c : refused) {
    RunResult r = run_program("thresholdcut", {"g.vtk", "o.vtk", "p", "-le", "1"}, {{"g.vtk", c.text}});
    EXPECT_EQ(r.status, 1);
    // Exact equality shows that a refused input prints neither a listing nor "Finish" and leaves
    // no file; the structured grid gets no "error opening file" line, while the bad vertex does.
    EXPECT_EQ(r.out, startLines("o.vtk", "p", "`<=`", "1") + c.failure);
    EXPECT_TRUE(r.files.empty());
  }
  RunResult missing = run_program("thresholdcut", {"g.vtk"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_TRUE(contains(missing.out, startLines("", "", "null", "0") + "\nError parsing file 'g.vtk' on line 0: "));
  EXPECT_TRUE(contains(missing.out, "\nerror opening file g.vtk\n")) << missing.out;

  // The directory does not exist, so the report is printed, the write then fails, the status is 1
  // and "Finish" is never reached.
  RunResult unwritable = runOnGrid({"g.vtk", "no/such/dir/o.vtk", "c", "-le", "5"});
  EXPECT_EQ(unwritable.status, 1);
  EXPECT_TRUE(contains(unwritable.out, "satisfy the condition\nerror writing file no/such/dir/o.vtk\n"));
  EXPECT_FALSE(contains(unwritable.out, "Finish"));
}
