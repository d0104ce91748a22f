/*
 * Runs the solidgrade program end to end through run_program on small VTK or MESH texts, and
 * compares its console report and written VTK file with expected text, often exactly. Helpers
 * build the pieces that repeat: the help text, a legacy VTK grid from point, cell and type lists,
 * the report's opening lines, and the block printed when every value of a measure is equal. Each
 * test hands its input files to run_program by name, then checks the exit status, the console text
 * and the files written.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/run_program.h"
#include "vorlix_version.h"

namespace {

// The help printed before every argument error, with VORLIX_BANNER in the middle, so the expected
// text follows the banner's content; ArgumentErrors appends each case's error line after it.
std::string solidgradeHelp() {
  return std::string("Compute quality for tetramesh\n") + VORLIX_BANNER +
         "\nCall solidgrade file_in [file_out]\n\nInput file support formats:\n"
         "\t*.mesh - MESH format\n\t*.vtk - VTK format\n\t*.neu - NEU format (GAMBIT)\n"
         "\t*.vol - Vol format (NETGEN)\n\t*.neung - Neutral format (NETGEN)\n"
         "Output file support formats only VTK\nIf output file setted, then it will be writen with data of quality\n"
         "Parameters\n\t-h\tprint this help\n";
}

// Assembles a legacy ASCII VTK unstructured grid with no cell data; points, cells and types must
// each end in a newline, and size is the count of all integers in the cell lists, node counts
// included, e.g. (8+1) + (5+1) + (4+1) = 20 in MixedMeshReportAndVtk.
std::string vtkMesh(const std::string &points, int npoints, const std::string &cells, int ncells, int size,
                    const std::string &types) {
  return "# vtk DataFile Version 3.0\nfixture\nASCII\nDATASET UNSTRUCTURED_GRID\nPOINTS " + std::to_string(npoints) +
         " double\n" + points + "CELLS " + std::to_string(ncells) + " " + std::to_string(size) + "\n" + cells +
         "CELL_TYPES " + std::to_string(ncells) + "\n" + types;
}

// A unit cube with a pyramid on top.
const std::string kCubePoints = "0 0 0\n1 0 0\n1 1 0\n0 1 0\n0 0 1\n1 0 1\n1 1 1\n0 1 1\n0.5 0.5 2\n";

// The report's lines up to the detected format; an empty out stands for no output argument, shown
// as null instead of a quoted name, and the last line is always "VTK file", so this fits VTK
// inputs only.
std::string startLines(const std::string &in, const std::string &out) {
  return "Start solidgrade\nConfig:\n\tfileIn  : `" + in + "`\n" +
         (out.empty() ? std::string("\tfileOut : null\n") : "\tfileOut : `" + out + "`\n") + "reading " + in +
         "\nVTK file\n";
}

// The block for a measure whose min, average and max are equal; stats must be given exactly as
// printed, padding included, and the block ends with a blank line.
std::string sameBlock(const std::string &name, const std::string &stats) {
  return name + ":\n\t[min, avr, max] [" + stats + "]\n\tThe values are the same. Histogram disabled\n\n";
}

// The size check comes first so that compare never receives a start position past the end of s.
bool endsWith(const std::string &s, const std::string &tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

// Every case exits with status 1, prints the help followed by its tail and writes no file; -h
// gives an empty tail whether alone or after file names, while -o in front of -h gives the
// unknown-argument line.
TEST(Solidgrade, ArgumentErrors) {
  struct Case {
    std::vector<std::string> args;
    std::string tail;
  };
  const Case cases[] = {
      {{}, "Set file in\n"},
      {{"-h"}, ""},
      {{"in.vtk", "out.vtk", "-h"}, ""},
      {{"-o", "-h"}, "Unknown argument -o\n"},
      {{"in.vtk", "out.vtk", "more"}, "To many arguments\n"},
  };
  for (const Case &c : cases) {
    RunResult r = run_program("solidgrade", c.args);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, solidgradeHelp() + c.tail);
    EXPECT_TRUE(r.files.empty());
  }
}

TEST(Solidgrade, MixedMeshReportAndVtk) {
  // The cube's eight corners and the apex 8 form a hexahedron (type 12), a pyramid on the top face
  // (14) and a corner tetrahedron (10); their volumes are 1, 1 x 1 / 3 and 1/6, 1.5 in all.
  const std::string mesh =
      vtkMesh(kCubePoints, 9, "8 0 1 2 3 4 5 6 7\n5 4 5 6 7 8\n4 0 1 3 4\n", 3, 20, "12\n14\n10\n");
  RunResult r = run_program("solidgrade", {"in.vtk", "out.vtk"}, {{"in.vtk", mesh}});
  ASSERT_EQ(r.status, 0);
  // rfind starting at position 0 can only match at the start, so this checks that the report
  // begins with this text; the ten volume bins run from 0.166667 to 1 in steps of (1 - 0.166667) /
  // 10, about 0.0833.
  EXPECT_EQ(r.out.rfind(startLines("in.vtk", "out.vtk") +
                            "\nMesh:\n\tPoints: 9\n\tCells:  3\n"
                            "\t\tTetras:     1 (33.33%)\n\t\tPyramid:    1 (33.33%)\n\t\tHexahedron: 1 (33.33%)\n"
                            "\n\tVolume:  1.5\n"
                            "\t\tTetras:     0.166667 (11.11%)\n\t\tPyramid:    0.333333 (22.22%)\n"
                            "\t\tHexahedron: 1 (66.67%)\n\n"
                            "Volume:\n\t[min, avr, max] [0.166667,    0.5,      1]\n\tHistogram:\n"
                            "\t  1      0.166667 -         0.25 :            1 ( 33.33%)\n"
                            "\t  2          0.25 -     0.333333 :            0 (  0.00%)\n"
                            "\t  3      0.333333 -     0.416667 :            1 ( 33.33%)\n",
                        0),
            0u)
      << r.out;
  // Only the hexahedron has a skew; the tetrahedron and the hexahedron a shape.
  EXPECT_NE(r.out.find(sameBlock("Skew Quality", "     0,      0,      0")), std::string::npos);
  // Only two cells get a shape, so the pyramid counts as the one NAN of 3 and each defined value
  // fills 50%; the average 0.919974 is (1 + 0.839947) / 2.
  EXPECT_TRUE(endsWith(r.out,
                       "Shape Quality:\n\t[min, avr, max] [0.839947, 0.919974,      1]\n\tHistogram:\n"
                       "\t  1      0.839947 -     0.855953 :            1 ( 50.00%)\n"
                       "\t  2      0.855953 -     0.871958 :            0 (  0.00%)\n"
                       "\t  3      0.871958 -     0.887963 :            0 (  0.00%)\n"
                       "\t  4      0.887963 -     0.903968 :            0 (  0.00%)\n"
                       "\t  5      0.903968 -     0.919974 :            0 (  0.00%)\n"
                       "\t  6      0.919974 -     0.935979 :            0 (  0.00%)\n"
                       "\t  7      0.935979 -     0.951984 :            0 (  0.00%)\n"
                       "\t  8      0.951984 -     0.967989 :            0 (  0.00%)\n"
                       "\t  9      0.967989 -     0.983995 :            0 (  0.00%)\n"
                       "\t 10      0.983995 -            1 :            1 ( 50.00%)\n"
                       "\t====     0.839947 -            1 :            2 (100.00%)\n"
                       "\tNAN 1 / 3 ( 33.33%)\n\n\nwriting out.vtk\nFinish\n"))
      << r.out;
  // The write must have produced out.vtk before its text is searched.
  ASSERT_TRUE(r.files.count("out.vtk"));
  const std::string &vtk = r.files["out.vtk"];
  // Undefined values are written as 0.
  EXPECT_NE(vtk.find("CELL_TYPES 3\n12 14 10\nCELL_DATA 3\n"
                     "SCALARS CellType int\nLOOKUP_TABLE default\n12 14 10\n"
                     "SCALARS CellSize int\nLOOKUP_TABLE default\n8 5 4\n"
                     "SCALARS Volume double\nLOOKUP_TABLE default\n"
                     " 9.9999999999999989e-01  3.3333333333333331e-01  1.6666666666666666e-01\n"
                     "SCALARS SkewQuality double\nLOOKUP_TABLE default\n"
                     " 0.0000000000000000e+00  0.0000000000000000e+00  0.0000000000000000e+00\n"
                     "SCALARS WarpQuality double\nLOOKUP_TABLE default\n"),
            std::string::npos)
      << vtk;
  // ShapeQuality is the last field written; the pyramid's undefined shape appears as 0 between the
  // hexahedron's 1 and the tetrahedron's 0.839947.
  EXPECT_TRUE(endsWith(vtk, "SCALARS ShapeQuality double\nLOOKUP_TABLE default\n"
                            " 1.0000000000000000e+00  0.0000000000000000e+00  8.3994736659658209e-01\n"));
}

// The report must count 28 wedges and 2 hexahedra with total volume 2.215, must not print the
// pyramid-volume warning, and every written volume must be positive.
TEST(Solidgrade, GmshPrismsHavePositiveVolumes) {
  // gmsh's extrusion of a square into two hexahedra and of a quadrilateral
  // into 28 wedges; the volumes are those that VTK measures.
  const std::string mesh = read_file(test_data("tools/gmsh_prisms.vtk"));
  RunResult r = run_program("solidgrade", {"in.vtk", "out.vtk"}, {{"in.vtk", mesh}});
  ASSERT_EQ(r.status, 0);
  EXPECT_EQ(r.out.find("Negative pyramide volume"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\tCells:  30\n\t\tWedge:      28 (93.33%)\n\t\tHexahedron: 2 (6.67%)\n\n"
                       "\tVolume:  2.215\n\t\tWedge:      1.215 (54.85%)\n\t\tHexahedron: 1 (45.15%)\n\n"
                       "Volume:\n\t[min, avr, max] [0.0293113, 0.0738333,    0.5]\n"),
            std::string::npos)
      << r.out;
  const std::string &vtk = r.files["out.vtk"];
  // The 30 volumes follow this header in cell order.
  const std::string head = "SCALARS Volume double\nLOOKUP_TABLE default\n";
  const size_t at = vtk.find(head);
  ASSERT_NE(at, std::string::npos) << vtk;
  std::istringstream values(vtk.substr(at + head.size()));
  double v = 0, sum = 0;
  // 0.029 sits just under the reported minimum 0.0293113; if parsing stops early, fewer values are
  // summed and the sum check below fails.
  for (int c = 0; c < 30 && values >> v; ++c) {
    EXPECT_GT(v, 0.029) << c;
    sum += v;
  }
  EXPECT_NEAR(sum, 2.215, 1e-12);
}

// With tetrahedra only, every skew and warp is NaN, so min and max print as nan, the average as 0,
// and the histogram is disabled; no output argument is given, so no file is checked.
TEST(Solidgrade, TetrahedraOnlyHaveNoSkewOrWarp) {
  const std::string mesh = read_file(test_data("tools/two_tets.vtk"));
  RunResult r = run_program("solidgrade", {"in.vtk"}, {{"in.vtk", mesh}});
  ASSERT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("\tCells:  2\n\t\tTetras:     2 (100.00%)\n\n\tVolume:  0.333333\n"
                       "\t\tTetras:     0.333333 (100.00%)\n\n"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("Skew Quality:\n\t[min, avr, max] [   nan,      0,    nan]\n"
                       "\tAll values are nan. Histogram disabled\n\n"
                       "Warp Quality:\n\t[min, avr, max] [   nan,      0,    nan]\n"
                       "\tAll values are nan. Histogram disabled\n\n"),
            std::string::npos);
}

TEST(Solidgrade, VoxelMeasuresLikeTheSameHexahedron) {
  // A 2 x 1 x 1 box whose corner 5 is raised to z = 1.5; its volume is the base area times the
  // mean top height, 2 x (1 + 1.5 + 1 + 1) / 4 = 2.25.
  const std::string points = "0 0 0\n2 0 0\n2 1 0\n0 1 0\n0 0 1\n2 0 1.5\n2 1 1\n0 1 1\n";
  // The first cell is the voxel (type 11), listing nodes 2 and 3, and 6 and 7, in swapped places;
  // the second is the same box as a hexahedron (12). The CELLS size is 2 x (8 + 1) = 18.
  const std::string mesh = vtkMesh(points, 8, "8 0 1 3 2 4 5 7 6\n8 0 1 2 3 4 5 6 7\n", 2, 18, "11\n12\n");
  RunResult r = run_program("solidgrade", {"in.vtk", "out.vtk"}, {{"in.vtk", mesh}});
  ASSERT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("\t\tHexahedron: 1 (50.00%)\n\t\tVoxel:      1 (50.00%)\n"), std::string::npos);
  EXPECT_NE(r.out.find(sameBlock("Volume", "  2.25,   2.25,   2.25") + sameBlock("Skew Quality", "0.50974, 0.50974, 0.50974")),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find(sameBlock("Shape Quality", "0.860724, 0.860724, 0.860724")), std::string::npos);
  const std::string &vtk = r.files["out.vtk"];
  EXPECT_NE(vtk.find("SCALARS ShapeQuality double\nLOOKUP_TABLE default\n"
                     " 8.6072434057320168e-01  8.6072434057320168e-01\n"),
            std::string::npos)
      << vtk;
  // The file, and its cell types with it, gives the voxel as the hexahedron it is.
  EXPECT_NE(vtk.find("CELLS 2 18\n8 0 1 2 3 4 5 6 7\n8 0 1 2 3 4 5 6 7\nCELL_TYPES 2\n12 12\n"), std::string::npos)
      << vtk;
  EXPECT_NE(vtk.find("SCALARS CellType int\nLOOKUP_TABLE default\n12 12\n"
                     "SCALARS CellSize int\nLOOKUP_TABLE default\n8 8\n"),
            std::string::npos);
}

// A MESH file with two vertices and no cells still exits with status 0; every measure prints
// dashes instead of values, and with no output argument nothing is written.
TEST(Solidgrade, MeshWithoutCells) {
  const std::string mesh = "MeshVersionFormatted 1\nDimension\n3\nVertices\n2\n0 0 0 1\n1 0 0 1\nEnd\n";
  RunResult r = run_program("solidgrade", {"in.mesh"}, {{"in.mesh", mesh}});
  ASSERT_EQ(r.status, 0);
  EXPECT_TRUE(endsWith(r.out, "MESH file\n\nMesh:\n\tPoints: 2\n\tCells:  0\n\n\tVolume:  0\n\n"
                              "Volume:\n\t[min, avr, max] [-, -, -]\nSkew Quality:\n\t[min, avr, max] [-, -, -]\n"
                              "Warp Quality:\n\t[min, avr, max] [-, -, -]\nShape Quality:\n\t[min, avr, max] [-, -, -]\n"
                              "\nFinish\n"))
      << r.out;
}

// Three refusals, each with status 1: a missing input, a mesh of one triangle (type 5) rejected as
// not a volume before anything is written, and a tetrahedron whose output directory does not
// exist, so the error follows the "writing" line.
TEST(Solidgrade, RefusedInputsAndFailedWrite) {
  RunResult missing = run_program("solidgrade", {"none.vtk", "out.vtk"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_TRUE(endsWith(missing.out, "error opening file none.vtk\n")) << missing.out;
  EXPECT_TRUE(missing.files.empty());

  const std::string surface = vtkMesh("0 0 0\n1 0 0\n0 1 0\n", 3, "3 0 1 2\n", 1, 4, "5\n");
  RunResult flat = run_program("solidgrade", {"in.vtk", "out.vtk"}, {{"in.vtk", surface}});
  EXPECT_EQ(flat.status, 1);
  EXPECT_EQ(flat.out, startLines("in.vtk", "out.vtk") + "mesh is not volume\n");
  EXPECT_TRUE(flat.files.empty());

  const std::string tet = vtkMesh("0 0 0\n1 0 0\n0 1 0\n0 0 1\n", 4, "4 0 1 2 3\n", 1, 5, "10\n");
  RunResult unwritable = run_program("solidgrade", {"in.vtk", "no_dir/out.vtk"}, {{"in.vtk", tet}});
  EXPECT_EQ(unwritable.status, 1);
  EXPECT_TRUE(endsWith(unwritable.out, "writing no_dir/out.vtk\nerror writing file no_dir/out.vtk\n")) << unwritable.out;
}
