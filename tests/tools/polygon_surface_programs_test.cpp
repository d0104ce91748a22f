/*
 * Runs polygon-surface programs on OBJ input too large to build and checks how each one fails. The
 * first test gives six programs one face whose neighbour count overflows an int. It expects the
 * same refusal from each: exit 1, the count in the message, no progress text, nothing on stderr
 * and no files. The second runs facetaudit in a child under an address-space limit, and expects
 * its output to end with one memory error line.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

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

// 46,341 triangles on one edge: their neighbour lists fit an int, together
// 2,147,441,940 entries, far more than the memory the run is given.
std::string bookObj() {
  std::string text = "v 0 0 0\nv 1 0 0\n";
  for (int k = 0; k < 46341; ++k) text += "v 0 " + std::to_string(k + 1) + " 1\n";
  // Apex k is vertex k + 3 because OBJ numbers vertices from 1 and vertices 1 and 2 hold the
  // shared edge, so every face contains edge 1-2.
  for (int k = 0; k < 46341; ++k) text += "f 1 2 " + std::to_string(k + 3) + "\n";
  return text;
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
    // 29,999,700,000 is 300,000 × 99,999, well above the int maximum of 2,147,483,647 that the
    // message names.
    EXPECT_NE(r.out.find("OBJ file\nerror building surface: 29999700000 face neighbours, more than 2147483647\n"),
              std::string::npos)
        << c.program << "\n" << r.out;
    EXPECT_EQ(r.out.find("reconstruction done"), std::string::npos) << c.program;
    EXPECT_EQ(r.out.find("Finish"), std::string::npos) << c.program;
    EXPECT_TRUE(r.err.empty()) << c.program << "\n" << r.err;
    EXPECT_TRUE(r.files.empty()) << c.program;
  }
}

TEST(PolygonSurfacePrograms, MemoryRunningOutEndsWithOneLine) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "an address-space limit does not combine with the address sanitizer";
#endif
  const std::string obj = bookObj();
  RunResult r = run_in_child([&obj] {
    write_file("in.obj", obj);
    // 1L << 28 bytes is 256 MiB, used as both the soft and the hard limit; it is set inside the
    // child, so the test process keeps its own limit.
    const rlimit limit{1L << 28, 1L << 28};
    setrlimit(RLIMIT_AS, &limit);
    execl(program_path("facetaudit").c_str(), "facetaudit", "in.obj", "out.vtk", static_cast<char *>(nullptr));
    // Reached only if execl fails; status 127 differs from the expected 1, so a program that
    // cannot be started shows up as a failure.
    _exit(127);
  });
  EXPECT_EQ(r.status, 1) << r.out << r.err;
  EXPECT_TRUE(outputEndsWith(r.out, "reading in.obj\nOBJ file\nerror: not enough memory\n")) << r.out;
  EXPECT_TRUE(r.err.empty()) << r.err;
  EXPECT_EQ(r.files.count("out.vtk"), 0u);
}
