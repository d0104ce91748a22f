/*
 * Runs the stratatop program, which reads a multilayered VTK file and writes its last layer as a
 * mesh of its own. The tests check its argument errors, the written points and cells, and a
 * missing input. kTwoLayers places three points at z = 1 over three at z = 0, under one triangle.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/run_program.h"
#include "tools/tool_fixtures.h"

namespace {

// The triangle (0 1 2) over two point layers of three points.
const char *const kTwoLayers =
    "# vtk DataFile Version 3.0\nlayered\nASCII\nDATASET UNSTRUCTURED_GRID\nPOINTS 6 double\n"
    "0 0 0\n1 0 0\n0 1 0\n0 0 1\n1 0 1\n0 1 1\nCELLS 1 4\n3 0 1 2\nCELL_TYPES 1\n5\n";

}  // namespace

// No name reports the missing input and one name reports the missing output; -h after one name
// prints the help with status 0.
TEST(Stratatop, ArgumentErrors) {
  const std::string help =
      "Stratamove\n" + bannerLine() + "Call stratatop [params] %multilayered %fileout\n\t-h\tprint this help\n";
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string out;
  };
  const Case cases[] = {
      {{}, 1, "Not set filein\n"},          {{"a", "-h"}, 0, help},
      {{"-x", "-h"}, 1, "Unknown argument -x\n"}, {{"a", "b", "c", "-h"}, 1, "To many parametrs c\n"},
      {{"a"}, 1, "Not set fileout\n"},
  };
  for (const Case &c : cases) {
    RunResult r = run_program("stratatop", c.args);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.out, c.out);
  }
}

TEST(Stratatop, LastLayer) {
  RunResult r = run_program("stratatop", {"l.vtk", "t.vtk"}, {{"l.vtk", kTwoLayers}});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out,
            "reading l.vtk\nMultilayered:\n\tCount of points 6\n\tCount of layers 2\n\tCount of points in layer 3\n"
            "writing t.vtk\n");
  const std::string &t = r.files["t.vtk"];
  // The first written point is (0 0 1), the last-layer copy of point 0, in 17-digit scientific
  // notation. The triangle keeps node numbers 0 1 2 in the new three-point list.
  EXPECT_NE(t.find("POINTS 3 double\n 0.0000000000000000e+00  0.0000000000000000e+00  1.0000000000000000e+00\n"),
            std::string::npos);
  EXPECT_NE(t.find("CELLS 1 4\n3 0 1 2\n"), std::string::npos);

  // A missing input file ends with status 1 and writes nothing.
  RunResult missing = run_program("stratatop", {"none.vtk", "t.vtk"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.out.find("error opening file none.vtk\n"), std::string::npos);
  EXPECT_TRUE(missing.files.empty());
}
