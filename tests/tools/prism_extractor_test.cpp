/*
 * Checks prism_extractor by running it on kWedges, four wedges in two layers of two, and comparing
 * its whole stdout and any written file exactly. Bad arguments, extraction of one cell (-t 1),
 * extraction through layers (-t 2 with -l) and failing runs are covered, and every failure must
 * exit 1 and leave no file. Expected files are assembled from kHead and point(), which reproduce
 * the writer's header and number format.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/run_program.h"
#include "tools/tool_fixtures.h"

namespace {

// The help text is compared verbatim, spelling included, because the tests compare the whole
// output.
std::string prismHelp() {
  return "Prismatic Extractor\n" + bannerLine() +
         "Run prism_extractor -f %input_filename% -o %output_filename% -c %cell_number% -t %type% [-l %count%]\n"
         "\n\t-f %input_filename% - \n\t\tInput filename with tetramesh in formats *.off, *.mesh, *.vtk\n"
         "\n\t-o %output_filename% - \n\t\tOutput filename in format *.mesh, *vtk\n"
         "\n\t-c %cell_number% - \n\t\tCell number\n"
         "\n\t-t %type% - \n\t\tInput type data\n\t\t\t1 - extract one cell\n\t\t\t2 - extract multylayer cells\n"
         "\n\t-l %count% - \n\t\tCount of layers (for multylayer type). Default 1.\n\n";
}

// Two triangles (0 1 2) and (0 2 3) over three point layers of four points:
// two layers of two wedges, layer-major, each wedge as stratabuild writes it
// (a triangle's nodes turned, so that its faces point out of the wedge).
const char *const kWedges =
    "# vtk DataFile Version 3.0\nwedges\nASCII\nDATASET UNSTRUCTURED_GRID\nPOINTS 12 double\n"
    "0 0 0\n1 0 0\n1 1 0\n0 1 0\n0 0 1\n1 0 1\n1 1 1\n0 1 1\n0 0 2\n1 0 2\n1 1 2\n0 1 2\n"
    "CELLS 4 28\n6 0 2 1 4 6 5\n6 0 3 2 4 7 6\n6 4 6 5 8 10 9\n6 4 7 6 8 11 10\n"
    "CELL_TYPES 4\n13\n13\n13\n13\n";

const char *const kHead =
    "# vtk DataFile Version 3.0\nFile generated be rw_mesh\nASCII\nDATASET UNSTRUCTURED_GRID\n";

std::string point(const char *x, const char *y, const char *z) {
  // Builds the fixed mantissa by appending text, so it matches the writer only for single-digit
  // integer coordinates: "1" gives " 1.0000000000000000e+00 ".
  auto c = [](const char *v) { return std::string(" ") + v + ".0000000000000000e+00 "; };
  std::string line = c(x) + c(y) + c(z);
  // Drops the last trailing space, which leaves one leading space and two spaces between values,
  // as in " 0.0…e+00  1.0…e+00  1.0…e+00".
  line.pop_back();
  return line + "\n";
}

RunResult runPrism(const std::vector<std::string> &args) {
  // Every run gets w.vtk in its directory, including runs that name another input.
  return run_program("prism_extractor", args, {{"w.vtk", kWedges}});
}

}  // namespace

TEST(PrismExtractor, ArgumentErrors) {
  struct Case {
    std::vector<std::string> args;
    std::string out;
  };
  // "-f a -h" still prints help, so -h wins over earlier arguments. "%s%n" must be echoed
  // literally. A non-numeric type "x" reads as not set, while a numeric but unknown type 3 is
  // named.
  const Case cases[] = {
      {{}, "Not set filein\n"},
      {{"-h"}, prismHelp()},
      {{"-f", "a", "-h"}, prismHelp()},
      {{"-x", "1"}, "Unknown argument -x\n"},
      {{"-hh"}, "Unknown argument -hh\n"},
      {{"-f"}, "Don't set input file name after -f\n"},
      {{"-o"}, "Don't set output file name after -o\n"},
      {{"-f", "a", "-c"}, "Don't set cell after -c\n"},
      {{"-t"}, "Don't set type after -t\n"},
      {{"-l"}, "Don't set count after -l\n"},
      {{"-f", "a", "%s%n"}, "To many parametrs %s%n\n" + prismHelp()},
      {{"-f", "a"}, "Not set fileout\n"},
      {{"-f", "a", "-o", "b"}, "Not set type\n"},
      {{"-f", "a", "-o", "b", "-t", "x"}, "Not set type\n"},
      {{"-f", "a", "-o", "b", "-t", "3"}, "Unknown type 3\n"},
  };
  for (const Case &c : cases) {
    RunResult r = runPrism(c.args);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, c.out);
    EXPECT_TRUE(r.files.empty());
  }
}

TEST(PrismExtractor, OneCell) {
  // Cell 3 is the wedge 4 7 6 8 11 10. Its points (0 0 1), (0 1 1), (1 1 1), (0 0 2), (0 1 2), (1
  // 1 2) are written in that order and renumbered 0 to 5.
  RunResult r = runPrism({"-f", "w.vtk", "-o", "o.vtk", "-t", "1", "-c", "3"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "reading w.vtk\nVTK file\nwriting o.vtk\nfinish\n");
  EXPECT_EQ(r.files["o.vtk"], std::string(kHead) + "POINTS 6 double\n" + point("0", "0", "1") +
                                  point("0", "1", "1") + point("1", "1", "1") + point("0", "0", "2") +
                                  point("0", "1", "2") + point("1", "1", "2") +
                                  "CELLS 1 7\n6 0 1 2 3 4 5\nCELL_TYPES 1\n13\n");
}

TEST(PrismExtractor, CellThroughLayers) {
  // Cells 1 and 3; the points in order of first use: 0 3 2 4 7 6, then 8 11 10.
  RunResult r = runPrism({"-f", "w.vtk", "-o", "o.vtk", "-t", "2", "-l", "2", "-c", "1"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "reading w.vtk\nVTK file\nwriting o.vtk\nfinish\n");
  // Cells 1 and 3 share the face 4 7 6, so 9 points are written, and the second cell reuses new
  // numbers 3 4 5.
  EXPECT_EQ(r.files["o.vtk"], std::string(kHead) + "POINTS 9 double\n" + point("0", "0", "0") +
                                  point("0", "1", "0") + point("1", "1", "0") + point("0", "0", "1") +
                                  point("0", "1", "1") + point("1", "1", "1") + point("0", "0", "2") +
                                  point("0", "1", "2") + point("1", "1", "2") +
                                  "CELLS 2 14\n6 0 1 2 3 4 5\n6 3 4 5 6 7 8\nCELL_TYPES 2\n13 13\n");
}

TEST(PrismExtractor, OperationFailures) {
  struct Case {
    std::vector<std::string> args;
    std::string out;
  };
  const std::string read = "reading w.vtk\nVTK file\n";
  // With -t 1 the range covers all 4 cells, [0..3]. With -l 2 it becomes [0..1], the 4 / 2 cells
  // of one layer. Three layers cannot divide 4 cells. The messages for 0 and negative counts have
  // no trailing newline.
  const Case cases[] = {
      {{"-t", "1", "-c", "4"}, read + "Cell #4 out of cells number range [0..3]\n"},
      {{"-t", "1", "-c", "-1"}, read + "Cell #-1 out of cells number range [0..3]\n"},
      {{"-t", "2", "-l", "2", "-c", "2"}, read + "Cell #2 out of cells number range [0..1]\n"},
      {{"-t", "2", "-l", "3"},
       read + "Error in compute layer size: count of cells is 4, but count of layers is 3\n"},
      {{"-t", "2", "-l", "0"}, read + "Error count of layers must be more 0"},
      {{"-t", "2", "-l", "-5"}, read + "Error count of layers must be more 0"},
  };
  for (const Case &c : cases) {
    std::vector<std::string> args = {"-f", "w.vtk", "-o", "o.vtk"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    RunResult r = runPrism(args);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, c.out);
    EXPECT_TRUE(r.files.empty());
  }
  // No -c is given here; reading succeeds, and only writing fails because the .xyz extension has
  // no writer.
  RunResult unknown = runPrism({"-f", "w.vtk", "-o", "o.xyz", "-t", "1"});
  EXPECT_EQ(unknown.status, 1);
  EXPECT_EQ(unknown.out, read + "writing o.xyz\nerror writing file o.xyz\n");

  RunResult missing = runPrism({"-f", "none.vtk", "-o", "o.vtk", "-t", "1"});
  EXPECT_EQ(missing.status, 1);
  // Searched rather than compared, since the missing-file path may print more around this line.
  EXPECT_NE(missing.out.find("error opening file none.vtk\n"), std::string::npos);
  EXPECT_EQ(missing.out.find("writing"), std::string::npos);
  EXPECT_TRUE(missing.files.empty());
}
