/*
 * Runs fansplitter through run_program on small VTK surfaces and checks what it prints and writes.
 * Each polygon face of n points becomes n - 2 triangles fanned from its first point, and each
 * triangle copies the face's material into the written mask. Argument errors print the help with a
 * reason. A volume cell or a missing input stops the run with status 1. section cuts the written
 * file between two keywords so each block can be compared on its own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/run_program.h"
#include "tools/tool_fixtures.h"

namespace {

// The exact help text: every argument error prints it, followed by a reason when there is one.
const std::string kHelp = "Divide plc into triangles\n" + bannerLine() +
                          "Call fansplitter file_in file_out\n\nInput file support formats:\n" + fiveFormats() +
                          "Output file support formats:\n" + fiveFormats() + "Parameters\n\t-h\tprint this help\n";

std::string vtk(const std::string &points_and_cells) {
  return "# vtk DataFile Version 3.0\nsurface\nASCII\nDATASET UNSTRUCTURED_GRID\n" + points_and_cells;
}

// Points 0 to 3 form a unit square at z = 0, points 4 to 8 a pentagon, and points 9 to 11 a
// triangle at z = 1.
const char *const kTwelvePoints =
    "POINTS 12 double\n0 0 0\n1 0 0\n1 1 0\n0 1 0\n2 0 0\n3 0 0\n3.5 1 0\n2.5 2 0\n1.5 1 0\n"
    "0 0 1\n1 0 1\n0 1 1\n";

// The text of a legacy VTK file from the keyword on, up to the next one given.
std::string section(const std::string &text, const std::string &from, const std::string &to) {
  const size_t a = text.find(from);
  if (a == std::string::npos) return "";
  // The end is searched for from the start of the section. When it is missing, substr runs to the
  // end of the text; when the start is missing, the result is empty.
  const size_t b = text.find(to, a);
  return text.substr(a, b == std::string::npos ? std::string::npos : b - a);
}

std::string startLines(const std::string &in, const std::string &out) {
  // The lines printed before the input is parsed, for both successful and failed reads.
  return "Start fansplitter\nConfig:\n\tfileIn  : `" + in + "`\n\tfileOut : `" + out + "`\nreading " + in + "\n";
}

}  // namespace

TEST(Fansplitter, ArgumentErrors) {
  struct Case {
    std::vector<std::string> args;
    std::string out;
  };
  // Both file names are required, so one name also gives "Set file in". The first unknown word
  // stops parsing even when -h follows it.
  const Case cases[] = {
      {{}, kHelp + "Set file in\n"},
      {{"a.vtk"}, kHelp + "Set file in\n"},
      {{"a.vtk", "b.vtk", "c.vtk"}, kHelp + "To many arguments\n"},
      {{"a.vtk", "-h"}, kHelp},
      {{"-H", "-h"}, kHelp + "Unknown argument -H\n"},
      {{"-hx"}, kHelp + "Unknown argument -hx\n"},
  };
  for (const Case &c : cases) {
    RunResult r = run_program("fansplitter", c.args);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, c.out);
    EXPECT_TRUE(r.files.empty());
  }
}

TEST(Fansplitter, FacesBecomeFansFromTheirFirstVertex) {
  // A quad, a pentagon and a triangle with materials 7, 8 and 9.
  const std::string in = vtk(std::string(kTwelvePoints) +
                             "CELLS 3 15\n4 0 1 2 3\n5 4 5 6 7 8\n3 9 10 11\nCELL_TYPES 3\n9\n7\n5\n"
                             "CELL_DATA 3\nSCALARS material int 1\nLOOKUP_TABLE default\n7\n8\n9\n");
  RunResult r = run_program("fansplitter", {"s.vtk", "t.vtk"}, {{"s.vtk", in}});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, startLines("s.vtk", "t.vtk") + "VTK file\nreconstruction done\nFinish\n");
  const std::string &t = r.files["t.vtk"];
  EXPECT_NE(t.find("POINTS 12 double\n"), std::string::npos);
  // The quad 0 1 2 3 gives (0,1,2) and (0,2,3), the pentagon gives (4,5,6), (4,6,7) and (4,7,8),
  // and the triangle stays as it is: six cells of four integers, 24 in all.
  EXPECT_EQ(section(t, "CELLS", "CELL_DATA"),
            "CELLS 6 24\n3 0 1 2\n3 0 2 3\n3 4 5 6\n3 4 6 7\n3 4 7 8\n3 9 10 11\n"
            "CELL_TYPES 6\n5 5 5 5 5 5\n");
  // Each triangle repeats its face's material, giving 7 7 8 8 8 9. The written mask is called
  // mask_1 whatever the input name was.
  EXPECT_EQ(section(t, "CELL_DATA", "\n\n"), "CELL_DATA 6\nSCALARS mask_1 int\nLOOKUP_TABLE default\n7 7 8 8 8 9\n");
}

TEST(Fansplitter, TrianglesStayAsTheyAre) {
  const std::string cells = "CELLS 2 8\n3 0 1 2\n3 0 2 3\nCELL_TYPES 2\n5 5\n";
  RunResult r = run_program("fansplitter", {"s.vtk", "t.vtk"}, {{"s.vtk", vtk(std::string(kTwelvePoints) + cells)}});
  EXPECT_EQ(r.status, 0);
  // With no cell data in the input, the written cell block is followed directly by a blank line.
  EXPECT_EQ(section(r.files["t.vtk"], "CELLS", "\n\n"), cells);
}

TEST(Fansplitter, Failures) {
  // A tetrahedron is a volume cell, so the mesh cannot be turned into a polyhedral complex and
  // nothing is written.
  const std::string tetra = vtk(std::string(kTwelvePoints) + "CELLS 1 5\n4 0 1 3 9\nCELL_TYPES 1\n10\n");
  RunResult volume = run_program("fansplitter", {"s.vtk", "t.vtk"}, {{"s.vtk", tetra}});
  EXPECT_EQ(volume.status, 1);
  EXPECT_EQ(volume.out, startLines("s.vtk", "t.vtk") + "VTK file\nError converting mesh to polyhedral complex\n");
  EXPECT_EQ(volume.files.count("t.vtk"), 0u);

  RunResult missing = run_program("fansplitter", {"none.vtk", "t.vtk"});
  EXPECT_EQ(missing.status, 1);
  // The startup lines are printed before the file is opened, so they lead the output even when the
  // input is missing.
  EXPECT_EQ(missing.out.substr(0, startLines("none.vtk", "t.vtk").size()), startLines("none.vtk", "t.vtk"));
  EXPECT_NE(missing.out.find("error opening file none.vtk\n"), std::string::npos);
  EXPECT_TRUE(missing.files.empty());
}
