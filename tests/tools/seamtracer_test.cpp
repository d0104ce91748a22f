/*
 * Runs seamtracer on a unit square of two triangles with materials 0 and 1, and checks stdout and
 * the contours file exactly. help() and head() rebuild the fixed help and start text. kComments is
 * the header that every contours file starts with, even when no contour follows. The tests cover
 * argument errors, refused inputs and the choice of material, where -1 selects the outer boundary.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/run_program.h"
#include "vorlix_version.h"

namespace {

std::string help() {
  return "Extract materials borders\nand write them to file\n" + std::string(VORLIX_BANNER) +
         "\nCall seamtracer file_in [fileOut] [material]\nTo extract outer boundary use -1 for material \n\n"
         "Input file support formats:\n\t*.mesh - MESH format\n\t*.vtk - VTK format\n\t*.neu - NEU format (GAMBIT)\n"
         "\t*.vol - Vol format (NETGEN)\n\t*.neung - Neutral format (NETGEN)\n"
         "Output file supports formats:\n\t*.txt - TXT format\nParameters\n\t-h\tprint this help\n";
}

const std::string kComments =
    "# Material contours_number\n# \tcontour1_cyclic contour1_size\n# \tcontour1_points[0] contour1_points[1] ...\n"
    "# \t...\n";

// The unit square as two triangles (0 1 2) and (0 2 3) with the given materials.
std::string square(int m0, int m1) {
  // The diagonal 0-2 splits the square, so material 0 owns triangle 0 1 2 and material 1 owns
  // triangle 0 2 3.
  return "# vtk DataFile Version 3.0\nt\nASCII\nDATASET UNSTRUCTURED_GRID\nPOINTS 4 double\n0 0 0\n1 0 0\n1 1 0\n0 1 0\n"
         "CELLS 2 8\n3 0 1 2\n3 0 2 3\nCELL_TYPES 2\n5\n5\nCELL_DATA 2\nSCALARS material int 1\nLOOKUP_TABLE default\n" +
         std::to_string(m0) + "\n" + std::to_string(m1) + "\n";
}

std::string head(const std::string &out, const std::string &material_line) {
  return "Start seamtracer \nConfig:\n\tfileIn  : `in.vtk`\n\tfileOut  : `" + out + "`\n" + material_line +
         "Reading in.vtk\nVTK file\n";
}

}  // namespace

TEST(Seamtracer, ArgumentErrors) {
  // Every argument problem, -h included, ends with this pair and exit 1.
  const std::string stop = "Cannot parse args\nFinish\n";
  struct Case {
    std::vector<std::string> args;
    std::string out;
  };
  const Case cases[] = {
      {{}, help() + "Set file in\n" + stop},
      {{"-h"}, help() + stop},
      {{"in.vtk", "-h"}, help() + stop},
      {{"a", "b", "0", "d"}, help() + "To many arguments\n" + stop},
  };
  for (const Case &c : cases) {
    RunResult r = run_program("seamtracer", c.args);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, c.out);
    EXPECT_TRUE(r.files.empty());
  }
}

TEST(Seamtracer, RefusedInputs) {
  RunResult missing = run_program("seamtracer", {"none.vtk"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.out.find("Error opening file none.vtk\n"), std::string::npos) << missing.out;
  EXPECT_TRUE(missing.files.empty());
  const std::string quad =
      "# vtk DataFile Version 3.0\nt\nASCII\nDATASET UNSTRUCTURED_GRID\nPOINTS 4 double\n0 0 0\n1 0 0\n1 1 0\n0 1 0\n"
      "CELLS 1 5\n4 0 1 2 3\nCELL_TYPES 1\n9\n";
  // Cell type 9 is a quad; the file reads, but the run stops before any output because the surface
  // is not all triangles.
  RunResult q = run_program("seamtracer", {"in.vtk"}, {{"in.vtk", quad}});
  EXPECT_EQ(q.status, 1);
  EXPECT_EQ(q.out, head("contours.txt", "") + "Is not triangle surface\n");
  EXPECT_TRUE(q.files.empty());
}

TEST(Seamtracer, SectionsPerMaterial) {
  // Each section is a material and its contour count, then a cyclic flag and point count, then the
  // point numbers. The outer contour runs through all four corners.
  const std::string m0 = "0 1\n\t1 3\n\t0 1 2 \n", m1 = "1 1\n\t1 3\n\t0 3 2 \n", outside = "-1 1\n\t1 4\n\t0 1 2 3 \n";
  struct Case {
    std::vector<std::string> args;
    std::string out, file;
  };
  // An unknown negative material -5 is reported before the config and then ignored, so all
  // materials are written. A non-negative material 7 with no contours leaves only the header in
  // the file.
  const Case cases[] = {
      {{"in.vtk"},
       head("contours.txt", "") + "Material 0 with 2 contours\nMaterial 1 with 2 contours\nMaterial -1 with 2 contours\n",
       m0 + m1 + outside},
      {{"in.vtk", "x.txt", "0"},
       head("x.txt", "\t Contours will de extracted for material 0 \n") + "Material 0 with 2 contours\n", m0},
      {{"in.vtk", "x.txt", "-1"},
       head("x.txt", "\t Contours will de extracted for material -1 \n") + "Material -1 with 2 contours\n", outside},
      {{"in.vtk", "x.txt", "-5"},
       "Unknown material -5\n" + head("x.txt", "") +
           "Material 0 with 2 contours\nMaterial 1 with 2 contours\nMaterial -1 with 2 contours\n",
       m0 + m1 + outside},
      {{"in.vtk", "x.txt", "7"},
       head("x.txt", "\t Contours will de extracted for material 7 \n") +
           "Material 7 doesn't exist or haven't any contours \n",
       ""},
  };
  for (const Case &c : cases) {
    RunResult r = run_program("seamtracer", c.args, {{"in.vtk", square(0, 1)}});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, c.out + "Finish\n");
    // Without a second argument the output goes to contours.txt.
    const std::string name = c.args.size() > 1 ? c.args[1] : "contours.txt";
    EXPECT_EQ(r.files[name], kComments + c.file) << name;
  }
}
