/*
 * Checks the reader and writer of the .vol volume-mesh text through vol_netgen_mesh_struct. The
 * record holds points; volume elements as connectivity, type codes, sizes, offsets and materials;
 * and surface elements as boundary conditions, sizes, offsets, connectivity and UV pairs. A small
 * record is written and compared with fixed text, then read back. Hand-written files check that
 * sections may come in any order. Malformed files are checked for status 1, message and line
 * number. Other tests cover the gz flag when zlib is off, the line-output helper, and the count
 * printed when identification sections are skipped.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rw_mesh/error_state.h"
#include "rw_mesh/netgen_volume.h"
#include "support/run_program.h"

namespace {

// Four points, one tetrahedron of material 3 and one boundary triangle.
vol_netgen_mesh_struct tetraRecord() {
  // Initialising first gives every field a defined value before the test fills in the ones it
  // uses.
  vol_netgen_mesh_struct r;
  vol_netgen_mesh_struct_init(&r);
  r.npoints = 4;
  r.points = {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1.5};
  r.nvol = 1;
  r.volConn = {0, 1, 2, 3};
  // Type 10 marks a tetrahedron. volOffsets has nvol+1 entries, and element i uses
  // volConn[volOffsets[i]] up to volConn[volOffsets[i+1]].
  r.volTypes = {10};
  r.volSizes = {4};
  r.volOffsets = {0, 4};
  r.volMat = {3};
  r.nsurf = 1;
  r.surfBc = {2};
  r.surfSizes = {3};
  r.surfOffsets = {0, 3};
  r.surfConn = {0, 2, 1};
  // One u,v pair for the triangle; the expected text shows that pair once for each of its three
  // nodes.
  r.surfUV = {0.5, 0.25};
  return r;
}

// Expected writer output. The surface line reads surfnr 1, bcnr 2, domin 1, domout 0, three nodes,
// "1 3 2" from {0,2,1}, then the UV pairs. The volume line reads material 3, four nodes "1 2 4 3".
// Edge segments are written with count 0, and points use six decimals.
const char *const kTetraFile =
    "mesh3d\ndimension\n3\ngeomtype\n12\n"
    "\n# surfnr    bcnr   domin  domout      np      p1      p2      p3\nsurfaceelementsuv\n1\n"
    "1 2 1 0 3 1 3 2 0.500000 0.250000 0.500000 0.250000 0.500000 0.250000\n"
    "\n#  matnr      np      p1      p2      p3      p4\nvolumeelements\n1\n3 4 1 2 4 3\n"
    "\n# surfid  0   p1   p2   trignum1    trignum2   domin/surfnr1    domout/surfnr2   ednr1   dist1   ednr2   "
    "dist2\nedgesegmentsgi2\n0\n\n"
    "#          X             Y             Z\npoints\n4\n"
    "0.000000 0.000000 0.000000\n1.000000 0.000000 0.000000\n0.000000 1.000000 0.000000\n"
    "0.000000 0.000000 1.500000\n"
    "\nendmesh\n";

int readVol(const std::string &path, vol_netgen_mesh_struct *r) {
  return read_format_vol_netgen_mesh_struct(r, path.c_str());
}

void expectSameVolumeElements(const vol_netgen_mesh_struct &back, const vol_netgen_mesh_struct &r) {
  EXPECT_EQ(back.nvol, r.nvol);
  EXPECT_EQ(back.volConn, r.volConn);
  EXPECT_EQ(back.volTypes, r.volTypes);
  EXPECT_EQ(back.volSizes, r.volSizes);
  EXPECT_EQ(back.volOffsets, r.volOffsets);
  EXPECT_EQ(back.volMat, r.volMat);
}

}  // namespace

TEST(NetgenVolume, WritesAndReadsBack) {
  TempDir dir;
  std::string path = dir.file("t.vol");
  vol_netgen_mesh_struct r = tetraRecord();
  ASSERT_EQ(write_format_vol_netgen_mesh_struct(&r, path.c_str()), 0);
  // The tetrahedron's third and fourth nodes are exchanged in the file.
  EXPECT_EQ(read_file(path), kTetraFile);
  vol_netgen_mesh_struct back;
  ASSERT_EQ(readVol(path, &back), 0) << __error_comment;
  EXPECT_EQ(back.dim, 3);
  EXPECT_EQ(back.npoints, 4);
  EXPECT_EQ(back.points, r.points);
  EXPECT_EQ(back.nvol, 1);
  expectSameVolumeElements(back, r);
  EXPECT_EQ(back.nsurf, 1);
  EXPECT_EQ(back.surfBc, r.surfBc);
  EXPECT_EQ(back.surfSizes, r.surfSizes);
  EXPECT_EQ(back.surfOffsets, r.surfOffsets);
  EXPECT_EQ(back.surfConn, r.surfConn);
  // UV values are not read back, so surfUV stays empty even though the file holds them.
  EXPECT_TRUE(back.surfUV.empty());
  // Freeing resets the counts and empties the arrays.
  vol_netgen_mesh_struct_free(&back);
  EXPECT_EQ(back.nvol, 0);
  EXPECT_TRUE(back.points.empty());
}

TEST(NetgenVolume, WriterVariants) {
  TempDir dir;
  std::string path = dir.file("w.vol");
  // Without masks and parameters: zeros. A hexahedron is listed with its
  // base backwards, as Netgen lists it.
  vol_netgen_mesh_struct r = tetraRecord();
  r.surfBc.clear();
  r.surfUV.clear();
  r.volMat.clear();
  // Four extra points are added, each coordinate set to 2.0, so the hexahedron's eight nodes all
  // exist.
  r.npoints = 8;
  r.points.resize(24, 2.0);
  r.volConn = {0, 1, 2, 3, 4, 5, 6, 7};
  r.volTypes = {12};
  r.volSizes = {8};
  r.volOffsets = {0, 8};
  ASSERT_EQ(write_format_vol_netgen_mesh_struct(&r, path.c_str()), 0);
  std::string text = read_file(path);
  EXPECT_NE(text.find("\n1 0 1 0 3 1 3 2 0.000000 0.000000 0.000000 0.000000 0.000000 0.000000\n"),
            std::string::npos);
  // Hexahedron {0..7} with no material gives "0 8 1 4 3 2 5 8 7 6": each group of four keeps its
  // first node and reverses the other three, and all nodes are shifted to 1-based. Reading undoes
  // this and gives back type 12 and the original order.
  EXPECT_NE(text.find("\n0 8 1 4 3 2 5 8 7 6\n"), std::string::npos);
  vol_netgen_mesh_struct back;
  ASSERT_EQ(readVol(path, &back), 0) << __error_comment;
  EXPECT_EQ(back.volConn, r.volConn);
  EXPECT_EQ(back.volTypes, r.volTypes);

  // Two-dimensional points get z = 0 (three values per point in the file).
  vol_netgen_mesh_struct flat;
  // Two points of two coordinates each. The writer pads each with z = 0 so that every point line
  // has three values.
  flat.dim = 2;
  flat.npoints = 2;
  flat.points = {1, 2, 3, 4};
  ASSERT_EQ(write_format_vol_netgen_mesh_struct(&flat, path.c_str()), 0);
  EXPECT_NE(read_file(path).find("points\n2\n1.000000 2.000000 0.000000\n3.000000 4.000000 0.000000\n"),
            std::string::npos);

  r = tetraRecord();
  r.volConn[3] = 4;  // no such point
  EXPECT_EQ(write_format_vol_netgen_mesh_struct(&r, dir.file("x.vol").c_str()), 1);
  EXPECT_STREQ(__error_comment, "Inconsistent volume mesh record");
  // The third argument 1 asks for gzip output; in this build it fails with the zlib message
  // instead of writing.
  EXPECT_EQ(_write_format_vol_netgen_mesh_struct(&flat, dir.file("x.vol").c_str(), 1), 1);
  EXPECT_STREQ(__error_comment, "ZLIB disabled, GZ unsupported");
  EXPECT_EQ(write_format_vol_netgen_mesh_struct(&flat, dir.file("no/x.vol").c_str()), 1);
  EXPECT_STREQ(__error_comment, "Can't find file");
}

// Every kind of volume element comes back with its type and the node order
// it was written from.
TEST(NetgenVolume, MixedElementsReadBackInTheirOrder) {
  TempDir dir;
  std::string path = dir.file("mixed.vol");
  vol_netgen_mesh_struct r = tetraRecord();
  r.npoints = 9;
  r.points.resize(27, 0.5);
  r.nvol = 4;
  // Connectivity in order: tetrahedron 0-3, pyramid 0-4 (type 14), wedge 0-5 (type 13), hexahedron
  // 0-6 then 8 (type 12). In the file the pyramid's base becomes "1 4 3 2" and the wedge stays "1
  // 2 3 4 5 6".
  r.volConn = {0, 1, 2, 3, 0, 1, 2, 3, 4, 0, 1, 2, 3, 4, 5, 0, 1, 2, 3, 4, 5, 6, 8};
  r.volTypes = {10, 14, 13, 12};
  r.volSizes = {4, 5, 6, 8};
  r.volOffsets = {0, 4, 9, 15, 23};
  r.volMat = {1, 2, 3, 4};
  ASSERT_EQ(write_format_vol_netgen_mesh_struct(&r, path.c_str()), 0);
  // The first face of each listed element points out of it.
  EXPECT_NE(read_file(path).find("volumeelements\n4\n1 4 1 2 4 3\n2 5 1 4 3 2 5\n3 6 1 2 3 4 5 6\n"
                                 "4 8 1 4 3 2 5 9 7 6\n"),
            std::string::npos)
      << read_file(path);
  vol_netgen_mesh_struct back;
  ASSERT_EQ(readVol(path, &back), 0) << __error_comment;
  EXPECT_EQ(back.nvol, 4);
  expectSameVolumeElements(back, r);
}

TEST(NetgenVolume, ReadsSectionsInAnyOrder) {
  TempDir dir;
  std::string path = dir.file("any.vol");
  // The file starts with a comment and a blank line; geomtype has surrounding blanks and value 0.
  // Volume elements come before points and include a comment line and a padded line. The materials
  // count skips the comment. A quad surface line carries three trailing values. The bcnames,
  // cd2names, face_colours and pointelements sections are read past.
  write_file(path,
             "# a comment first\n\nmesh3d\n  geomtype  \n0\ndimension\n3\n"
             "volumeelements\n2\n# matnr np p1 p2 p3 p4\n1 4 1 2 3 4\n  2 4 2 3 4 5  \n"
             "materials\n2\n1 fluid\n# not counted\n2 solid\n"
             "surfaceelementsgi\n1\n7 4 1 0 4 1 2 3 4 9 9 9\n"
             "bcnames\n1\nwall\ncd2names\n0\nface_colours\n0\npointelements\n1\n1 1\n"
             "points\n5\n0 0 0\n1 0 0\n0 1 0\n0 0 1\n1 1 1\nendmesh\n");
  vol_netgen_mesh_struct r;
  ASSERT_EQ(readVol(path, &r), 0) << __error_comment << " line " << __error_lineNumber;
  EXPECT_EQ(r.nvol, 2);
  // File nodes "1 2 3 4" read back as 0,1,3,2, because the third and fourth change places on
  // reading, just as they do on writing.
  EXPECT_EQ(r.volConn, (std::vector<int>{0, 1, 3, 2, 1, 2, 4, 3}));
  EXPECT_EQ(r.volMat, (std::vector<int>{1, 2}));
  EXPECT_EQ(r.volOffsets, (std::vector<int>{0, 4, 8}));
  EXPECT_EQ(r.nsurf, 1);
  // The boundary condition comes from the second column (4), not the first (7); the quad's nodes
  // keep their file order.
  EXPECT_EQ(r.surfBc, std::vector<int>{4});
  EXPECT_EQ(r.surfSizes, std::vector<int>{4});
  EXPECT_EQ(r.surfConn, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(r.npoints, 5);

  // A materials section longer than the file ends with it; then the end of
  // the file is an unknown section.
  write_file(path, "mesh3d\npoints\n1\n0 0 0\nmaterials\n5\n1 a\n");
  // The reader prints the unknown section name to standard output, so the read runs in a child
  // process and the test compares what the child printed. The name is empty and the line is 7, the
  // file's last line.
  RunResult run = run_in_child([&] {
    vol_netgen_mesh_struct t;
    int res = readVol(path, &t);
    std::printf("%d %s %d\n", res, __error_comment, __error_lineNumber);
  });
  EXPECT_EQ(run.out, "Unknown section ``\n1 Unknown section 7\n");
}

TEST(NetgenVolume, RefusesMalformedFiles) {
  struct Bad {
    const char *text;
    int line;
    const char *message;
  };
  const std::vector<Bad> cases = {
      {"mesh2d\n", 1, "Incorrect header section, must be mesh3d"},
      {"", 0, "Incorrect header section, must be mesh3d"},
      {"mesh3d\ndimension\nx\n", 3, "Error reading dimension"},
      {"mesh3d\ndimension\n4\n", 3, "Unsupported dimension 4, must be 1, 2 or 3"},
      {"mesh3d\ndimension\n0\n", 3, "Unsupported dimension 0, must be 1, 2 or 3"},
      {"mesh3d\npoints\n1\n0 0 0\ndimension\n2\n", 6, "Error reading dimension. Points already read"},
      {"mesh3d\ngeomtype\n\n", 3, "Error reading geomtype"},
      {"mesh3d\ngeomtype\n5\n", 3, "Unsupported geomtype 5, must be 11 or 12"},
      {"mesh3d\nsurfaceelements\n-1\n", 3, "Error reading surfaceelementsuv. Count cant be negative"},
      {"mesh3d\nsurfaceelements\none\n", 3, "Error reading surfaceelementsuv"},
      {"mesh3d\nsurfaceelements\n1\n1 2 1\n", 4, "Error reading surfaceelementsuv"},
      {"mesh3d\nsurfaceelements\n1\n1 2 1 0\n", 4, "Error reading surfaceelementsuv. Wrong element size"},
      {"mesh3d\nsurfaceelements\n1\n1 2 1 0 5 1 2 3 4 5\n", 4,
       "Error reading surfaceelementsuv. Wrong element size, must be 3 or 4"},
      {"mesh3d\nsurfaceelements\n1\n1 2 1 0 3 1 2\n", 4, "Error reading surfaceelementsuv"},
      {"mesh3d\nsurfaceelements\n2\n1 2 1 0 3 1 2 3\n", 4, "Error reading surfaceelementsuv"},
      {"mesh3d\nvolumeelements\n-2\n", 3, "Error reading volumeelements. Count cant be negative"},
      {"mesh3d\nvolumeelements\n1\nm 4 1 2 3 4\n", 4, "Error reading volumeelements"},
      {"mesh3d\nvolumeelements\n1\n1\n", 4, "Error reading volumeelements. Wrong element size"},
      {"mesh3d\nvolumeelements\n1\n1 4 1 2 3\n", 4, "Error reading volumeelements"},
      {"mesh3d\nvolumeelements\n1\n1 7 1 2 3 4 5 6 7\n", 4,
       "Error reading volumeelements. Wrong element size, must be 4, 5, 6 or 8"},
      {"mesh3d\nvolumeelements\n1\n1 3 1 2 3\n", 4,
       "Error reading volumeelements. Wrong element size, must be 4, 5, 6 or 8"},
      {"mesh3d\nvolumeelements\n1\n1 10 1 2 3 4 5 6 7 8 9 10\n", 4,
       "Error reading volumeelements. Wrong element size, must be 4, 5, 6 or 8"},
      {"mesh3d\nvolumeelements\n2\n1 4 1 2 3 4\n1 0\n", 5,
       "Error reading volumeelements. Wrong element size, must be 4, 5, 6 or 8"},
      {"mesh3d\nvolumeelements\n1\n1 -5 1 2 3 4 5\n", 4,
       "Error reading volumeelements. Wrong element size, must be 4, 5, 6 or 8"},
      {"mesh3d\nvolumeelements\n1\n1 8 1 2 3 4 5 6 7\n", 4, "Error reading volumeelements"},
      {"mesh3d\nvolumeelements\n1\n1 6 1 2 3 4 5 x\n", 4, "Error reading volumeelements"},
      {"mesh3d\nvolumeelements\n1\n1 5 1 2 3 4 6\npoints\n5\n0 0 0\n1 0 0\n1 1 0\n0 1 0\n0 0 1\nendmesh\n", 0,
       "Error reading volumeelements. Wrong point number"},
      {"mesh3d\nvolumeelements\n1\n1 8 1 2 3 4 5 6 7 0\npoints\n8\n0 0 0\n1 0 0\n1 1 0\n0 1 0\n0 0 1\n1 0 1\n"
       "1 1 1\n0 1 1\nendmesh\n",
       0, "Error reading volumeelements. Wrong point number"},
      {"mesh3d\npoints\n-1\n", 3, "Error reading points. Count cant be negative"},
      {"mesh3d\npoints\n2\n0 0 0\n0 0\n", 5, "Error reading points"},
      {"mesh3d\npoints\n2\n0 0 0\n", 4, "Error reading points"},
      {"mesh3d\nedgesegmentsgi2\n2\n1\n", 4, "Error reading edgesegmentsgi2"},
      {"mesh3d\nedgesegmentsgi2\n-2\n", 3, "Error reading edgesegmentsgi2. Count cant be negative"},
      {"mesh3d\nmaterials\nm\n", 3, "Error reading materials"},
      {"mesh3d\nbcnames\n-1\n", 3, "Error reading bcnames. Count cant be negative"},
      {"mesh3d\ncd2names\n1\n", 3, "Error reading bcnames"},
      {"mesh3d\nface_colours\nx\n", 3, "Error reading face_colours"},
      {"mesh3d\npointelements\n3\n1 1\n", 4, "Error reading pointelements"},
      {"mesh3d\nvolumeelements\n1\n1 4 1 2 3 4\npoints\n3\n0 0 0\n1 0 0\n0 1 0\nendmesh\n", 0,
       "Error reading volumeelements. Wrong point number"},
      {"mesh3d\nsurfaceelements\n1\n1 1 1 0 3 1 2 0\nendmesh\n", 0,
       "Error reading surfaceelementsuv. Wrong point number"},
      // The smallest int has no predecessor.
      {"mesh3d\nvolumeelements\n1\n1 4 1 -2147483648 3 2\npoints\n3\n0 0 0\n1 0 0\n0 1 0\nendmesh\n", 0,
       "Error reading volumeelements. Wrong point number"},
      {"mesh3d\nsurfaceelements\n1\n1 1 1 0 3 -2147483648 1 2\npoints\n3\n0 0 0\n1 0 0\n0 1 0\nendmesh\n", 0,
       "Error reading surfaceelementsuv. Wrong point number"},
      {"mesh3d\nedges\n", 2, "Unknown section"},
      {"mesh3d\nidentifications\nx\n", 3, "Error reading identifications"},
      {"mesh3d\nidentifications\n-1\n", 3, "Error reading identifications. Count cant be negative"},
      {"mesh3d\nidentifications\n2\n1 2 1\n", 4, "Error reading identifications"},
      {"mesh3d\nidentificationtypes\n", 2, "Error reading identificationtypes"},
      {"mesh3d\nidentificationtypes\n-3\n", 3, "Error reading identificationtypes. Count cant be negative"},
      {"mesh3d\nidentificationtypes\n2\n\n", 4, "Error reading identificationtypes"},
      {"mesh3d\nidentificationtypes\n2\n1\nendmesh\n", 4, "Error reading identificationtypes"},
      {"mesh3d\nidentificationtypes\n1\nx\nendmesh\n", 4, "Error reading identificationtypes"},
  };
  TempDir dir;
  std::string path = dir.file("bad.vol");
  for (const Bad &b : cases) {
    SCOPED_TRACE(b.text);
    write_file(path, b.text);
    vol_netgen_mesh_struct r;
    EXPECT_EQ(readVol(path, &r), 1);
    EXPECT_EQ(__error_lineNumber, b.line);
    EXPECT_STREQ(__error_comment, b.message);
    // Even after a partial read, the counts never claim more entries than the arrays hold. Volume
    // elements are checked against the smallest size, four.
    EXPECT_LE(static_cast<std::size_t>(r.npoints) * r.dim, r.points.size());
    EXPECT_LE(static_cast<std::size_t>(r.nvol) * 4, r.volConn.size());
  }
  vol_netgen_mesh_struct r;
  EXPECT_EQ(readVol(dir.file("none.vol"), &r), 1);
  EXPECT_STREQ(__error_comment, "Can't find file");
  // Requesting gzip on read fails like the writer does and leaves no line number.
  EXPECT_EQ(_read_format_vol_netgen_mesh_struct(&r, path.c_str(), 1), 1);
  EXPECT_STREQ(__error_comment, "ZLIB disabled, GZ unsupported");
  EXPECT_EQ(__error_lineNumber, 0);
}

TEST(NetgenVolume, LineOutputFollowsTheCompressedFlag) {
  TempDir dir;
  volFile f;
  // After init the record has no open file, and closing it still returns 0.
  volFileInit(&f);
  EXPECT_EQ(volFileClose(&f), 0);
  f.file = std::fopen(dir.file("l.txt").c_str(), "w");
  ASSERT_NE(f.file, nullptr);
  // When the compressed flag is clear, the helper formats into the open file and returns the
  // character count: "12 ab\n" is 6.
  EXPECT_EQ(write_line_vol_netgen(&f, "%d %s\n", 12, "ab"), 6);
  f.compressed = 1;
  // With the compressed flag set, nothing reaches the plain file and the call returns 0.
  EXPECT_EQ(write_line_vol_netgen(&f, "%d\n", 3), 0);
  EXPECT_EQ(volFileClose(&f), 0);
  EXPECT_EQ(f.file, nullptr);
  EXPECT_EQ(read_file(dir.file("l.txt")), "12 ab\n");
}

// Point pairs matched between close surfaces have no place in the record:
// they are skipped, and said to be.
TEST(NetgenVolume, SkipsIdentificationsAndSaysHowMany) {
  TempDir dir;
  const std::string path = dir.file("ident.vol");
  const std::string points = "points\n2\n0 0 0\n0 0 1\n";
  // Runs the read in a child process and returns what it printed, the skip message if any, then
  // the status and npoints.
  auto readPrinting = [&](const std::string &text) {
    write_file(path, text);
    return run_in_child([&] {
      vol_netgen_mesh_struct r;
      const int res = readVol(path, &r);
      std::printf("%d %d\n", res, r.npoints);
    }).out;
  };
  // Sections may repeat and be mixed with points. The identification lines take comments, blank
  // lines and leading blanks, and an identificationtypes count of 2 takes both values on one line.
  // The count printed is 2 + 1 = 3 pairs.
  EXPECT_EQ(readPrinting("mesh3d\nidentifications\n2\n1 2 1\n# a comment\n\n  2 1 1\nidentificationtypes\n1\n 3\n" +
                         points + "identifications\n1\n2 1 2\nidentificationtypes\n2\n1 2\nendmesh\n"),
            "Skipped 3 identified point pairs\n0 2\n");
  EXPECT_EQ(readPrinting("mesh3d\nidentifications\n0\nidentificationtypes\n0\n" + points + "endmesh\n"), "0 2\n");
  // A failed read says nothing of what it skipped.
  EXPECT_EQ(readPrinting("mesh3d\nidentifications\n1\n1 2 1\n" + points + "edges\n"),
            "Unknown section `edges`\n1 2\n");
}
