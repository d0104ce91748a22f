/*
 * Checks the shared error record used by the mesh readers. The file name and the error are set
 * separately, and retrieval copies only the parts asked for. Long texts are cut to fixed lengths,
 * formatted messages keep quoted words as plain text, entering a file selects the C numeric
 * locale, and cell types map to node counts.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "rw_mesh/error_state.h"
#include "support/run_program.h"

TEST(ErrorState, NewFileNameKeepsOldLineAndMessage) {
  RunResult r = run_in_child([] {
    rw_mesh_set_filename("bad.neu");
    rw_mesh_set_error(17, "wrong cell type");
    rw_mesh_set_filename("good.neu");  // a later successful read stores only its name
    rw_mesh_print_error();
  });
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "Error parsing file 'good.neu' on line 17: wrong cell type;\n");
}

TEST(ErrorState, GetCopiesEachRequestedItem) {
  rw_mesh_set_filename("a.vol");
  rw_mesh_set_error(3, "msg");
  int line = -1;
  char message[RW_MESH_COMMENT_SIZE] = "x";
  char name[RW_MESH_FILENAME_SIZE] = "y";
  // Null pointers skip those items, so message keeps its "x".
  rw_mesh_get_error(&line, nullptr, nullptr);
  EXPECT_EQ(line, 3);
  EXPECT_STREQ(message, "x");
  rw_mesh_get_error(nullptr, message, name);
  EXPECT_STREQ(message, "msg");
  EXPECT_STREQ(name, "a.vol");
}

TEST(ErrorState, LongTextsAreCutNotOverrun) {
  std::string path(1000, 'p');
  std::string message(5000, 'm');
  rw_mesh_set_filename(path.c_str());
  rw_mesh_set_error(1, message.c_str());
  // Cut to 255 and 1023 characters.
  EXPECT_EQ(std::string(__error_filename), std::string(255, 'p'));
  EXPECT_EQ(std::string(__error_comment), std::string(1023, 'm'));

  // A word from a file quoted into a message, with format characters in it.
  std::string word = "%s%n%d" + std::string(3000, 'w');
  // The word goes in as an argument, so its %s%n%d are stored literally rather than expanded.
  rw_mesh_set_errorf(9, "unknown keyword '%s'", word.c_str());
  EXPECT_EQ(__error_lineNumber, 9);
  std::string stored(__error_comment);
  EXPECT_EQ(stored.size(), 1023u);
  EXPECT_EQ(stored.substr(0, 23), "unknown keyword '%s%n%d");
}

TEST(ErrorState, EnterFileSelectsCNumericLocaleAndStoresPath) {
  RunResult r = run_in_child([] {
    const char *name = rw_mesh_enter_file("m.stl");
    // 2.5 prints with a dot under the C numeric locale.
    std::printf("%s %s %.1f\n", name, __error_filename, 2.5);
  });
  EXPECT_EQ(r.out, "C m.stl 2.5\n");
}

TEST(ErrorState, CellTypeSizes) {
  // Type 7 gives -1; every type not in the list, such as 6, 15, 1 or 100, gives -2.
  const int expected[][2] = {{0, 0},  {5, 3},  {7, -1}, {9, 4},  {10, 4}, {11, 8},  {12, 8},  {13, 6},
                             {14, 5}, {6, -2}, {15, -2}, {1, -2}, {-1, -2}, {3, -2}, {100, -2}};
  for (const auto &e : expected) EXPECT_EQ(rw_mesh_cell_type_size(e[0]), e[1]) << "type " << e[0];
}
