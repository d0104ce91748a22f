/*
 * Runs the facetgrade program on small triangle meshes and checks its log, exit status and written
 * VTK files. facetgradeHelp and startLines rebuild the fixed usage text and log prefix, and the
 * prefix also records whether -e is on. Each measure is printed as a block of min, average and
 * max. When the values differ a ten-bin histogram follows; when they are all equal, the note built
 * by sameBlock follows. block cuts one such block out of the log so that tests can compare
 * measures one at a time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/run_program.h"
#include "tools/tool_fixtures.h"

namespace {

std::string facetgradeHelp() {
  std::string help = "Compute quality for tetramesh\n";
  help += VORLIX_BANNER;
  help += "\n";
  help += "Call facetgrade file_in [file_out]\n\nInput file support formats (only tetramesh):\n";
  help += fiveFormats();
  help +=
      "Output file support formats only VTK\nIf output file setted, then it will be writen with data of quality\n"
      "Parameters\n\t-e\tenable edges qualities\n\t-h\tprint this help\n";
  return help;
}

std::string startLines(const std::string &out, bool edges) {
  return "Start facetgrade\nConfig:\n\tfileIn  : `in.vtk`\n" +
         (out.empty() ? std::string("\tfileOut : null\n") : "\tfileOut : `" + out + "`\n") +
         "\tedges : " + (edges ? "ON" : "OFF") + "\nreading in.vtk\nVTK file\n";
}

std::string sameBlock(const std::string &name, const std::string &value) {
  // This is the block printed when min, average and max coincide: the value appears three times,
  // already padded the way the program pads it.
  return name + ":\n\t[min, avr, max] [" + value + ", " + value + ", " + value +
         "]\n\tThe values are the same. Histogram disabled\n\n";
}

// The block of one measure, from its name to the empty line that ends it.
std::string block(const std::string &out, const std::string &name) {
  // The leading newline makes the name match only at the start of a line, so "maxAngle" cannot
  // match inside another name; an absent block yields an empty string.
  const size_t at = out.find("\n" + name + ":\n");
  if (at == std::string::npos) return "";
  const size_t end = out.find("\n\n", at + 1);
  // The length end - at + 1 runs from just past the leading newline through both newlines of the
  // blank line. The result therefore ends in "\n\n", just as sameBlock does.
  return out.substr(at + 1, end == std::string::npos ? std::string::npos : end - at + 1);
}

// An equilateral triangle.
const std::string kTriangle = vtkSurface("1 0 0\n0 1 0\n0 0 1\n", {{0, 1, 2}});
// Two flat triangles of areas 1 and 2 on the diagonal 0-2, consistently oriented.
const std::string kPair = vtkSurface("0 0 0\n2 0 0\n0 1 0\n-4 0 0\n", {{0, 1, 2}, {0, 2, 3}});

}  // namespace

TEST(Facetgrade, ArgumentErrors) {
  struct Case {
    std::vector<std::string> args;
    std::string tail;
  };
  // All cases end with status 1 and the help text. -h prints the help with no tail, -E is case
  // sensitive, and a combined "-eh" is reported as one unknown argument even though a valid -h
  // follows it.
  const Case cases[] = {
      {{}, "Set file in\n"},
      {{"-e"}, "Set file in\n"},
      {{"-h"}, ""},
      {{"in.vtk", "-e", "-h"}, ""},
      {{"-"}, "Unknown argument -\n"},
      {{"in.vtk", "-E"}, "Unknown argument -E\n"},
      {{"-eh", "-h"}, "Unknown argument -eh\n"},
      {{"a", "b", "c"}, "To many arguments\n"},
  };
  for (const Case &c : cases) {
    RunResult r = run_program("facetgrade", c.args);
    EXPECT_EQ(r.status, 1);
    std::string expected = facetgradeHelp();
    expected += c.tail;
    EXPECT_EQ(r.out, expected);
    EXPECT_TRUE(r.files.empty());
  }
}

TEST(Facetgrade, EquilateralTriangleReportAndFiles) {
  // With -e and an output name the run writes two files, out.vtk and out.vtk_edges.vtk. The sides
  // are sqrt(2) = 1.41421, the area is sqrt(3)/4 * 2 = 0.866025 and every angle is 60.
  RunResult r = run_program("facetgrade", {"-e", "in.vtk", "out.vtk"}, {{"in.vtk", kTriangle}});
  ASSERT_EQ(r.status, 0);
  EXPECT_EQ(r.out, startLines("out.vtk", true) + "\nMesh:\n\tPoints: 3\n\tFaces:  1\n\n" +
                       sameBlock("Quality", "     1") + sameBlock("Area", "0.866025") +
                       sameBlock("minAngle", "    60") + sameBlock("maxAngle", "    60") +
                       sameBlock("Aspectratio", "     1") + sameBlock("Edges Length", "1.41421") +
                       sameBlock("Edges Angle", "     0") + sameBlock("Deviation normals in points", "     0") +
                       "\nwriting out.vtk\nFinish\n");
  ASSERT_EQ(r.files.size(), 2u);
  const std::string &vtk = r.files["out.vtk"];
  // One cell is stored as four integers, the count 3 followed by the point indices, with VTK cell
  // type 5, a triangle.
  EXPECT_NE(vtk.find("CELLS 1 4\n3 0 1 2\nCELL_TYPES 1\n5\n"), std::string::npos) << vtk;
  EXPECT_NE(vtk.find("POINT_DATA 3\nSCALARS DevNormals double\n"), std::string::npos) << vtk;
  // Each search starts where the previous match was found, so the five scalar arrays must appear
  // in exactly this order.
  size_t at = 0;
  for (const char *name : {"Quality", "Area", "MinAngle", "MaxAngle", "Aspectratio"}) {
    at = vtk.find(std::string("SCALARS ") + name + " double\n", at);
    EXPECT_NE(at, std::string::npos) << name;
  }
  // Each edge has its triangle on one side only: the centroid (point 3) on
  // that side, a cell folded onto the edge on the other.
  const std::string &edges = r.files["out.vtk_edges.vtk"];
  EXPECT_NE(edges.find("POINTS 4 double\n"), std::string::npos) << edges;
  EXPECT_NE(edges.find(" 3.3333333333333331e-01  3.3333333333333331e-01  3.3333333333333331e-01\n"), std::string::npos)
      << edges;
  // There are two cells per edge, for edges 0-1, 0-2 and 1-2 in turn.
  EXPECT_NE(edges.find("CELLS 6 24\n3 0 1 3\n3 1 0 0\n3 0 2 2\n3 2 0 3\n3 1 2 3\n3 2 1 1\n"), std::string::npos)
      << edges;
  EXPECT_NE(edges.find("SCALARS length double\nLOOKUP_TABLE default\n 1.4142135623730951e+00 "), std::string::npos);
  EXPECT_NE(edges.find("SCALARS angle double\n"), std::string::npos);
}

TEST(Facetgrade, HistogramsOfTwoFlatTriangles) {
  RunResult r = run_program("facetgrade", {"in.vtk"}, {{"in.vtk", kPair}});
  ASSERT_EQ(r.status, 0);
  // Without -e and without an output name, the config shows fileOut null and edges OFF.
  EXPECT_EQ(r.out.substr(0, startLines("", false).size()), startLines("", false));
  // Each of the ten bins spans a tenth of max - min: 0.1 for areas 1 to 2, and (4.12311 - 1) / 10
  // = 0.312311 for the lengths. So 2 and sqrt(5) = 2.236 share bin 4, 4 and sqrt(17) share bin 10,
  // and the average length is 13.359 / 5 = 2.67183.
  EXPECT_NE(r.out.find("\nMesh:\n\tPoints: 4\n\tFaces:  2\n\n"), std::string::npos);
  // The largest area lies on the upper bound: it counts in the tenth bin.
  EXPECT_EQ(block(r.out, "Area"),
            "Area:\n\t[min, avr, max] [     1,    1.5,      2]\n\tHistogram:\n"
            "\t  1             1 -          1.1 :            1 ( 50.00%)\n"
            "\t  2           1.1 -          1.2 :            0 (  0.00%)\n"
            "\t  3           1.2 -          1.3 :            0 (  0.00%)\n"
            "\t  4           1.3 -          1.4 :            0 (  0.00%)\n"
            "\t  5           1.4 -          1.5 :            0 (  0.00%)\n"
            "\t  6           1.5 -          1.6 :            0 (  0.00%)\n"
            "\t  7           1.6 -          1.7 :            0 (  0.00%)\n"
            "\t  8           1.7 -          1.8 :            0 (  0.00%)\n"
            "\t  9           1.8 -          1.9 :            0 (  0.00%)\n"
            "\t 10           1.9 -            2 :            1 ( 50.00%)\n"
            "\t====            1 -            2 :            2 (100.00%)\n\n");
  // Lengths 2, 1, 4, sqrt(5), sqrt(17) in edge order.
  EXPECT_EQ(block(r.out, "Edges Length"),
            "Edges Length:\n\t[min, avr, max] [     1, 2.67183, 4.12311]\n\tHistogram:\n"
            "\t  1             1 -      1.31231 :            1 ( 20.00%)\n"
            "\t  2       1.31231 -      1.62462 :            0 (  0.00%)\n"
            "\t  3       1.62462 -      1.93693 :            0 (  0.00%)\n"
            "\t  4       1.93693 -      2.24924 :            2 ( 40.00%)\n"
            "\t  5       2.24924 -      2.56155 :            0 (  0.00%)\n"
            "\t  6       2.56155 -      2.87386 :            0 (  0.00%)\n"
            "\t  7       2.87386 -      3.18617 :            0 (  0.00%)\n"
            "\t  8       3.18617 -      3.49848 :            0 (  0.00%)\n"
            "\t  9       3.49848 -       3.8108 :            0 (  0.00%)\n"
            "\t 10        3.8108 -      4.12311 :            2 ( 40.00%)\n"
            "\t====            1 -      4.12311 :            5 (100.00%)\n\n");
  // Flat: the diagonal and the boundary edges have angle 0, every point normal
  // agrees with its triangles.
  EXPECT_EQ(block(r.out, "maxAngle"), sameBlock("maxAngle", "    90"));
  EXPECT_EQ(block(r.out, "Edges Angle"), sameBlock("Edges Angle", "     0"));
  EXPECT_EQ(block(r.out, "Deviation normals in points"), sameBlock("Deviation normals in points", "     0"));
  // Without an output name the log ends right after the blank line of the last block.
  EXPECT_TRUE(outputEndsWith(r.out, "\n\nFinish\n")) << r.out;
  EXPECT_TRUE(r.files.empty());
}

TEST(Facetgrade, FoldedEdgeAngleAndNormalDeviation) {
  // The second triangle stands upright on the shared edge 0-1.
  const std::string mesh = vtkSurface("0 0 0\n1 0 0\n0 -1 0\n0 0 1\n", {{0, 2, 1}, {0, 1, 3}});
  // Triangle 0-2-1 lies in the plane z = 0 and triangle 0-1-3 in the plane y = 0, so the shared
  // edge is folded by 90 degrees.
  RunResult r = run_program("facetgrade", {"in.vtk"}, {{"in.vtk", mesh}});
  ASSERT_EQ(r.status, 0);
  // Of the five edges only the shared one is folded, so the average angle is 90 / 5 = 18. The four
  // point deviations average (45 + 45 + 0 + 0) / 4 = 22.5.
  EXPECT_NE(block(r.out, "Edges Angle").find("\t[min, avr, max] [     0,     18,     90]\n"), std::string::npos)
      << r.out;
  // Points 0 and 1 have equal corners on both sides: their normals bisect
  // the fold; points 2 and 3 sit in one triangle each.
  EXPECT_NE(block(r.out, "Deviation normals in points").find("[min, avr, max] [     0,   22.5,     45]"),
            std::string::npos)
      << r.out;
}

TEST(Facetgrade, NonFiniteAspectRatioIsCountedApart) {
  // Triangle 0 is flat (collinear points): no circumcircle.
  const std::string mesh = vtkSurface("0 0 0\n1 0 0\n2 0 0\n0 1 0\n", {{0, 1, 2}, {1, 0, 3}});
  // Triangle 1, with corners (1,0,0), (0,0,0) and (0,1,0), has the only finite aspect ratio,
  // 1.22474. The flat triangle is counted on the Inf+ line instead of in min, average and max.
  RunResult r = run_program("facetgrade", {"in.vtk"}, {{"in.vtk", mesh}});
  ASSERT_EQ(r.status, 0);
  EXPECT_EQ(block(r.out, "Aspectratio"),
            "Aspectratio:\n\t[min, avr, max] [1.22474, 1.22474, 1.22474]\n"
            "\tThe values are the same. Histogram disabled\n\tInf+ elements 1\n\n");
  // Quality averages both triangles: the flat one scores 0 and the right one 0.866025, so (0 +
  // 0.866025) / 2 = 0.433013.
  EXPECT_NE(block(r.out, "Quality").find("[     0, 0.433013, 0.866025]"), std::string::npos) << r.out;
}

TEST(Facetgrade, OrientationConflictIsNamedAndEdgeResultsLeftOut) {
  // A fin: three triangles on the edge 0-1, two of them running it from 0 to 1.
  const std::string fin =
      vtkSurface("0 0 0\n1 0 0\n0 1 0\n0 -1 0\n0 0 1\n", {{0, 1, 2}, {1, 0, 3}, {0, 1, 4}});
  const std::string finLine =
      "Orientation conflict on edge (0 1) between (0, 0, 0) and (1, 0, 0): 3 triangle sides run along it, "
      "orientation_fixer cannot repair it\n";
  struct Case {
    std::vector<std::string> args;
    std::string input, lines;
  };
  // A conflict keeps the exit status at 0. The missing-edges line names the edges file only when
  // both an output name and -e are given.
  const Case cases[] = {
      {{"in.vtk", "out.vtk", "-e"}, conflictingPair(),
       conflictLine() + "No edges: Edges Length, Edges Angle and out.vtk_edges.vtk are missing\n"},
      {{"in.vtk", "out.vtk"}, conflictingPair(), conflictLine() + "No edges: Edges Length and Edges Angle are missing\n"},
      {{"in.vtk", "-e"}, fin, finLine + "No edges: Edges Length and Edges Angle are missing\n"},
  };
  for (const Case &c : cases) {
    RunResult r = run_program("facetgrade", c.args, {{"in.vtk", c.input}});
    ASSERT_EQ(r.status, 0);
    // The output name, when present, is always the second argument and -e is always the last,
    // which is how the expected prefix is rebuilt for each case.
    const bool out = c.args.size() > 1 && c.args[1] == "out.vtk";
    const bool edges = c.args.back() == "-e";
    EXPECT_EQ(r.out.substr(0, r.out.find("\nMesh:\n")), startLines(out ? "out.vtk" : "", edges) + c.lines) << r.out;
    // The triangles and points are measured, the edge blocks stay empty.
    EXPECT_NE(r.out.find("Edges Length:\n\t[min, avr, max] [-, -, -]\nEdges Angle:\n\t[min, avr, max] [-, -, -]\n"
                         "Deviation normals in points:\n\t[min, avr, max] ["),
              std::string::npos)
        << r.out;
    EXPECT_TRUE(outputEndsWith(r.out, out ? "writing out.vtk\nFinish\n" : "\nFinish\n")) << r.out;
    // Only out.vtk is written, even with -e, and it still carries the point normal deviations.
    EXPECT_EQ(r.files.size(), out ? 1u : 0u);
    if (out) EXPECT_NE(r.files["out.vtk"].find("SCALARS DevNormals double\n"), std::string::npos);
  }
}

TEST(Facetgrade, EdgesSwitchWithoutOutputWritesNothing) {
  // With -e but no output name, nothing is written and no writing line appears.
  RunResult r = run_program("facetgrade", {"in.vtk", "-e"}, {{"in.vtk", kTriangle}});
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(r.files.empty());
  EXPECT_EQ(r.out.find("writing"), std::string::npos);
}

TEST(Facetgrade, Failures) {
  struct Case {
    std::vector<std::string> args;
    std::map<std::string, std::string> inputs;
    std::string tail;
  };
  const std::string quad = vtkSurface("0 0 0\n1 0 0\n1 1 0\n0 1 0\n", {{0, 1, 2, 3}});
  const std::string broken = vtkSurface("0 0 0\n1 0 0\n0 1 0\n", {{0, 1, 7}});
  // Each failure exits with status 1 and never reaches Finish. The cases are a missing input, a
  // four-point face rejected as not a triangle mesh, and an output path under none/.
  const Case cases[] = {
      {{"in.vtk"}, {}, "error opening file in.vtk\n"},
      {{"in.vtk"}, {{"in.vtk", quad}}, "mesh is not triangle\n"},
      {{"in.vtk", "none/out.vtk"}, {{"in.vtk", kTriangle}}, "writing none/out.vtk\nerror writing file none/out.vtk\n"},
  };
  for (const Case &c : cases) {
    RunResult r = run_program("facetgrade", c.args, c.inputs);
    EXPECT_EQ(r.status, 1) << c.tail;
    EXPECT_TRUE(outputEndsWith(r.out, c.tail)) << r.out;
    EXPECT_EQ(r.out.find("Finish"), std::string::npos);
  }
  // The face refers to point 7 in a three-point mesh. Reading fails with the same message as a
  // missing file, and no file is written even though an output name is given.
  RunResult bad = run_program("facetgrade", {"in.vtk", "out.vtk"}, {{"in.vtk", broken}});
  EXPECT_EQ(bad.status, 1);
  EXPECT_NE(bad.out.find("error opening file in.vtk\n"), std::string::npos) << bad.out;
  EXPECT_TRUE(bad.files.empty());
}
