/*
 * Runs the tetramesh_optimizer program through run_program with in-memory input files, then checks
 * its exit status, its printed text and the files it leaves behind. The expected text is built
 * from two helpers: the help text carrying the shared banner, and the configuration block that
 * opens every run that gets past argument parsing. Geometry is checked by reading the POINTS block
 * back from the written VTK file. The tests cover argument errors, moving only the free interior
 * point of an octahedron, very large iteration counts, zero iterations, a missing output name,
 * refused inputs and a failed write.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_program.h"
#include "vorlix_version.h"

namespace {

// Every ArgumentErrors case expects exactly this text followed by its own one-line tail, so any
// change to the program's help must be mirrored here character for character.
std::string optimizerHelp() {
  return std::string("Optimizer for tetramesh\n") + VORLIX_BANNER +
         "\nCall tetramesh_optimizer [params] file_in [file_out]\n\n"
         "Input file support formats (only tetramesh):\n"
         "\t*.mesh - MESH format\n\t*.vtk - VTK format\n\t*.neu - NEU format (GAMBIT)\n"
         "\t*.vol - Vol format (NETGEN)\n\t*.neung - Neutral format (NETGEN)\n"
         "Output file support same formats\nParameters\n\t-h\tprint this help\n"
         "\t-i N\tnumber of optimization iterations (default - 100)\n\t-d N\tmsglev (default - 0)\n";
}

// An octahedron cut into eight tetrahedra around one interior point that sits
// off the centre; the six corners lie on the boundary.
const char *const kOctahedron =
    "# vtk DataFile Version 3.0\noctahedron\nASCII\nDATASET UNSTRUCTURED_GRID\nPOINTS 7 double\n"
    "0.3 0.2 0.1\n1 0 0\n-1 0 0\n0 1 0\n0 -1 0\n0 0 1\n0 0 -1\n"
    "CELLS 8 40\n4 0 1 3 5\n4 0 1 6 3\n4 0 1 5 4\n4 0 1 4 6\n4 0 2 5 3\n4 0 2 3 6\n4 0 2 4 5\n4 0 2 6 4\n"
    "CELL_TYPES 8\n10\n10\n10\n10\n10\n10\n10\n10\n";

// The points of a legacy VTK file written by the suite.
std::vector<double> vtkPoints(const std::string &text) {
  // Parsing starts at the first "POINTS" keyword; if the text has none, find returns npos and
  // substr throws std::out_of_range.
  std::istringstream in(text.substr(text.find("POINTS")));
  std::string word, type;
  int n = 0;
  in >> word >> n >> type;
  // The count is points times three coordinates; for kOctahedron, "POINTS 7 double" gives 21
  // values, with x y z of point 0 first.
  std::vector<double> p(static_cast<size_t>(n) * 3);
  // The type word read above is skipped, not checked, and values are taken in file order.
  for (double &v : p) in >> v;
  return p;
}

// An empty `out` stands for "no output name" and prints as null; for example configBlock("in.vtk",
// "", 100, 0) is the block of a run given only the input name, with the defaults 100 and 0.
std::string configBlock(const std::string &in, const std::string &out, int iterations, int msglev) {
  return "Start cellgrade\nConfig:\n\tfileIn  : `" + in + "`\n" +
         (out.empty() ? std::string("\tfileOut : null\n") : "\tfileOut : `" + out + "`\n") +
         "\titerations : " + std::to_string(iterations) + "\n\tmsglev : " + std::to_string(msglev) + "\n";
}

}  // namespace

TEST(TetrameshOptimizer, ArgumentErrors) {
  struct Case {
    std::vector<std::string> args;
    std::string tail;
  };
  // Every case must exit with 1 and print the full help; "-h" alone prints nothing more, while "-x
  // -h" names -x, so an unknown argument is reported even when "-h" follows it; the "-d" case
  // expects the message to name -D.
  const Case cases[] = {
      {{}, "Set file in\n"},
      {{"-h"}, ""},
      {{"in.vtk", "-h"}, ""},
      {{"-x", "-h"}, "Unknown argument -x\n"},
      {{"-"}, "Unknown argument -\n"},
      {{"-H"}, "Unknown argument -H\n"},
      {{"-help"}, "Unknown argument -help\n"},
      {{"a", "b", "c"}, "To many arguments\n"},
      {{"in.vtk", "-i"}, "Didn't set number after -i\n"},
      {{"in.vtk", "-d"}, "Didn't set number after -D\n"},
      {{"-i", "5"}, "Set file in\n"},
  };
  for (const Case &c : cases) {
    // No input files are supplied, so the check below also proves that nothing is created on an
    // argument error.
    RunResult r = run_program("tetramesh_optimizer", c.args);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, optimizerHelp() + c.tail);
    EXPECT_TRUE(r.files.empty());
  }
}

TEST(TetrameshOptimizer, MovesTheInteriorPointOnly) {
  // Point 0 at (0.3, 0.2, 0.1) is the only point off the boundary; 20 iterations must be enough to
  // centre it.
  RunResult r = run_program("tetramesh_optimizer", {"-i", "20", "in.vtk", "out.vtk"}, {{"in.vtk", kOctahedron}});
  ASSERT_EQ(r.status, 0) << r.out;
  // rfind(x, 0) == 0 holds only when the output begins with x, here the config block directly
  // followed by the reading line.
  EXPECT_EQ(r.out.rfind(configBlock("in.vtk", "out.vtk", 20, 0) + "reading in.vtk\n", 0), 0u) << r.out;
  EXPECT_NE(r.out.find("writing out.vtk\n"), std::string::npos);
  // "Finish\n" is 7 characters, so the last 7 characters of the output must be exactly that line.
  EXPECT_EQ(r.out.substr(r.out.size() - 7), "Finish\n");
  ASSERT_TRUE(r.files.count("out.vtk"));
  // Comparing by index relies on the written file keeping the input's point order.
  const std::vector<double> before = vtkPoints(kOctahedron), after = vtkPoints(r.files["out.vtk"]);
  ASSERT_EQ(after.size(), before.size());
  // The free point goes to the centre of the symmetric octahedron.
  EXPECT_LT(std::hypot(after[0], after[1], after[2]), 0.01);
  // Starting at index 3 skips the interior point; the six boundary corners must come back bit for
  // bit.
  for (size_t i = 3; i < before.size(); ++i) EXPECT_EQ(after[i], before[i]) << i;
}

TEST(TetrameshOptimizer, IterationCountsBeyondAHundredMillion) {
  // The run converges long before the count matters; the iteration marks of
  // a count this large must still be computed without overflow.
  RunResult small = run_program("tetramesh_optimizer", {"-i", "20", "in.vtk", "out.vtk"}, {{"in.vtk", kOctahedron}});
  ASSERT_EQ(small.status, 0) << small.out;
  // 2147483647 is the largest int, which std::stoi below still accepts.
  for (const char *count : {"200000000", "2147483647"}) {
    RunResult r = run_program("tetramesh_optimizer", {"-i", count, "in.vtk", "out.vtk"}, {{"in.vtk", kOctahedron}});
    ASSERT_EQ(r.status, 0) << count << "\n" << r.out;
    // The count must be printed back unchanged in the config block, not wrapped or clipped.
    EXPECT_EQ(r.out.rfind(configBlock("in.vtk", "out.vtk", std::stoi(count), 0), 0), 0u) << r.out;
    EXPECT_NE(r.out.find("convergence achieved"), std::string::npos) << r.out;
    // Byte-equal output to the 20-iteration run shows that a huge limit changes nothing once
    // convergence stops the loop.
    EXPECT_EQ(r.files["out.vtk"], small.files["out.vtk"]) << count;
  }
}

TEST(TetrameshOptimizer, ZeroIterationsAndNoOutputName) {
  // Options may follow the input name; with -i 0 the points are written unchanged, yet the file is
  // still produced.
  RunResult r = run_program("tetramesh_optimizer", {"in.vtk", "-i", "0", "-d", "0", "out.vtk"}, {{"in.vtk", kOctahedron}});
  ASSERT_EQ(r.status, 0) << r.out;
  ASSERT_TRUE(r.files.count("out.vtk"));
  EXPECT_EQ(vtkPoints(r.files["out.vtk"]), vtkPoints(kOctahedron));

  // With only an input name, the defaults 100 and 0 appear, nothing is written and the status is
  // still 0.
  RunResult only = run_program("tetramesh_optimizer", {"in.vtk"}, {{"in.vtk", kOctahedron}});
  EXPECT_EQ(only.status, 0);
  EXPECT_EQ(only.out.rfind(configBlock("in.vtk", "", 100, 0), 0), 0u) << only.out;
  EXPECT_EQ(only.out.find("writing"), std::string::npos);
  EXPECT_TRUE(only.files.empty());
}

TEST(TetrameshOptimizer, RefusedInputs) {
  // No files are supplied, so none.vtk cannot be opened.
  RunResult missing = run_program("tetramesh_optimizer", {"none.vtk", "out.vtk"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.out.rfind(configBlock("none.vtk", "out.vtk", 100, 0) + "reading none.vtk\n", 0), 0u) << missing.out;
  const std::string tail = "error opening file none.vtk\n";
  // Guards the substr below, which would throw if the output were shorter than the tail.
  ASSERT_GE(missing.out.size(), tail.size());
  EXPECT_EQ(missing.out.substr(missing.out.size() - tail.size()), tail);
  EXPECT_TRUE(missing.files.empty());

  // One tetrahedron (type 10) and one pyramid (type 14, five nodes); a single cell that is not a
  // tetrahedron is enough to refuse the mesh.
  const std::string mixed =
      "# vtk DataFile Version 3.0\nmixed\nASCII\nDATASET UNSTRUCTURED_GRID\nPOINTS 5 double\n"
      "0 0 0\n1 0 0\n0 1 0\n0 0 1\n1 1 1\nCELLS 2 11\n4 0 1 2 3\n5 1 2 3 4 0\nCELL_TYPES 2\n10\n14\n";
  RunResult r = run_program("tetramesh_optimizer", {"in.vtk", "out.vtk"}, {{"in.vtk", mixed}});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("reading in.vtk\n"), std::string::npos);
  // "mesh is not tetramesh\n" is 22 characters.
  EXPECT_EQ(r.out.substr(r.out.size() - 22), "mesh is not tetramesh\n");
  EXPECT_TRUE(r.files.empty());
}

TEST(TetrameshOptimizer, FailedWriteIsAFailure) {
  // The .xyz extension is not a supported output format, so the write fails after optimization and
  // the run exits with 1.
  RunResult r = run_program("tetramesh_optimizer", {"-i", "1", "in.vtk", "out.xyz"}, {{"in.vtk", kOctahedron}});
  EXPECT_EQ(r.status, 1);
  const std::string tail = "writing out.xyz\nerror writing file out.xyz\n";
  ASSERT_GE(r.out.size(), tail.size());
  EXPECT_EQ(r.out.substr(r.out.size() - tail.size()), tail);
}
