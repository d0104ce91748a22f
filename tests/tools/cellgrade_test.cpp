/*
 * Runs the cellgrade tool through run_program on in-memory mesh files and compares its exit
 * status, its whole printed report and any written files against expected text. The helpers build
 * that expected text: the help screen, a small ASCII VTK unstructured grid made from point and
 * cell lines, the report's opening lines and the block printed for a measure whose values are all
 * equal. The tests cover argument errors, a regular tetrahedron with a VTK output, an inverted
 * cell, faces shared between cells, a degenerate cell, a mesh without cells, and failed reads and
 * writes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/run_program.h"
#include "vorlix_version.h"

namespace {

// The exact help screen that the tool prints before every argument error. Tests compare whole
// outputs against it, so any change to the tool's help text must be copied here.
std::string cellgradeHelp() {
  return std::string("Compute quality for tetramesh\n") + VORLIX_BANNER +
         "\nCall cellgrade file_in [file_out]\n\nInput file support formats (only tetramesh):\n"
         "\t*.mesh - MESH format\n\t*.vtk - VTK format\n\t*.neu - NEU format (GAMBIT)\n"
         "\t*.vol - Vol format (NETGEN)\n\t*.neung - Neutral format (NETGEN)\n"
         "Output file support formats only VTK\nIf output file set, then it will be writen with data of quality\n"
         "Parameters\n\t-h\tprint this help\n";
}

// Derives the two VTK header counts from the text. npoints is the number of newlines in points, so
// each point line must end in '\n'. size is the number of words in cells, which is the VTK CELLS
// size field. For "4 0 1 2 3\n" it is 5, giving "CELLS 1 5". ncells is not derived and must match
// the cell lines.
std::string vtkMesh(const std::string &points, const std::string &cells, int ncells, const std::string &types) {
  int npoints = 0, size = 0;
  for (char c : points) npoints += c == '\n';
  // A character starts a word when it opens the text or follows a space or newline. This way "10"
  // counts once: its '0' follows '1' and is skipped.
  for (size_t i = 0; i < cells.size(); ++i)
    if (i == 0 || cells[i - 1] == ' ' || cells[i - 1] == '\n') size += cells[i] != ' ' && cells[i] != '\n';
  return "# vtk DataFile Version 3.0\nfixture\nASCII\nDATASET UNSTRUCTURED_GRID\nPOINTS " + std::to_string(npoints) +
         " double\n" + points + "CELLS " + std::to_string(ncells) + " " + std::to_string(size) + "\n" + cells +
         "CELL_TYPES " + std::to_string(ncells) + "\n" + types;
}

// The four points of the unit corner tetrahedron: the origin and one unit step along each axis.
// Its volume is 1/6.
const std::string kUnitCorner = "0 0 0\n1 0 0\n0 1 0\n0 0 1\n";

// The block printed when min equals max and the histogram is skipped. extra holds lines such as
// the inf or nan element counts, which come before the block's closing blank line.
std::string sameBlock(const std::string &name, const std::string &stats, const std::string &extra = "") {
  return name + ":\n\t[min, avr, max] [" + stats + "]\n\tThe values are the same. Histogram disabled\n" + extra + "\n";
}

// The fixed preamble printed before reading. An empty out stands for a run without an output file,
// which prints "null".
std::string startLines(const std::string &in, const std::string &out) {
  return "Start cellgrade\nConfig:\n\tfileIn  : `" + in + "`\n" +
         (out.empty() ? std::string("\tfileOut : null\n") : "\tfileOut : `" + out + "`\n") + "reading " + in + "\n";
}

bool endsWith(const std::string &s, const std::string &tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

// Each case expects status 1, the help screen followed by the case's message, and no file. "-h"
// anywhere ends the run with the help screen alone. The "-hh" case shows that an unknown option is
// still reported when a later "-h" is given.
TEST(Cellgrade, ArgumentErrors) {
  struct Case {
    std::vector<std::string> args;
    std::string tail;
  };
  const Case cases[] = {
      {{}, "Set file in\n"},
      {{"-h"}, ""},
      {{"in.vtk", "-h"}, ""},
      {{"-"}, "Unknown argument -\n"},
      {{"in.vtk", "-H"}, "Unknown argument -H\n"},
      {{"-hh", "-h"}, "Unknown argument -hh\n"},
      {{"a", "b", "c"}, "To many arguments\n"},
  };
  for (const Case &c : cases) {
    RunResult r = run_program("cellgrade", c.args);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, cellgradeHelp() + c.tail);
    EXPECT_TRUE(r.files.empty());
  }
}

TEST(Cellgrade, RegularTetrahedronReportAndVtk) {
  // Vertices on alternate cube corners make a regular tetrahedron. Each edge is sqrt(8) = 2.82843
  // and the volume is 8/3 = 2.66667. Every face angle is 60 and every dihedral angle is
  // arccos(1/3) = 70.5288, so each measure takes the "same values" block.
  const std::string mesh = vtkMesh("1 1 1\n1 -1 -1\n-1 -1 1\n-1 1 -1\n", "4 0 1 2 3\n", 1, "10\n");
  RunResult r = run_program("cellgrade", {"in.vtk", "out.vtk"}, {{"in.vtk", mesh}});
  ASSERT_EQ(r.status, 0);
  const std::string edge = "2.82843, 2.82843, 2.82843";
  EXPECT_EQ(r.out, startLines("in.vtk", "out.vtk") +
                       "VTK file\n\nMesh:\n\tPoints: 4\n\tEdges : 6\n\tFaces : 4\n\tTetras: 1\n\n" +
                       sameBlock("Quality", "     1,      1,      1") +
                       sameBlock("Volume", "2.66667, 2.66667, 2.66667") +
                       sameBlock("Aspectratio", "     1,      1,      1") + sameBlock("Edges Length", edge) +
                       sameBlock("Min Tetra Edge Length", edge) + sameBlock("Max Tetra Edge Length", edge) +
                       sameBlock("Min Face Angle", "    60,     60,     60") +
                       sameBlock("Max Face Angle", "    60,     60,     60") +
                       sameBlock("Min Dihedral Angle", "70.5288, 70.5288, 70.5288") +
                       sameBlock("Max Dihedral Angle", "70.5288, 70.5288, 70.5288") + "\nwriting out.vtk\nFinish\n");
  // The output VTK keeps the input cell and adds one CELL_DATA section of scalars.
  ASSERT_TRUE(r.files.count("out.vtk"));
  const std::string &vtk = r.files["out.vtk"];
  EXPECT_NE(vtk.find("CELLS 1 5\n4 0 1 2 3\nCELL_TYPES 1\n10\nCELL_DATA 1\n"), std::string::npos) << vtk;
  size_t at = 0;
  // Each find starts where the previous one matched, so the check also fixes the order of the
  // fields. These names differ from the report's headings, and the output has no field for edge
  // lengths.
  for (const char *name : {"Quality", "Volume", "Aspectratio", "MinEdgeLength", "MaxEdgeLength", "MinFaceAngle",
                           "MaxFaceAngle", "MinDihedralAngle", "MaxDihedralAngle"}) {
    at = vtk.find(std::string("SCALARS ") + name + " double\n", at);
    ASSERT_NE(at, std::string::npos) << name;
  }
  // Each scalar is written in scientific notation with sixteen digits after the point.
  EXPECT_NE(vtk.find("SCALARS Volume double\nLOOKUP_TABLE default\n 2.6666666666666665e+00\n"), std::string::npos);
}

// The fifth point lies below the face z = 0, so cell 0 1 2 4 has the opposite orientation to 0 1 2
// 3. That gives volumes +1/6 and -1/6, whose average is 0.
TEST(Cellgrade, SignedVolumesGiveElevenGeometricBins) {
  // Two tetrahedra on one side of a shared face: the second is inverted.
  const std::string mesh = vtkMesh(kUnitCorner + "0.25 0.25 -1\n", "4 0 1 2 3\n4 0 1 2 4\n", 2, "10\n10\n");
  RunResult r = run_program("cellgrade", {"in.vtk"}, {{"in.vtk", mesh}});
  ASSERT_EQ(r.status, 0);
  // The shared face's three edges count once: 6 + 6 - 3 = 9.
  EXPECT_NE(r.out.find("\tEdges : 9\n"), std::string::npos);
  EXPECT_NE(r.out.find("Volume:\n\t[min, avr, max] [-0.166667,      0, 0.166667]\n\tHistogram:\n"
                       "\t  1     -0.166667 -            0 :            1 ( 50.00%)\n"
                       "\t  2             0 -  7.06829e-11 :            0 (  0.00%)\n"),
            std::string::npos)
      << r.out;
  // The positive bins grow by a factor of 11 (0.00137741, 0.0151515, 0.166667). The last bin holds
  // the positive cell, and the "====" row totals both cells over the full range.
  EXPECT_NE(r.out.find("\t 10    0.00137741 -    0.0151515 :            0 (  0.00%)\n"
                       "\t 11     0.0151515 -     0.166667 :            1 ( 50.00%)\n"
                       "\t====    -0.166667 -     0.166667 :            2 (100.00%)\n\n"),
            std::string::npos);
  // Linear bins: each of the two qualities lands at one end.
  EXPECT_NE(r.out.find("Quality:\n\t[min, avr, max] [     0, 0.419974, 0.839947]\n\tHistogram:\n"
                       "\t  1             0 -    0.0839947 :            1 ( 50.00%)\n"),
            std::string::npos);
  // Without an output name the report ends with Finish, with no writing line, and no file is made.
  EXPECT_TRUE(endsWith(r.out, "\n\nFinish\n"));
  EXPECT_TRUE(r.files.empty());
}

// Faces and edges are matched whatever the node order, so each shared one counts once. Two cells
// sharing a face give 8 - 1 = 7 faces. The cube's five cells share the four faces of the inner
// one, giving 20 - 4 = 16 faces; its 12 edges plus 6 face diagonals give 18 edges. A repeated cell
// adds nothing.
TEST(Cellgrade, SharedFacesCountOnce) {
  const std::string cube = "0 0 0\n1 0 0\n1 1 0\n0 1 0\n0 0 1\n1 0 1\n1 1 1\n0 1 1\n";
  struct Case {
    const char *what;
    std::string mesh;
    std::string counts;
  };
  const Case cases[] = {
      {"two tetrahedra on either side of a face",
       vtkMesh(kUnitCorner + "1 1 1\n", "4 0 1 2 3\n4 1 2 3 4\n", 2, "10\n10\n"),
       "\tEdges : 9\n\tFaces : 7\n\tTetras: 2\n"},
      {"two tetrahedra on one side of a face",
       vtkMesh(kUnitCorner + "0.25 0.25 -1\n", "4 0 1 2 3\n4 0 1 2 4\n", 2, "10\n10\n"),
       "\tEdges : 9\n\tFaces : 7\n\tTetras: 2\n"},
      {"a cube in five tetrahedra",
       vtkMesh(cube, "4 0 1 3 4\n4 1 2 3 6\n4 1 4 5 6\n4 3 4 6 7\n4 1 3 4 6\n", 5, "10\n10\n10\n10\n10\n"),
       "\tEdges : 18\n\tFaces : 16\n\tTetras: 5\n"},
      {"the same tetrahedron twice",
       vtkMesh(kUnitCorner, "4 0 1 2 3\n4 1 2 0 3\n", 2, "10\n10\n"),
       "\tEdges : 6\n\tFaces : 4\n\tTetras: 2\n"},
  };
  for (const Case &c : cases) {
    RunResult r = run_program("cellgrade", {"in.vtk"}, {{"in.vtk", c.mesh}});
    EXPECT_EQ(r.status, 0) << c.what;
    // Confirms the Mesh block was printed before its counts are searched for.
    EXPECT_NE(r.out.find("\n\nMesh:\n\tPoints: "), std::string::npos) << c.what;
    EXPECT_NE(r.out.find(c.counts), std::string::npos) << c.what << "\n" << r.out;
  }
}

TEST(Cellgrade, DegenerateCellCountsNanAndInfinity) {
  // Node 1 is repeated, so the cell spans three distinct points. Its distinct edges are 0-1, 0-3,
  // 1-3 and the zero-length 1-1, which makes 4. Its distinct faces are {0,1,1}, {0,1,3} and
  // {1,1,3}, which makes 3.
  const std::string mesh = vtkMesh(kUnitCorner, "4 0 1 1 3\n", 1, "10\n");
  RunResult r = run_program("cellgrade", {"in.vtk"}, {{"in.vtk", mesh}});
  ASSERT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("\tEdges : 4\n\tFaces : 3\n"), std::string::npos);
  // When no finite value enters a measure, min stays inf, max stays -inf and the average prints 0.
  // The extra line counts the infinite or nan elements.
  EXPECT_NE(r.out.find(sameBlock("Aspectratio", "   inf,      0,   -inf", "\tInf+ elements 1\n")), std::string::npos);
  EXPECT_NE(r.out.find(sameBlock("Min Dihedral Angle", "   inf,      0,   -inf", "\tnan elements 1\n") +
                       sameBlock("Max Dihedral Angle", "   inf,      0,   -inf", "\tnan elements 1\n")),
            std::string::npos)
      << r.out;
  // The histogram's total row covers all 4 edges, from the zero-length one to sqrt(2) = 1.41421.
  EXPECT_NE(r.out.find("\t==== " + std::string("           0 -      1.41421 :            4 (100.00%)\n")),
            std::string::npos);
}

TEST(Cellgrade, MeshWithoutCells) {
  // A MESH file with two vertices and no elements. Each measure prints "[-, -, -]" with no
  // histogram.
  const std::string mesh = "MeshVersionFormatted 1\nDimension\n3\nVertices\n2\n0 0 0 1\n1 0 0 1\nEnd\n";
  RunResult r = run_program("cellgrade", {"in.mesh"}, {{"in.mesh", mesh}});
  ASSERT_EQ(r.status, 0);
  std::string blocks;
  for (const char *name : {"Quality", "Volume", "Aspectratio", "Edges Length", "Min Tetra Edge Length",
                           "Max Tetra Edge Length", "Min Face Angle", "Max Face Angle", "Min Dihedral Angle",
                           "Max Dihedral Angle"})
    blocks += std::string(name) + ":\n\t[min, avr, max] [-, -, -]\n";
  EXPECT_EQ(r.out, startLines("in.mesh", "") + "MESH file\n\nMesh:\n\tPoints: 2\n\tEdges : 0\n\tFaces : 0\n\tTetras: 0\n\n" +
                       blocks + "\nFinish\n");
}

// Each failure ends with status 1. rfind at position 0 checks that the missing-file output begins
// with the usual preamble.
TEST(Cellgrade, RefusedInputsAndFailedWrite) {
  RunResult missing = run_program("cellgrade", {"none.vtk", "out.vtk"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.out.rfind(startLines("none.vtk", "out.vtk"), 0), 0u);
  EXPECT_TRUE(endsWith(missing.out, "error opening file none.vtk\n")) << missing.out;
  EXPECT_TRUE(missing.files.empty());

  // One VTK type 14 cell (a pyramid) on five points. The tool refuses it as not a tetramesh and
  // writes nothing.
  const std::string pyramid = vtkMesh(kUnitCorner + "1 1 0\n", "5 0 1 4 2 3\n", 1, "14\n");
  RunResult mixed = run_program("cellgrade", {"in.vtk", "out.vtk"}, {{"in.vtk", pyramid}});
  EXPECT_EQ(mixed.status, 1);
  EXPECT_TRUE(endsWith(mixed.out, "VTK file\nmesh is not tetramesh\n")) << mixed.out;
  EXPECT_TRUE(mixed.files.empty());

  const std::string tet = vtkMesh(kUnitCorner, "4 0 1 2 3\n", 1, "10\n");
  // The output path points into a directory that does not exist, so only the write fails.
  RunResult unwritable = run_program("cellgrade", {"in.vtk", "no_dir/out.vtk"}, {{"in.vtk", tet}});
  EXPECT_EQ(unwritable.status, 1);
  EXPECT_TRUE(endsWith(unwritable.out, "error writing file no_dir/out.vtk\n")) << unwritable.out;
}
