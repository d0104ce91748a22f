/*
 * Drives read_format_obj and write_format_obj through files in a scratch directory. Reading keeps
 * three coordinates per v line and only the vertex part of each face reference. It turns 1-based
 * and negative relative indices into 0-based nodes, with an offsets array of nfaces + 1 entries,
 * and the last s line before a face sets its group. Bad lines must fail with status 1, the 1-based
 * line and an exact message, leaving the outputs unset. The writer's text is compared verbatim and
 * then read back.
 */
#include "rw_mesh/obj_format.h"

#include <gtest/gtest.h>

#include "format_test_util.h"

namespace {

// Fields start at -1 so a test can see which outputs the reader never wrote; for example, npoints
// stays -1 after a failure.
struct ObjRead {
  int status = -1, npoints = -1, nfaces = -1;
  std::vector<double> points;
  std::vector<int> nodes, offsets, groups;
};

ObjRead readObj(const std::string &path) {
  ObjRead r;
  r.status = read_format_obj(&r.npoints, &r.points, &r.nfaces, &r.nodes, &r.offsets, &r.groups, path.c_str());
  return r;
}

// The fourth vertex carries an extra 1.0, which the reader accepts and does not store.
const char kFourVertices[] = "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0 1.0\n";

}  // namespace

TEST(ObjFormat, ReferencesGroupsAndIgnoredLines) {
  FormatFiles files;
  // Trace: f 1/1/1 2/2/2 3/3/3 gives 0 1 2, and f -4 -3 -2 -1 counts back from the four vertices
  // so far, giving 0 1 2 3. f 4//1 2 1 gives 3 1 0. After v 5 there are five vertices, so f 5 -1
  // gives the two nodes 4 4 and f 1 3 -3 gives 0 2 2. Faces before s 2 and after s 0 are in group
  // 0.
  ObjRead r = readObj(files.write("a.obj", std::string("# a comment\nmtllib x.mtl\no thing\ng part\n") + kFourVertices +
                                               "vn 0 0 1\nvt 0.5 0.5\nusemtl red\n\n"
                                               "f 1/1/1 2/2/2 3/3/3\n  s 2  \nf -4 -3 -2 -1\nf 4//1 2 1 \n"
                                               "v 5 5 5\nf 5 -1\ns 0\nf 1 3 -3\n"));
  ASSERT_EQ(r.status, 0);
  EXPECT_EQ(r.npoints, 5);
  EXPECT_EQ(r.points.size(), 15u);
  // Index 12 is the x of the fifth vertex, since three values are kept per point.
  EXPECT_EQ(r.points[12], 5);
  ASSERT_EQ(r.nfaces, 5);
  EXPECT_EQ(r.offsets, (std::vector<int>{0, 3, 7, 10, 12, 15}));
  EXPECT_EQ(r.nodes, (std::vector<int>{0, 1, 2, 0, 1, 2, 3, 3, 1, 0, 4, 4, 0, 2, 2}));
  EXPECT_EQ(r.groups, (std::vector<int>{0, 2, 2, 2, 0}));
}

// Exporters switch smoothing off with "s off": the faces after it are in group 0.
TEST(ObjFormat, SmoothingSwitchedOffIsGroupZero) {
  FormatFiles files;
  ObjRead r = readObj(files.write("s.obj", std::string(kFourVertices) +
                                               "s 3\nf 1 2 3\ns off\nf 1 3 4\ns 5\nf 2 3 4\n\ts   off  \nf 1 2 4\n"));
  ASSERT_EQ(r.status, 0) << errorState().message;
  EXPECT_EQ(r.nfaces, 4);
  EXPECT_EQ(r.groups, (std::vector<int>{3, 0, 5, 0}));
}

TEST(ObjFormat, VerticesOnlyAndEmptyFiles) {
  FormatFiles files;
  ObjRead r = readObj(files.write("v.obj", kFourVertices));
  ASSERT_EQ(r.status, 0);
  EXPECT_EQ(r.npoints, 4);
  EXPECT_EQ(r.nfaces, 0);
  // With no face lines, nfaces is 0 and the face vectors stay empty. An empty file still succeeds,
  // with zero points.
  EXPECT_TRUE(r.nodes.empty() && r.offsets.empty() && r.groups.empty());
  r = readObj(files.write("e.obj", ""));
  ASSERT_EQ(r.status, 0);
  EXPECT_EQ(r.npoints, 0);
  EXPECT_TRUE(r.points.empty());
}

TEST(ObjFormat, BadLinesFail) {
  struct Case {
    std::string text;
    int line;
    const char *message;
  } cases[] = {
      {"v 1 2\n", 1, "Error reading vertix"},
      {"v 1 2 x\n", 1, "Error reading vertix"},
      {std::string(kFourVertices) + "f\n", 5, "Error reading face"},
      {std::string(kFourVertices) + "f 1 a 2\n", 5, "Error reading face"},
      {std::string(kFourVertices) + "f 1 /2 3\n", 5, "Error reading face"},
      {std::string(kFourVertices) + "\nf 1 0 2\n", 6, "Error reading surface. Zero vertex index"},
      {std::string(kFourVertices) + "s on\n", 5, "Error reading surface"},
      {std::string(kFourVertices) + "s offset\n", 5, "Error reading surface"},
      {std::string(kFourVertices) + "s OFF\n", 5, "Error reading surface"},
      {std::string(kFourVertices) + "s\n", 5, "Error reading surface"},
      // References to vertices that do not exist are refused.
      {std::string(kFourVertices) + "f 1 2 -5\n", 5, "Error reading face. Vertex index out of range"},
      {std::string(kFourVertices) + "f 1 2 9\nf 1 2 7\nv 0 0 0\n", 5, "Error reading face. Vertex index out of range"},
      {std::string(kFourVertices) + "f 1 2 99999999999\n", 5, "Error reading face"},
  };
  FormatFiles files;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.text);
    std::string path = files.write("bad.obj", c.text);
    ObjRead r = readObj(path);
    EXPECT_EQ(r.status, 1);
    // A failed read stores no output, so npoints keeps its -1.
    EXPECT_EQ(r.npoints, -1);
    ErrorState e = errorState();
    EXPECT_EQ(e.line, c.line);
    EXPECT_EQ(e.message, c.message);
  }
  // A face may name a vertex that a later line gives.
  ObjRead r = readObj(files.write("fwd.obj", "v 0 0 0\nf 1 2 3\nv 1 0 0\nv 0 1 0\n"));
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.nodes, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(readObj(files.path("none.obj")).status, 1);
  EXPECT_EQ(errorState().message, "Can't find file");
}

TEST(ObjFormat, WriterLayoutAndRoundTrip) {
  FormatFiles files;
  const double pts[12] = {0, 0, 0, 1.5, 0, 0, 1, 1, -0.25, 0, 1, 0};
  const int conn[7] = {0, 1, 2, 0, 1, 2, 3}, offs[3] = {0, 3, 7};
  std::string out = files.path("w.obj");
  ASSERT_EQ(write_format_obj(4, pts, 2, conn, offs, out.c_str()), 0);
  // Each vertex is written with six decimals and a w of 1.0, and each face with 1-based indices.
  EXPECT_EQ(read_file(out),
            "v 0.000000 0.000000 0.000000 1.0\nv 1.500000 0.000000 0.000000 1.0\n"
            "v 1.000000 1.000000 -0.250000 1.0\nv 0.000000 1.000000 0.000000 1.0\nf 1 2 3\nf 1 2 3 4\n");
  ObjRead r = readObj(out);
  ASSERT_EQ(r.status, 0);
  // Every coordinate is exact at six decimals, so the points read back compare equal.
  EXPECT_EQ(r.points, std::vector<double>(pts, pts + 12));
  EXPECT_EQ(r.nodes, std::vector<int>(conn, conn + 7));
  EXPECT_EQ(r.offsets, std::vector<int>(offs, offs + 3));
  // A path inside a missing directory cannot be opened, which gives status 1.
  EXPECT_EQ(write_format_obj(0, nullptr, 0, nullptr, nullptr, files.path("no/dir.obj").c_str()), 1);
}
