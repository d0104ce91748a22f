#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/run_program.h"
#include "tools/tool_fixtures.h"

namespace {

// One OBJ face of 300,000 references, "1 2 3" over and over: its neighbour
// lists would hold 300,000 x 99,999 entries.
std::string longFaceObj() {
  std::string text = "v 0 0 0\nv 1 0 0\nv 0 1 0\nf";
  for (int k = 0; k < 100000; ++k) text += " 1 2 3";
  return text + "\n";
}

}  // namespace

TEST(PolygonSurfacePrograms, FaceTooLongToBuildIsRefused) {
  struct Case {
    const char *program;
    std::vector<std::string> args;
  };
  const Case cases[] = {
      {"facetaudit", {"in.obj", "out.vtk"}},
      {"facetslicer", {"in.obj", "out.vtk", "-p", "0", "0", "0", "-n", "0", "0", "1"}},
      {"fansplitter", {"in.obj", "out.obj"}},
      {"orientaudit", {"in.obj", "out.vtk"}},
      {"self_intersection_finder", {"in.obj", "out.vtk"}},
      {"surface_deviation", {"in.obj", "in.obj", "out.vtk"}},
  };
  const std::string obj = longFaceObj();
  for (const Case &c : cases) {
    RunResult r = run_program(c.program, c.args, {{"in.obj", obj}});
    EXPECT_EQ(r.status, 1) << c.program << "\n" << r.out << r.err;
    EXPECT_NE(r.out.find("OBJ file\nerror building surface: 29999700000 face neighbours, more than 2147483647\n"),
              std::string::npos)
        << c.program << "\n" << r.out;
    EXPECT_EQ(r.out.find("reconstruction done"), std::string::npos) << c.program;
    EXPECT_EQ(r.out.find("Finish"), std::string::npos) << c.program;
    EXPECT_TRUE(r.err.empty()) << c.program << "\n" << r.err;
    EXPECT_TRUE(r.files.empty()) << c.program;
  }
}
