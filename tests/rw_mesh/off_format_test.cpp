/*
 * Drives read_format_off and write_format_off through files in a scratch directory. The header
 * word, an optional dimension line and the count line decide which values each point line and face
 * line hold. The reader hands back coordinates, fourth values, normals, point materials or
 * colours, texture pairs, faces as nodes plus offsets, and per-face materials and colours, each
 * with a 0 or 1 flag. Each failure has its own status code and exact message and leaves npoints
 * and nfaces unwritten. The writer's text is compared verbatim or by prefix, then read back.
 */
#include "rw_mesh/off_format.h"

#include <gtest/gtest.h>

#include "format_test_util.h"

namespace {

// Everything the OFF reader hands back; -1 marks an output never stored.
struct OffRead {
  // status holds the reader's return value: 0 on success, 1 for a missing file, and the codes 2 to
  // 17 checked below for each failing stage.
  int status = -1;
  // Every field starts at -1 so a test can tell an output the reader left alone from one it set to
  // 0.
  int npoints = -1, ndim = -1, hasFourth = -1, hasNormals = -1, hasPointMaterials = -1, hasPointColors = -1,
      hasTexture = -1, nfaces = -1, hasFaceMaterials = -1, hasFaceColors = -1;
  std::vector<double> points, fourth, normals, pointColors, texture, faceColors;
  std::vector<int> pointMaterials, faceNodes, faceOffsets, faceMaterials;
};

OffRead readOff(const std::string &path) {
  OffRead r;
  r.status = read_format_off(&r.npoints, &r.points, &r.ndim, &r.hasFourth, &r.fourth, &r.hasNormals, &r.normals,
                             &r.hasPointMaterials, &r.pointMaterials, &r.hasPointColors, &r.pointColors, &r.hasTexture,
                             &r.texture, &r.nfaces, &r.faceNodes, &r.faceOffsets, &r.hasFaceMaterials, &r.faceMaterials,
                             &r.hasFaceColors, &r.faceColors, path.c_str());
  return r;
}

}  // namespace

TEST(OffFormat, PlainTriangle) {
  FormatFiles files;
  OffRead r = readOff(files.write("t.off", "OFF\n3 1 0\n0 0 0\n1 0 0\n0 1 0\n3 0 1 2\n"));
  ASSERT_EQ(r.status, 0);
  EXPECT_EQ(r.npoints, 3);
  EXPECT_EQ(r.ndim, 3);
  EXPECT_EQ(r.points, (std::vector<double>{0, 0, 0, 1, 0, 0, 0, 1, 0}));
  EXPECT_EQ(r.nfaces, 1);
  EXPECT_EQ(r.faceNodes, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(r.faceOffsets, (std::vector<int>{0, 3}));
  for (int flag : {r.hasFourth, r.hasNormals, r.hasPointMaterials, r.hasPointColors, r.hasTexture, r.hasFaceMaterials,
                   r.hasFaceColors})
    EXPECT_EQ(flag, 0);
  // Even without face attributes, the reader stores a material of 0 and four colour zeros for each
  // face.
  EXPECT_EQ(r.faceMaterials, std::vector<int>{0});
  EXPECT_EQ(r.faceColors, std::vector<double>(4, 0.0));
}

TEST(OffFormat, ColoursMaterialsAndAFaceOfTwoNodes) {
  // Point lines: material, RGB (alpha 1), RGBA. Faces: RGB colour, material,
  // two trailing values (ignored) and a face of 2 nodes, which the reader
  // keeps as it is (the mesh loader leaves it out).
  FormatFiles files;
  // Trace: point lines with 4 values take a material (7, 9, 3) and leave four colour zeros, 6
  // values are RGB with alpha 1, and 7 are RGBA. On faces, three values after the nodes are an RGB
  // colour with alpha 1, one value is a material (7), and two values are ignored.
  OffRead r = readOff(files.write("c.off",
                                  "  COFF  \n5 4 0\n0 0 0 7\n1 0 0 0.5 0.25 1\n0 1 0 0.1 0.2 0.3 0.4\n"
                                  "1 1 0 9\n2 2 2 3\n"
                                  "3 0 1 2 1 0 0\n4 0 1 3 2 7\n4 0 1 3 2 1 0\n2 3 4\n"));
  ASSERT_EQ(r.status, 0);
  EXPECT_EQ(r.hasPointMaterials, 1);
  EXPECT_EQ(r.hasPointColors, 1);
  EXPECT_EQ(r.pointMaterials, (std::vector<int>{7, 0, 0, 9, 3}));
  EXPECT_EQ(r.pointColors,
            (std::vector<double>{0, 0, 0, 0, 0.5, 0.25, 1, 1, 0.1, 0.2, 0.3, 0.4, 0, 0, 0, 0, 0, 0, 0, 0}));
  ASSERT_EQ(r.nfaces, 4);
  // The two-node face makes the last offset 11 + 2 = 13.
  EXPECT_EQ(r.faceOffsets, (std::vector<int>{0, 3, 7, 11, 13}));
  EXPECT_EQ(r.faceNodes, (std::vector<int>{0, 1, 2, 0, 1, 3, 2, 0, 1, 3, 2, 3, 4}));
  EXPECT_EQ(r.hasFaceMaterials, 1);
  EXPECT_EQ(r.faceMaterials, (std::vector<int>{0, 7, 0, 0}));
  EXPECT_EQ(r.hasFaceColors, 1);
  EXPECT_EQ(r.faceColors, (std::vector<double>{1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(OffFormat, DimensionLineAndAllAttributes) {
  FormatFiles files;
  // Ndim 2 with or without "n" in the header.
  for (const char *header : {"nOFF", "OFF"}) {
    OffRead r = readOff(files.write("d.off", std::string(header) + "\n2\n2 0 0\n1 2\n3 4\n"));
    ASSERT_EQ(r.status, 0) << header;
    EXPECT_EQ(r.ndim, 2);
    EXPECT_EQ(r.points, (std::vector<double>{1, 2, 3, 4}));
    EXPECT_EQ(r.nfaces, -1);  // no faces: face outputs untouched
  }
  // Every letter: coordinates, fourth value, normal, colour, texture.
  OffRead r = readOff(files.write("all.off", "STCN4nOFF\n2\n1 1 0\n1 2 9 0.5 0.25 0.1 0.2 0.3 0.4 5 6\n1 0\n"));
  ASSERT_EQ(r.status, 0);
  EXPECT_EQ(r.points, (std::vector<double>{1, 2}));
  EXPECT_EQ(r.hasFourth, 1);
  EXPECT_EQ(r.fourth, std::vector<double>{9});
  EXPECT_EQ(r.hasNormals, 1);
  EXPECT_EQ(r.normals, (std::vector<double>{0.5, 0.25}));
  EXPECT_EQ(r.pointColors, (std::vector<double>{0.1, 0.2, 0.3, 0.4}));
  EXPECT_EQ(r.hasTexture, 1);
  EXPECT_EQ(r.texture, (std::vector<double>{5, 6}));
  EXPECT_EQ(r.faceOffsets, (std::vector<int>{0, 1}));
  // An empty mesh: nothing stored.
  r = readOff(files.write("e.off", "OFF\n0 0 0\n"));
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.npoints, -1);
}

TEST(OffFormat, LongFacesGrowTheNodeStore) {
  // A 40-node face listed in reverse is followed by a triangle, so the offsets jump by 40 and the
  // nodes keep their reversed order.
  std::string text = "OFF\n40 2 0\n";
  for (int i = 0; i < 40; ++i) text += std::to_string(i) + " 0 0\n";
  text += "40";
  for (int i = 0; i < 40; ++i) text += " " + std::to_string(39 - i);
  text += "\n3 0 1 2\n";
  FormatFiles files;
  OffRead r = readOff(files.write("l.off", text));
  ASSERT_EQ(r.status, 0);
  EXPECT_EQ(r.faceOffsets, (std::vector<int>{0, 40, 43}));
  EXPECT_EQ(r.faceNodes[0], 39);
  EXPECT_EQ(r.faceNodes[39], 0);
}

// Codes name the failing stage: 2 header word, 3 dimension or counts, 4 wrong number of values on
// a point line, 5 to 11 a bad point field, 12 face size, 14 face node including range, 15 face
// material, and 16 and 17 face colour. Where the header parses, line is not a file line but the
// index at which OFF begins in the header word: 0 for OFF, 1 after C, N, n or 4, and 2 after ST.
TEST(OffFormat, FailuresGiveTheirCodeAndTheHeaderPosition) {
  struct Case {
    std::string text;
    int code;
    int line;
    const char *message;
  } cases[] = {
      {"SOFF\n", 2, 0, "It isn't OFF header"},
      {"CNOF\n", 2, 2, "It isn't OFF header"},
      {"", 2, 0, "It isn't OFF header"},
      {"nOFF\n3 1 0\n", 3, 1, "Didn't set Ndim"},
      {"OFF\n0\n", 3, 0, "Ndim must be more than 0"},
      {"OFF\n99999999999\n", 3, 0, "Can't read Ndim"},
      {"OFF\n3 1\n", 3, 0, "Can't read count of points, faces and edges."},
      {"OFF\n", 3, 0, "Can't read count of points, faces and edges."},
      {"OFF\n1 0 0\n1 2\n", 4, 0, "Cant read data of points. It's must be 3 values, but finded 2."},
      {"COFF\n1 0 0\n1 2 3 4 5\n", 4, 1, "Cant read data of points. It's must be 4,6 or 7 values, but found 5."},
      {"NOFF\n2 0 0\n1 2 3 4 5 6\n", 4, 1, "Cant read data of points. It's must be 6 values, but finded 0."},
      {"OFF\n1 0 0\n1 x 3\n", 5, 0, "Can't read point's #0 coords 1: `x`"},
      {"4OFF\n1 0 0\n1 2 3 f\n", 6, 1, "Can't read point's #0 function: `f`"},
      {"NOFF\n1 0 0\n1 2 3 4 n 6\n", 7, 1, "Can't read point's #0 normal's coords 1: `n`"},
      {"COFF\n1 0 0\n1 2 3 m\n", 8, 1, "Can't read point's #0 material: `m`"},
      {"COFF\n1 0 0\n1 2 3 1 c 1\n", 9, 1, "Can't read point's #0 color's component 1: `c`"},
      {"COFF\n1 0 0\n1 2 3 1 1 1 a\n", 10, 1, "Can't read point's #0 color's component 3: `a`"},
      {"STOFF\n1 0 0\n1 2 3 4 t\n", 11, 2, "Can't read point's #0 texture coords 1: `t`"},
      {"OFF\n1 1 0\n0 0 0\nx 0\n", 12, 0, "Can't read face's #0 size: `x`"},
      {"OFF\n1 1 0\n0 0 0\n", 12, 0, "Can't read face's #0 size: ``"},
      {"OFF\n3 1 0\n0 0 0\n0 0 0\n0 0 0\n3 0 1\n", 14, 0, "Can't read face's #0 component 2: ``"},
      {"OFF\n3 1 0\n0 0 0\n0 0 0\n0 0 0\n3 0 y 1\n", 14, 0, "Can't read face's #0 component 1: `y`"},
      {"OFF\n3 1 0\n0 0 0\n0 0 0\n0 0 0\n3 0 1 m 7\n", 14, 0, "Can't read face's #0 component 2: `m`"},
      // A node beyond the points is refused.
      {"OFF\n3 1 0\n0 0 0\n0 0 0\n0 0 0\n3 0 1 3\n", 14, 0, "Face's #0 component 2 is out of range: `3`"},
      {"OFF\n3 1 0\n0 0 0\n0 0 0\n0 0 0\n3 0 -1 2\n", 14, 0, "Face's #0 component 1 is out of range: `-1`"},
      {"OFF\n3 1 0\n0 0 0\n0 0 0\n0 0 0\n3 0 1 2 m\n", 15, 0, "Can't read face's #0 material: `m`"},
      {"OFF\n3 1 0\n0 0 0\n0 0 0\n0 0 0\n3 0 1 2 1 g 1\n", 16, 0, "Can't read face's #0 color component 1: `g`"},
      {"OFF\n3 1 0\n0 0 0\n0 0 0\n0 0 0\n3 0 1 2 1 1 1 a\n", 17, 0, "Can't read face's #0 color component 3: `a`"},
      // Counts far beyond what the file holds fail on the missing lines.
      {"OFF\n2000000000 2000000000 0\n0 0 0\n", 4, 0, "Cant read data of points. It's must be 3 values, but finded 0."},
      {"OFF\n1 2000000000 0\n0 0 0\n1 0\n", 12, 0, "Can't read face's #1 size: ``"},
  };
  FormatFiles files;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.text);
    std::string path = files.write("bad.off", c.text);
    OffRead r = readOff(path);
    EXPECT_EQ(r.status, c.code);
    EXPECT_EQ(r.npoints, -1);
    // A failure leaves both counts unwritten.
    EXPECT_EQ(r.nfaces, -1);
    ErrorState e = errorState();
    EXPECT_EQ(e.line, c.line);
    EXPECT_EQ(e.message, c.message);
  }
  // A face size below 1: code 13, with the line of the face and the reason.
  for (const std::string face : {"0", "-2 0 0"}) {
    SCOPED_TRACE(face);
    OffRead r = readOff(files.write("z.off", "OFF\n2 2 0\n0 0 0\n1 0 0\n2 0 1\n" + face + "\n"));
    EXPECT_EQ(r.status, 13);
    EXPECT_EQ(r.nfaces, -1);
    EXPECT_EQ(errorState().line, 6);
    EXPECT_EQ(errorState().message, "Face's #1 size must be at least 1: `" + face.substr(0, face.find(' ')) + "`");
  }
  EXPECT_EQ(readOff(files.path("missing.off")).status, 1);
  EXPECT_EQ(errorState().message, "Can't find file");
  EXPECT_EQ(errorState().line, 0);
}

TEST(OffFormat, WriterLayoutAndRoundTrip) {
  FormatFiles files;
  std::string out = files.path("w.off");
  const double pts[4] = {1, 2, 3.5, -4}, nrm[4] = {0, 1, 1, 0};
  const int nodes[2] = {0, 1}, offs[2] = {0, 2};
  // With ndim 2 and normals, the header is NnOFF followed by a dimension line. Each point line
  // gives its coordinates and then its normal, every value with six decimals and a trailing space,
  // and a face without attributes ends at its last node.
  ASSERT_EQ(write_format_off(2, pts, 2, nullptr, nrm, nullptr, nullptr, nullptr, 1, nodes, offs, nullptr, nullptr,
                             out.c_str()),
            0);
  EXPECT_EQ(read_file(out),
            "NnOFF\n2\n2 1 0\n1.000000 2.000000 0.000000 1.000000 \n3.500000 -4.000000 1.000000 0.000000 \n2 0 1\n");

  // Every attribute written and read back.
  const double p3[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0}, fourth[3] = {7, 8, 9}, n3[9] = {0, 0, 1, 0, 0, 1, 0, 0, 1};
  const double colors[12] = {0.1, 0.2, 0.3, 1, 0.4, 0.5, 0.6, 1, 0.7, 0.8, 0.9, 0.5}, tex[6] = {0, 0, 1, 0, 0, 1};
  const int tri[3] = {0, 1, 2}, toff[2] = {0, 3}, fmat[1] = {4};
  // Three dimensions take no n and no dimension line. The header letters come as ST, C, N, 4, and
  // the first point line carries coordinates, the fourth value, the normal, an RGBA colour and a
  // texture pair.
  ASSERT_EQ(write_format_off(3, p3, 3, fourth, n3, nullptr, colors, tex, 1, tri, toff, fmat, nullptr, out.c_str()), 0);
  const std::string firstLines =
      "STCN4OFF\n3 1 0\n0.000000 0.000000 0.000000 7.000000 0.000000 0.000000 1.000000 0.100000 0.200000 "
      "0.300000 1.000000 0.000000 0.000000 \n";
  // Only the first lines are compared as text; the rest is checked by reading it back.
  EXPECT_EQ(read_file(out).substr(0, firstLines.size()), firstLines);
  OffRead r = readOff(out);
  ASSERT_EQ(r.status, 0);
  EXPECT_EQ(r.points, std::vector<double>(p3, p3 + 9));
  EXPECT_EQ(r.fourth, std::vector<double>(fourth, fourth + 3));
  EXPECT_EQ(r.normals, std::vector<double>(n3, n3 + 9));
  EXPECT_EQ(r.pointColors, std::vector<double>(colors, colors + 12));
  EXPECT_EQ(r.texture, std::vector<double>(tex, tex + 6));
  EXPECT_EQ(r.faceMaterials, std::vector<int>{4});
  EXPECT_EQ(r.hasPointMaterials, 0);
  EXPECT_EQ(r.hasFaceColors, 0);

  // Point materials and face colours.
  const int pmat[3] = {1, 2, 3};
  const double fcol[4] = {0.25, 0.5, 0.75, 1};
  // When both point materials and colours are given, only the materials are written, under a COFF
  // header with one integer per point. The face colour follows the nodes as four values.
  ASSERT_EQ(
      write_format_off(3, p3, 3, nullptr, nullptr, pmat, colors, nullptr, 1, tri, toff, nullptr, fcol, out.c_str()), 0);
  EXPECT_EQ(read_file(out),
            "COFF\n3 1 0\n0.000000 0.000000 0.000000 1 \n1.000000 0.000000 0.000000 2 \n"
            "0.000000 1.000000 0.000000 3 \n3 0 1 2 0.250000 0.500000 0.750000 1.000000 \n");
  // A path inside a missing directory gives status 1.
  EXPECT_EQ(write_format_off(0, nullptr, 3, nullptr, nullptr, nullptr, nullptr, nullptr, 0, nullptr, nullptr, nullptr,
                             nullptr, files.path("no/such/dir.off").c_str()),
            1);
}
