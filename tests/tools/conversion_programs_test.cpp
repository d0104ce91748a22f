#include <cgnslib.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/run_program.h"
#include "vorlix_version.h"

namespace {

const std::string kBanner = std::string(VORLIX_BANNER) + "\n";

std::string converterHelp() {
  return "Convery mesh fron one format to other\n" + kBanner +
         "Call mesh_converter file_in file_out\n\nInput files support formats:\n"
         "\t*.tec, *.dat - Tecplot structured format\n\t*.mesh - MESH format\n\t*.vtk - VTK format\n"
         "\t*multilayered.vtk - multilayered VTK format \n\t*.neu - NEU format (GAMBIT)\n"
         "\t*.neung - Neutral format (NETGEN)\n\t*.vol - Vol format (NETGEN)\n\t*.stl - STL format\n"
         "Output files support formats\n\t*.mesh - MESH format\n\t*.vtk - VTK format\n"
         "\t*.neu - NEU format (GAMBIT)\n\t*.neung - Neutral format (NETGEN)\n\t*.stl - STL format\n"
         "\t*.cgns - CGNS unstructured format\n\t*.obj - OBJ\n\t*.smesh - SMESH\nParameters\n\t-h\tprint this help\n";
}

std::map<std::string, std::string> twoTets() { return {{"in.vtk", read_file(test_data("tools/two_tets.vtk"))}}; }

}  // namespace

TEST(MeshConverter, ArgumentErrors) {
  struct Case {
    std::vector<std::string> args;
    std::string out;
  };
  const Case cases[] = {
      {{}, "Not set filein\n" + converterHelp()},
      {{"-h"}, converterHelp()},
      {{"in.vtk", "-H"}, converterHelp() + "Unknown argument -H\n"},
      {{"-"}, converterHelp() + "Unknown argument -\n"},
      {{"-help"}, converterHelp() + "Unknown argument -help\n"},
      {{"a", "b", "c"}, converterHelp() + "Too many arguments\n"},
      {{"in.vtk"}, "Not set fileout\n" + converterHelp()},
  };
  for (const Case &c : cases) {
    RunResult r = run_program("mesh_converter", c.args);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, c.out);
    EXPECT_TRUE(r.files.empty());
  }
}

TEST(MeshConverter, ConvertsAndPrintsCounts) {
  RunResult r = run_program("mesh_converter", {"in.vtk", "out.mesh"}, twoTets());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out,
            "reading in.vtk\nVTK file\n"
            "Count of points          5\nCount of cells           2\nCount of boundaries      0\nwriting\n");
  ASSERT_TRUE(r.files.count("out.mesh"));
  EXPECT_NE(r.files["out.mesh"].find(" Tetrahedra\n 2\n 1 2 3 4 3 \n"), std::string::npos) << r.files["out.mesh"];
}

TEST(MeshConverter, FailedReadAndWriteAreFailures) {
  RunResult missing = run_program("mesh_converter", {"none.vtk", "out.mesh"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.out.find("error opening file none.vtk\n"), std::string::npos) << missing.out;
  EXPECT_TRUE(missing.files.empty());
  RunResult unknown = run_program("mesh_converter", {"in.vtk", "out.xyz"}, twoTets());
  EXPECT_EQ(unknown.status, 1);
  EXPECT_NE(unknown.out.find("error writing file out.xyz\n"), std::string::npos);
  // The input is never overwritten by a failed read.
  RunResult self = run_program("mesh_converter", {"bad.vtk", "bad.vtk"}, {{"bad.vtk", "# vtk DataFile Version 3.0\n"}});
  EXPECT_EQ(self.status, 1);
  EXPECT_TRUE(self.files.empty());
}

// Files as other tools write them go through with the counts that those
// tools give for them.
TEST(MeshConverter, FilesWrittenByOtherTools) {
  struct Case {
    const char *name, *text;
    int points, cells;
  };
  const Case cases[] = {
      // An old VTK writer: an empty line before DATASET, the cells wrapped at nine numbers.
      {"old.vtk",
       "# vtk DataFile Version 2.0\nold writer\nASCII\n\nDATASET UNSTRUCTURED_GRID\nPOINTS 6 float\n"
       "0 0 0  1 0 0  0 1 0\n0 0 1  1 1 1  2 0 0\nCELLS 4 19\n4 0 1 2 3 4 1 2 3\n4 4 1 5 2 4 3 0 1\n2\n"
       "CELL_TYPES 4\n10 10 10 5\n",
       6, 4},
      // A modelling tool's OBJ export: smoothing switched off.
      {"cube.obj",
       "# exported\nmtllib cube.mtl\no Cube\nv 1 1 -1\nv 1 -1 -1\nv 1 1 1\nv 1 -1 1\nv -1 1 -1\nv -1 -1 -1\n"
       "v -1 1 1\nv -1 -1 1\nvn 0 1 0\nusemtl Material\ns off\nf 1//1 5//1 7//1 3//1\nf 4//1 3//1 7//1 8//1\n"
       "f 8//1 7//1 5//1 6//1\nf 6//1 2//1 4//1 8//1\nf 2//1 1//1 3//1 4//1\nf 6//1 5//1 1//1 2//1\n",
       8, 6},
  };
  for (const Case &c : cases) {
    RunResult r = run_program("mesh_converter", {c.name, "out.vtk"}, {{c.name, c.text}});
    EXPECT_EQ(r.status, 0) << r.out;
    char counts[128];
    std::snprintf(counts, sizeof(counts), "Count of points %10d\nCount of cells  %10d\n", c.points, c.cells);
    EXPECT_NE(r.out.find(counts), std::string::npos) << r.out;
  }
}

// meshio writes VTK as version 5.1 BINARY by default: such a file converts
// to the very files and lines that its ASCII twin gives (fixtures described
// in tests/rw_mesh/vtk_reader_v5_binary_test.cpp).
TEST(MeshConverter, BinaryVersionFiveFilesConvertAsTheirAsciiTwins) {
  struct Case {
    const char *fixture;
    int points, cells;
  };
  const Case cases[] = {{"meshio_tets", 8, 5}, {"meshio_triangles", 6, 8}};
  for (const Case &c : cases) {
    for (const char *out : {"out.vtk", "out.mesh"}) {
      SCOPED_TRACE(std::string(c.fixture) + " to " + out);
      auto convert = [&](const std::string &form) {
        return run_program("mesh_converter", {"in.vtk", out},
                           {{"in.vtk", read_file(test_data("rw_mesh/" + std::string(c.fixture) + "_" + form + ".vtk"))}});
      };
      RunResult binary = convert("binary");
      RunResult ascii = convert("ascii");
      EXPECT_EQ(binary.status, 0);
      char counts[128];
      std::snprintf(counts, sizeof(counts), "Count of points %10d\nCount of cells  %10d\n", c.points, c.cells);
      EXPECT_NE(binary.out.find("Version of VTK is 5.1, Only the points and cells will be read.\n"), std::string::npos)
          << binary.out;
      EXPECT_NE(binary.out.find(counts), std::string::npos) << binary.out;
      EXPECT_EQ(binary.out, ascii.out);
      ASSERT_TRUE(binary.files.count(out)) << binary.out;
      EXPECT_EQ(binary.files[out], ascii.files[out]);
    }
  }
}

namespace {

// A mesher's MESH file: a tetrahedron and two of its faces as boundary triangles.
const char *const kTetWithFaces =
    " MeshVersionFormatted 1\n Dimension\n 3\n Vertices\n 4\n 0 0 0 0\n 1 0 0 0\n 0 1 0 0\n 0 0 1 0\n"
    " Triangles\n 2\n 1 3 2 5\n 1 2 4 6\n Tetrahedra\n 1\n 1 2 3 4 9\n End\n";

}  // namespace

// The zone of a CGNS file counts the volume cells only; the boundary
// triangles are elements of the zone all the same.
TEST(MeshConverter, CgnsZoneOfAMixedMesh) {
  RunResult r = run_program("mesh_converter", {"in.mesh", "out.cgns"}, {{"in.mesh", kTetWithFaces}});
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("Count of points          4\nCount of cells           3\n"), std::string::npos) << r.out;
  TempDir dir;
  const std::string path = dir.file("out.cgns");
  write_file(path, r.files["out.cgns"]);
  int fn = 0, cell_dim = 0, phys_dim = 0, nsections = 0;
  char name[64];
  cgsize_t size[3] = {0, 0, 0};
  ASSERT_EQ(cg_open(path.c_str(), CG_MODE_READ, &fn), CG_OK) << cg_get_error();
  EXPECT_EQ(cg_base_read(fn, 1, name, &cell_dim, &phys_dim), CG_OK);
  EXPECT_EQ(cg_zone_read(fn, 1, 1, name, size), CG_OK);
  EXPECT_EQ(cg_nsections(fn, 1, 1, &nsections), CG_OK);
  cg_close(fn);
  EXPECT_EQ(cell_dim, 3);
  EXPECT_EQ(size[0], 4);
  EXPECT_EQ(size[1], 1);
  EXPECT_EQ(nsections, 2);  // the triangles, then the tetrahedron

  if (std::system("command -v cgnscheck >/dev/null 2>&1") != 0) GTEST_SKIP() << "cgnscheck is not installed";
  std::FILE *check = popen(("cgnscheck '" + path + "' 2>&1").c_str(), "r");
  ASSERT_NE(check, nullptr);
  std::string report;
  char line[512];
  while (std::fgets(line, sizeof(line), check) != nullptr) report += line;
  const int status = pclose(check);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << report;
  EXPECT_EQ(report.find("ERROR"), std::string::npos) << report;
}

// Damaged files end the program with the reader's message and status 1.
TEST(MeshConverter, DamagedInputsFailWithTheReadersMessage) {
  const std::string vol = "mesh3d\nvolumeelements\n1\n1 4 1 2 -2147483648 3\npoints\n3\n0 0 0\n1 0 0\n0 1 0\nendmesh\n";
  const std::string smeshNodes = "3 3 0 0\n1 0 0 0\n2 1 0 0\n3 0 1 0\n";
  struct Case {
    std::string name, text, lines;
  };
  const Case cases[] = {
      {"in.smesh", "-2 3 0 0\n", "Smesh file\nError parsing file 'in.smesh' on line 1: Error reading nodes counts;\n"},
      {"in.smesh", smeshNodes + "-1 0\n3 1 2 3\n",
       "Smesh file\nError parsing file 'in.smesh' on line 5: Error reading facet counts;\n"},
      {"in.vol", vol,
       "Vol NETGEN file\nError parsing file 'in.vol' on line 0: Error reading volumeelements. Wrong point number;\n"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.text);
    RunResult r = run_program("mesh_converter", {c.name, "out.vtk"}, {{c.name, c.text}});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "reading " + c.name + "\n" + c.lines + "error opening file " + c.name + "\n");
    EXPECT_TRUE(r.files.empty());
  }
  // A device that never ends a line, given as a file.
  TempDir dir;
  const std::string zero = dir.file("zero.obj");
  ASSERT_EQ(symlink("/dev/zero", zero.c_str()), 0);
  RunResult r = run_program("mesh_converter", {zero, "out.vtk"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "reading " + zero + "\nOBJ file\nError parsing file '" + zero +
                       "' on line 1: Line too long;\nerror opening file " + zero + "\n");
  EXPECT_TRUE(r.files.empty());
}

namespace {

// What mesh_converter prints for a file that it reads and writes.
std::string converted(const std::string &in, const std::string &format, int points, int cells, int conditions) {
  char counts[160];
  std::snprintf(counts, sizeof(counts), "Count of points     %6d\nCount of cells      %6d\nCount of boundaries %6d\n",
                points, cells, conditions);
  return "reading " + in + "\n" + format + counts + "writing\n";
}

size_t occurrences(const std::string &text, const std::string &word) {
  size_t n = 0;
  for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++n;
  return n;
}

}  // namespace

// Writers whose format cannot hold some cells or the boundary conditions say
// how many they left out, after "writing", and still succeed; a mesh that
// they hold whole prints nothing more.
TEST(MeshConverter, WritersSayWhatTheyLeaveOut) {
  const std::string mixed = read_file(test_data("tools/mixed_cells_bc.neu"));
  const std::string head = converted("in.neu", "NEU file\n", 12, 4, 6);
  // The cells line, then the conditions line: 14 condition faces in all, 6
  // of them quadrilaterals (the VTU and ngeom lines count the conditions).
  struct Case {
    std::string out, cells, conditions;
  };
  const Case cases[] = {
      {"out.nas", "writeUnstructedMeshToNasFile: missing some types of cells (3 counts)\n",
       "writeUnstructedMeshToNasFile: missing boundary conditions (14 counts)\n"},
      {"out.neung", "writeUnstructedMeshToNeutralNengetFile: missing some types of cells (3 counts)\n",
       "writeUnstructedMeshToNeutralNengetFile: missing boundary conditions (6 counts)\n"},
      {"out.mesh", "writeUnstructedMeshToMeshFile: missing some types of cells (2 counts)\n",
       "writeUnstructedMeshToMeshFile: missing boundary conditions (14 counts)\n"},
      {"out.vtk", "", "writeUnstructedMeshToVtkFile: missing boundary conditions (14 counts)\n"},
      {"out.vtu", "", "writeUnstructedMeshToVtuFile: missing boundary conditions (6 counts)\n"},
      {"out.ngeom", "", "writeUnstructedMeshToNgeomFile: missing boundary conditions (6 counts)\n"},
  };
  const std::string plainNeu = run_program("mesh_converter", {"in.vtk", "plain.neu"},
                                           {{"in.vtk", read_file(test_data("tools/mixed_cells.vtk"))}})
                                   .files["plain.neu"];
  ASSERT_NE(plainNeu.find("NBSETS"), std::string::npos);
  std::map<std::string, std::string> written;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.out);
    RunResult r = run_program("mesh_converter", {"in.neu", c.out}, {{"in.neu", mixed}});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, head + c.cells + c.conditions);
    ASSERT_EQ(r.files.count(c.out), 1u);
    written[c.out] = r.files[c.out];
    // The same mesh without conditions gives the same file (but for the
    // conditions' triangles in a Netgen neutral file) and no line on them.
    RunResult plain = run_program("mesh_converter", {"in.neu", c.out}, {{"in.neu", plainNeu}});
    EXPECT_EQ(plain.status, 0);
    EXPECT_EQ(plain.out, converted("in.neu", "NEU file\n", 12, 4, 0) + c.cells);
    if (c.out != "out.neung") EXPECT_EQ(plain.files[c.out], r.files[c.out]);
  }
  // A mesh that a writer holds whole prints what it always printed.
  struct Whole {
    std::string fixture, in, format;
    int conditions;
    std::vector<std::string> outs;
  };
  const Whole wholes[] = {
      {"two_tets.vtk", "in.vtk", "VTK file\n", 0, {"out.nas", "out.neung", "out.vtu", "out.ngeom"}},
      {"two_tets_bc.neu", "in.neu", "NEU file\n", 2, {"out.neung", "out.neu", "out.cgns"}},
  };
  for (const Whole &w : wholes)
    for (const std::string &out : w.outs) {
      RunResult r = run_program("mesh_converter", {w.in, out}, {{w.in, read_file(test_data("tools/" + w.fixture))}});
      EXPECT_EQ(r.status, 0);
      EXPECT_EQ(r.out, converted(w.in, w.format, 5, 2, w.conditions)) << w.fixture << " " << out;
      EXPECT_EQ(r.files.count(out), 1u);
    }
  // What is left out is left out: the tetrahedron alone is written.
  EXPECT_EQ(occurrences(written["out.nas"], "CTETRA"), 1u);
  EXPECT_EQ(occurrences(written["out.nas"], "CTRIA3"), 0u);
  EXPECT_NE(written["out.neung"].find("\n1\n0 2 10 12 6\n8\n"), std::string::npos) << written["out.neung"];
}

// A box of eight bricks with one condition set per side: 24 condition faces,
// all quadrilaterals. Each format that cannot hold them says how many faces
// it leaves out and the run still succeeds; the formats that hold them, and
// the same box without conditions, print nothing more.
TEST(MeshConverter, ConversionsThatDropConditionsSaySo) {
  const std::map<std::string, std::string> box = {{"box.neu", read_file(test_data("tools/bricks_six_sides.neu"))}};
  const std::string nasCells = "writeUnstructedMeshToNasFile: missing some types of cells (8 counts)\n";
  const std::string neungCells = "writeUnstructedMeshToNeutralNengetFile: missing some types of cells (8 counts)\n";
  struct Case {
    std::string out, cells, conditions;
  };
  const Case cases[] = {
      {"out.mesh", "", "writeUnstructedMeshToMeshFile: missing boundary conditions (24 counts)\n"},
      {"out.vtk", "", "writeUnstructedMeshToVtkFile: missing boundary conditions (24 counts)\n"},
      {"out.nas", nasCells, "writeUnstructedMeshToNasFile: missing boundary conditions (24 counts)\n"},
      {"out.neung", neungCells, "writeUnstructedMeshToNeutralNengetFile: missing boundary conditions (24 counts)\n"},
      {"out.neu", "", ""},
      {"out.cgns", "", ""},
  };
  std::map<std::string, std::string> written;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.out);
    RunResult r = run_program("mesh_converter", {"box.neu", c.out}, box);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, converted("box.neu", "NEU file\n", 27, 8, 6) + c.cells + c.conditions);
    ASSERT_EQ(r.files.count(c.out), 1u);
    written[c.out] = r.files[c.out];
  }
  // The conditions are gone from the MESH and VTK files, and kept in GAMBIT's.
  for (const char *name : {"out.mesh", "out.vtk", "out.neu"}) {
    RunResult back = run_program("mesh_converter", {name, "back.neu"}, {{name, written[name]}});
    EXPECT_EQ(back.status, 0);
    const bool kept = std::string(name) == "out.neu";
    EXPECT_NE(back.out.find(kept ? "Count of boundaries      6\n" : "Count of boundaries      0\n"), std::string::npos)
        << name << "\n" << back.out;
  }
  // The same box without conditions: only the cells lines.
  for (const Case &c : cases) {
    SCOPED_TRACE(c.out);
    RunResult r = run_program("mesh_converter", {"box.vtk", c.out}, {{"box.vtk", written["out.vtk"]}});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, converted("box.vtk", "VTK file\n", 27, 8, 0) + c.cells);
    EXPECT_EQ(r.files.count(c.out), 1u);
  }
}

// A Netgen volume file of a mixed mesh reads back with the same cells, node
// orders and boundary conditions.
TEST(MeshConverter, NetgenVolumeRoundTripOfMixedCells) {
  const std::string vtk = read_file(test_data("tools/mixed_cells.vtk"));
  RunResult out = run_program("mesh_converter", {"in.vtk", "x.vol"}, {{"in.vtk", vtk}});
  ASSERT_EQ(out.status, 0);
  EXPECT_EQ(out.out, converted("in.vtk", "VTK file\n", 12, 4, 0));
  // Netgen's first face points out of the cell: the hexahedron's and the
  // pyramid's bases are listed backwards and the tetrahedron's third and
  // fourth nodes exchanged; the wedge is listed as it is.
  EXPECT_NE(out.files["x.vol"].find("volumeelements\n4\n0 8 1 4 3 2 5 8 7 6\n0 5 5 8 7 6 9\n0 6 2 10 6 3 11 7\n"
                                    "0 4 2 10 12 6\n"),
            std::string::npos)
      << out.files["x.vol"];
  RunResult back = run_program("mesh_converter", {"x.vol", "back.vtk"}, {{"x.vol", out.files["x.vol"]}});
  ASSERT_EQ(back.status, 0) << back.out;
  EXPECT_EQ(back.out, converted("x.vol", "Vol NETGEN file\n", 12, 4, 0));
  EXPECT_NE(back.files["back.vtk"].find("CELLS 4 27\n8 0 1 2 3 4 5 6 7\n5 4 5 6 7 8\n6 1 9 5 2 10 6\n4 1 9 5 11\n"
                                        "CELL_TYPES 4\n12 14 13 10\n"),
            std::string::npos)
      << back.files["back.vtk"];

  // The conditions travel as surface elements and come back to the same faces.
  const std::string neu = read_file(test_data("tools/mixed_cells_bc.neu"));
  RunResult withBc = run_program("mesh_converter", {"in.neu", "x.vol"}, {{"in.neu", neu}});
  ASSERT_EQ(withBc.status, 0);
  RunResult neuBack = run_program("mesh_converter", {"x.vol", "back.neu"}, {{"x.vol", withBc.files["x.vol"]}});
  ASSERT_EQ(neuBack.status, 0) << neuBack.out;
  EXPECT_NE(neuBack.out.find("Count of boundaries      6\n"), std::string::npos) << neuBack.out;
  EXPECT_EQ(neuBack.files["back.neu"], neu);

  // A voxel goes into the file, and comes back, as the hexahedron it is.
  const std::string voxel =
      "# vtk DataFile Version 3.0\nvoxel\nASCII\nDATASET UNSTRUCTURED_GRID\nPOINTS 8 double\n"
      "0 0 0\n1 0 0\n0 1 0\n1 1 0\n0 0 1\n1 0 1\n0 1 1\n1 1 1\nCELLS 1 9\n8 0 1 2 3 4 5 6 7\nCELL_TYPES 1\n11\n";
  RunResult vox = run_program("mesh_converter", {"in.vtk", "v.vol"}, {{"in.vtk", voxel}});
  ASSERT_EQ(vox.status, 0);
  EXPECT_NE(vox.files["v.vol"].find("volumeelements\n1\n0 8 1 3 4 2 5 7 8 6\n"), std::string::npos);
  RunResult hex = run_program("mesh_converter", {"v.vol", "v.vtk"}, {{"v.vol", vox.files["v.vol"]}});
  ASSERT_EQ(hex.status, 0);
  EXPECT_NE(hex.files["v.vtk"].find("CELLS 1 9\n8 0 1 3 2 4 5 7 6\nCELL_TYPES 1\n12\n"), std::string::npos)
      << hex.files["v.vtk"];
}

TEST(MeshTransformer, MatrixPointsAndInversion) {
  const std::vector<std::string> identity = {"1", "0", "0", "0", "0", "1", "0", "0", "0", "0", "1", "0", "7", "7", "7", "7"};
  std::vector<std::string> args = {"in.vtk", "out.vtk", "2", "0", "0", "1", "0", "1", "0", "0",
                                   "0", "0", "1", "0", "9", "9", "9", "9"};
  RunResult r = run_program("mesh_transformer", args, twoTets());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "Start\n" + kBanner +
                       "reading in.vtk\nVTK file\nCount of boundaries 0\ntransform\nmatrix:\n"
                       "\t\t2.00e+00\t0.00e+00\t0.00e+00\t1.00e+00\n\t\t0.00e+00\t1.00e+00\t0.00e+00\t0.00e+00\n"
                       "\t\t0.00e+00\t0.00e+00\t1.00e+00\t0.00e+00\n\t\t9.00e+00\t9.00e+00\t9.00e+00\t9.00e+00\n"
                       "writing\nFinish\n");
  EXPECT_NE(r.files["out.vtk"].find("POINTS 5 double\n"), std::string::npos);
  EXPECT_NE(r.files["out.vtk"].find(" 1.5000000000000000e+00"), std::string::npos) << r.files["out.vtk"];

  std::vector<std::string> invert = {"in.vtk", "out.vtk"};
  invert.insert(invert.end(), identity.begin(), identity.end());
  invert.push_back("1");
  RunResult inv = run_program("mesh_transformer", invert, twoTets());
  EXPECT_NE(inv.out.find("writing\ninvert\nFinish\n"), std::string::npos);
  EXPECT_NE(inv.files["out.vtk"].find("4 0 2 1 3\n"), std::string::npos) << inv.files["out.vtk"];

  RunResult few = run_program("mesh_transformer", std::vector<std::string>(args.begin(), args.end() - 1));
  EXPECT_EQ(few.status, 1);
  EXPECT_EQ(few.out, "Start\n" + kBanner +
                         "Format \"mesh_transformer file_in file_out t11 t12 t13 t14 t21 t22 t23 t24 t31 t32 t33 "
                         "t34 t41 t42 t43 t44\"\n");
}

TEST(GridToVtk, WritesStructuredGrid) {
  RunResult r = run_program("grid_to_vtk", {"g.dat", "g.vtk"}, {{"g.dat", read_file(test_data("tools/grid.dat"))}});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "Start\n" + kBanner + "reading dat/tec g.dat\nwrite vtk structured grid g.vtk\nFinish\n");
  EXPECT_NE(r.files["g.vtk"].find("DATASET STRUCTURED_GRID\nDIMENSIONS 3 2 1\n"), std::string::npos) << r.files["g.vtk"];
  RunResult missing = run_program("grid_to_vtk", {"none.dat", "g.vtk"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_TRUE(missing.files.empty());
  RunResult few = run_program("grid_to_vtk", {"g.dat"});
  EXPECT_EQ(few.out, "Start\n" + kBanner + "Format \"grid_to_vtk file_in file_out\"\n");
}
