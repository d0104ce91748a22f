// grid_info and neighbour_vectors.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "support/run_program.h"
#include "vorlix_version.h"

namespace {

// Every report program prints this start line and banner before anything else.
const std::string kStart = "Start\n" + std::string(VORLIX_BANNER) + "\n";

// A 2×2×nz Tecplot point zone: X steps by 1 along I, Y by 2 along J and Z by 1 along K. This gives
// the direction lengths 1, 2 and 1 checked below.
std::string grid(int nz) {
  std::string s = "TITLE = \"g\"\nVARIABLES = \"X\", \"Y\", \"Z\"\nZONE I=2, J=2, K=" + std::to_string(nz) + ", F=POINT\n";
  for (int k = 0; k < nz; ++k) s += "0 0 " + std::to_string(k) + "\n1 0 " + std::to_string(k) + "\n0 2 " +
                                    std::to_string(k) + "\n1 2 " + std::to_string(k) + "\n";
  return s;
}

}  // namespace

TEST(GridInfo, CountsAndDirectionLengths) {
  RunResult r = run_program("grid_info", {"in.dat"}, {{"in.dat", grid(2)}});
  EXPECT_EQ(r.status, 0);
  // 23 is the length of "reading dat/tec in.dat\n": 8 + 8 + 6 + 1.
  EXPECT_EQ(r.out.substr(0, kStart.size() + 23), kStart + "reading dat/tec in.dat\n");
  const std::string tail =
      "Info:\nNI 2\t NJ 2\t NK 2\nCountOfPoints 8\nCountOfCells  1\n"
      "Direction I: minlen=1.000000e+00\tmaxlen=1.000000e+00\n"
      "Direction J: minlen=2.000000e+00\tmaxlen=2.000000e+00\n"
      "Direction K: minlen=1.000000e+00\tmaxlen=1.000000e+00\nFinish\n";
  // std::min keeps substr in range when the output is shorter than the expected tail, so the test
  // fails with a comparison instead of an exception.
  EXPECT_EQ(r.out.substr(r.out.size() - std::min(r.out.size(), tail.size())), tail);

  // A flat grid has no pair along K: zeros are printed for it.
  RunResult flat = run_program("grid_info", {"in.dat"}, {{"in.dat", grid(1)}});
  EXPECT_EQ(flat.status, 0);
  EXPECT_NE(flat.out.find("CountOfPoints 4\nCountOfCells  0\nDirection I: minlen=1.000000e+00\tmaxlen=1.000000e+00\n"
                          "Direction J: minlen=2.000000e+00\tmaxlen=2.000000e+00\n"
                          "Direction K: minlen=0.000000e+00\tmaxlen=0.000000e+00\nFinish\n"),
            std::string::npos)
      << flat.out;
}

TEST(GridInfo, ArgumentsAndMissingFile) {
  RunResult none = run_program("grid_info", {});
  EXPECT_EQ(none.status, 1);
  EXPECT_EQ(none.out, kStart + "Format \"grid_info file_in\"\n");
  RunResult missing = run_program("grid_info", {"none.dat"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.out.find("error opening file none.dat\n"), std::string::npos) << missing.out;
  EXPECT_EQ(missing.out.find("Info:"), std::string::npos);
}

TEST(NeighbourVectors, VectorsToCellNeighbours) {
  const std::map<std::string, std::string> tets = {{"in.vtk", read_file(test_data("tools/two_tets.vtk"))}};
  struct Case {
    std::string point, vectors;
  };
  // Points 9 and -1 print no vectors but still exit 0. "x" prints the same vectors as point 0.
  const Case cases[] = {
      {"3", "0.000000 0.000000 -1.000000\n1.000000 0.000000 -1.000000\n0.000000 1.000000 -1.000000\n"},
      // Point 0 lies in both cells; the shared points are printed once.
      {"0", "1.000000 0.000000 0.000000\n0.000000 1.000000 0.000000\n0.000000 0.000000 1.000000\n"
            "0.250000 0.250000 -1.000000\n"},
      {"9", ""},
      {"-1", ""},
      {"x", "1.000000 0.000000 0.000000\n0.000000 1.000000 0.000000\n0.000000 0.000000 1.000000\n"
            "0.250000 0.250000 -1.000000\n"},
  };
  for (const Case &c : cases) {
    // The third argument only fills the expected argument count; the test checks stdout and no
    // file.
    RunResult r = run_program("neighbour_vectors", {"in.vtk", c.point, "unused"}, tets);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, kStart + "reading in.vtk\nVTK file\n" + c.vectors + "Finish\n") << c.point;
  }
}

TEST(NeighbourVectors, ArgumentsAndMissingFile) {
  RunResult few = run_program("neighbour_vectors", {"in.vtk"});
  EXPECT_EQ(few.status, 1);
  EXPECT_EQ(few.out, kStart + "Format \"neighbour_vectors file_in Point file_out\"\n");
  // Two arguments already get past the argument check, since this run reaches the file open rather
  // than the format message.
  RunResult missing = run_program("neighbour_vectors", {"none.vtk", "0"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.out.find("error opening file none.vtk\n"), std::string::npos);
  EXPECT_EQ(missing.out.find("Finish"), std::string::npos);
}
