/*
 * Runs mesh_compiler through run_program on small VTK and NEU inputs. The tool appends its inputs
 * in order, glues points closer than the epsilon, can optionally collapse or merge duplicate
 * cells, and writes one mesh. Tests check the help and argument reasons, glued points and cells,
 * epsilon edge cases, shifted boundary condition ids and the runs that fail. Output blocks are cut
 * with cellsBlock, or with meshSection after bc_surface_extractor re-reads a written NEU file.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/run_program.h"
#include "tools/tool_fixtures.h"

namespace {

std::string compilerHelp() {
  // Each argument error prints this text exactly, with "Not set" reasons before it and other
  // reasons after it.
  return "Compile meshes with gluing into unstructed mesh with\n" + bannerLine() +
         "Call mesh_compiler [-e %epsilon%] (file_in1)+ file_out\n\nInput files support formats:\n"
         "\t*.tec, *.dat - Tecplot structured format\n\t*.mesh - MESH format\n\t*.vtk - VTK format\n"
         "\t*multilayered.vtk - multilayered VTK format \n\t*.neu - NEU format (GAMBIT)\n"
         "\t*.vol - Vol format (NETGEN)\n\t*.neung - Neutral format (NETGEN)\n\t*.stl - STL format\n"
         "Output files support formats\n\t*.mesh - MESH format\n\t*.vtk - VTK format\n"
         "\t*.neu - NEU format (GAMBIT)\n\t*.neung - Neutral format (NETGEN)\n\t*.stl - STL format\n"
         "\t*.cgns - CGNS unstructured format\n\t*.obj - OBJ\n\t*.smesh - SMESH\nParameters\n\t-h\tprint this help\n"
         "\t-e %epsilon%\tset gluing epsilon (float). Default 1.e-6\n"
         "\t--merge-cells [type]\tenable merging cells and set type (default collapse)\n"
         "\t\tcollapse - delete duplicate cells\n\t\tmerge - merge duplicate cells in one\n";
}

// Two triangles; the second is [1, 2, 3] of the other file, [0, 1, 2] here.
const char *const kLeft =
    "# vtk DataFile Version 3.0\nleft\nASCII\nDATASET UNSTRUCTURED_GRID\nPOINTS 4 double\n"
    "0 0 0\n1 0 0\n1 1 0\n0 1 0\nCELLS 2 8\n3 0 1 2\n3 0 2 3\nCELL_TYPES 2\n5\n5\n";
// The same points as kLeft in another order plus (2, 0, 0), so gluing maps right's points 0, 1, 2
// and 3 to 1, 2, 0 and a new point 4.
const char *const kRight =
    "# vtk DataFile Version 3.0\nright\nASCII\nDATASET UNSTRUCTURED_GRID\nPOINTS 4 double\n"
    "1 0 0\n1 1 0\n0 0 0\n2 0 0\nCELLS 2 8\n3 2 0 1\n3 0 3 1\nCELL_TYPES 2\n5\n5\n";

std::map<std::string, std::string> twoPieces() { return {{"left.vtk", kLeft}, {"right.vtk", kRight}}; }

// The CELLS block of a written VTK file up to CELL_TYPES.
std::string cellsBlock(const std::string &vtk) {
  // When CELL_TYPES is missing, the length underflows and substr runs to the end of the text.
  const size_t at = vtk.find("CELLS "), end = vtk.find("CELL_TYPES");
  return at == std::string::npos ? std::string() : vtk.substr(at, end - at);
}

}  // namespace

TEST(MeshCompiler, ArgumentErrors) {
  struct Case {
    std::vector<std::string> args;
    std::string out;
  };
  // Any -h prints only the help, even between file names. The last name is the output, so one name
  // lacks a fileout, and -e needs a value.
  const Case cases[] = {
      {{}, "Not set filein\n" + compilerHelp()},
      {{"-h"}, compilerHelp()},
      {{"a.vtk", "-h", "b.vtk"}, compilerHelp()},
      {{"a.vtk", "-x"}, compilerHelp() + "Unknown argument -x\n"},
      {{"-"}, compilerHelp() + "Unknown argument -\n"},
      {{"-help"}, compilerHelp() + "Unknown argument -help\n"},
      {{"a.vtk", "-e"}, compilerHelp() + "Don't set epsilon after -e\n"},
      {{"-e", "0.1"}, "Not set filein\n" + compilerHelp()},
      {{"a.vtk"}, "Not set fileout\n" + compilerHelp()},
      {{"--merge-cells", "merge", "a.vtk"}, "Not set fileout\n" + compilerHelp()},
  };
  for (const Case &c : cases) {
    RunResult r = run_program("mesh_compiler", c.args);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, c.out);
    EXPECT_TRUE(r.files.empty());
  }
}

TEST(MeshCompiler, InputsAppendedInOrderAndGlued) {
  RunResult r = run_program("mesh_compiler", {"left.vtk", "right.vtk", "out.vtk"}, twoPieces());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out,
            "gluing_epsilon=1e-06\nreading left.vtk\nVTK file\nreading right.vtk\nVTK file\ngluing meshes\n"
            "\t8 points gluing to 5 points\nCount of boundaries 0\nwriting\n");
  const std::string &vtk = r.files["out.vtk"];
  EXPECT_NE(vtk.find("POINTS 5 double\n"
                     " 0.0000000000000000e+00  0.0000000000000000e+00  0.0000000000000000e+00\n"
                     " 1.0000000000000000e+00  0.0000000000000000e+00  0.0000000000000000e+00\n"
                     " 1.0000000000000000e+00  1.0000000000000000e+00  0.0000000000000000e+00\n"
                     " 0.0000000000000000e+00  1.0000000000000000e+00  0.0000000000000000e+00\n"
                     " 2.0000000000000000e+00  0.0000000000000000e+00  0.0000000000000000e+00\n"),
            std::string::npos)
      << vtk;
  // Right's cells become (0,1,2), a copy of left's first cell that is kept without --merge-cells,
  // and (1,4,2).
  EXPECT_EQ(cellsBlock(vtk), "CELLS 4 16\n3 0 1 2\n3 0 2 3\n3 0 1 2\n3 1 4 2\n");
}

TEST(MeshCompiler, ZeroEpsilonSkipsGluing) {
  RunResult r = run_program("mesh_compiler", {"-e", "0", "left.vtk", "right.vtk", "out.vtk"}, twoPieces());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out,
            "gluing_epsilon=0\nreading left.vtk\nVTK file\nreading right.vtk\nVTK file\nCount of boundaries 0\nwriting\n");
  EXPECT_NE(r.files["out.vtk"].find("POINTS 8 double\n"), std::string::npos);
}

TEST(MeshCompiler, ToleranceBeyondTheMeshGluesEveryPoint) {
  // A tolerance at least as large as the mesh puts every point within reach of one, so 8 points
  // become 1 and cell #0 collapses to an empty cell.
  for (const char *eps : {"inf", "1e308"}) {
    RunResult r = run_program("mesh_compiler", {"-e", eps, "left.vtk", "right.vtk", "out.vtk"}, twoPieces());
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("gluing meshes\n\t8 points gluing to 1 points\n"
                         "\twarning simplify cell #0 tri [ 0, 0, 0] to empty cell\n"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.files["out.vtk"].find("POINTS 1 double\n"), std::string::npos) << eps;
  }
  // Not a positive tolerance: no gluing at all.
  RunResult nan = run_program("mesh_compiler", {"-e", "nan", "left.vtk", "right.vtk", "out.vtk"}, twoPieces());
  EXPECT_EQ(nan.status, 0);
  EXPECT_EQ(nan.out.find("gluing meshes"), std::string::npos) << nan.out;
  EXPECT_NE(nan.files["out.vtk"].find("POINTS 8 double\n"), std::string::npos);
}

TEST(MeshCompiler, MergeCells) {
  struct Case {
    std::vector<std::string> args;
    std::string countLine, cells;
  };
  const Case cases[] = {
      {{"--merge-cells", "merge", "left.vtk", "right.vtk", "out.vtk"}, "\t4 points gluing to 3 points\n",
       "CELLS 3 12\n3 0 1 2\n3 0 2 3\n3 1 4 2\n"},
      {{"--merge-cells", "collapse", "left.vtk", "right.vtk", "out.vtk"}, "\t4 points gluing to 2 points\n",
       "CELLS 2 8\n3 0 2 3\n3 1 4 2\n"},
      // A name after the flag is still an input; the type stays collapse.
      {{"--merge-cells", "left.vtk", "right.vtk", "out.vtk"}, "\t4 points gluing to 2 points\n",
       "CELLS 2 8\n3 0 2 3\n3 1 4 2\n"},
      {{"left.vtk", "right.vtk", "out.vtk", "--merge-cells"}, "\t4 points gluing to 2 points\n",
       "CELLS 2 8\n3 0 2 3\n3 1 4 2\n"},
  };
  for (const Case &c : cases) {
    RunResult r = run_program("mesh_compiler", c.args, twoPieces());
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("\t8 points gluing to 5 points\n" + c.countLine + "Count of boundaries 0\nwriting\n"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(cellsBlock(r.files["out.vtk"]), c.cells);
  }
}

TEST(MeshCompiler, ConditionsOfLaterInputsGetNewIds) {
  // The same NEU file is read twice with gluing off, so the second copy's points and conditions
  // are added after the first's.
  RunResult r = run_program("mesh_compiler", {"-e", "0", "a.neu", "b.neu", "out.neu"},
                            fixtures({{"a.neu", "two_tets_bc.neu"}, {"b.neu", "two_tets_bc.neu"}}));
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("Count of boundaries 4\nwriting\n"), std::string::npos) << r.out;
  RunResult faces = run_program("bc_surface_extractor", {"m.neu", "f.mesh"}, {{"m.neu", r.files["out.neu"]}});
  EXPECT_EQ(meshSection(faces.files["f.mesh"], "Triangles"),
            " Triangles\n 6\n 1 2 4 1 \n 2 3 4 1 \n 1 3 5 2 \n 6 7 9 4 \n 7 8 9 4 \n 6 8 10 5 \n End\n");
}

TEST(MeshCompiler, ConditionIdsThatCannotBeShiftedStopTheRun) {
  // The largest id first: the next input's ids would pass it; the largest id
  // second: shifted past the first input's ids it leaves the int range.
  struct Case {
    std::vector<std::string> args;
    std::string tail;
  };
  const Case cases[] = {
      {{"big.neu", "a.neu", "out.neu"},
       "reading a.neu\nNEU file\nerror appending mesh: boundary condition id 1 cannot be shifted by 2147483648\n"
       "error opening file a.neu\n"},
      {{"a.neu", "big.neu", "out.neu"},
       "reading big.neu\nNEU file\nerror appending mesh: boundary condition id 2147483647 cannot be shifted by 3\n"
       "error opening file big.neu\n"},
  };
  for (const Case &c : cases) {
    RunResult r = run_program("mesh_compiler", c.args,
                              fixtures({{"a.neu", "two_tets_bc.neu"}, {"big.neu", "two_tets_largest_bc_id.neu"}}));
    EXPECT_EQ(r.status, 1);
    // After the append error the input is also reported as not opened, and no output is written.
    EXPECT_TRUE(outputEndsWith(r.out, c.tail)) << r.out;
    EXPECT_TRUE(r.files.empty());
  }
}

TEST(MeshCompiler, UnreadableInputStopsTheRun) {
  RunResult r = run_program("mesh_compiler", {"left.vtk", "none.vtk", "right.vtk", "out.vtk"}, twoPieces());
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("reading none.vtk\n"), std::string::npos);
  EXPECT_NE(r.out.find("error opening file none.vtk\n"), std::string::npos) << r.out;
  // The run stops at the first unreadable input, so the file after it is never read.
  EXPECT_EQ(r.out.find("reading right.vtk"), std::string::npos);
  EXPECT_TRUE(r.files.empty());

  RunResult bad = run_program("mesh_compiler", {"left.vtk", "out.unknown"}, twoPieces());
  EXPECT_EQ(bad.status, 1);
  // An unknown output extension fails only at the write step.
  EXPECT_NE(bad.out.find("writing\nerror writing file out.unknown\n"), std::string::npos) << bad.out;
}

TEST(MeshCompiler, CollapsedCellsKeepTheirConditionsOnTheirFaces) {
  // Bricks, wedges, pyramids and tetrahedra with coincident points, each with
  // an entry on every face, the entries shuffled over three conditions (two
  // faces twice): the repaired cells take their entries along to the faces
  // with the same nodes, emptied cells lose theirs.
  RunResult r = run_program("mesh_compiler", {"-e", "1e-6", "in.neu", "out.neu"},
                            fixtures({{"in.neu", "collapsing_cells_bcs.neu"}}));
  EXPECT_EQ(r.status, 0);
  // 54 points become 43, and only cells #5 and #6 become empty. The written file must match the
  // stored reference byte for byte.
  EXPECT_EQ(r.out,
            "gluing_epsilon=1e-06\nreading in.neu\nNEU file\ngluing meshes\n\t54 points gluing to 43 points\n"
            "\twarning simplify cell #5 pyr [ 24, 25, 26, 27, 26] to empty cell\n"
            "\twarning simplify cell #6 tetra [ 28, 29, 30, 28] to empty cell\nCount of boundaries 3\nwriting\n");
  EXPECT_EQ(r.files["out.neu"], read_file(test_data("tools/collapsing_cells_bcs_glued.neu")));
}
