#pragma once
// The options of cell_mask_editor.

#include <optional>
#include <string>
#include <vector>

enum MaskEditOperation {
  MASK_EDIT_NONE = 0,
  MASK_EDIT_IMPLODE = 1,
  MASK_EDIT_LIST = 2,
  MASK_EDIT_RENAME = 3,
  MASK_EDIT_DELETE = 4,
  MASK_EDIT_UNMASK = 5,
};

struct MaskEditConfig {
  std::optional<std::string> file_in;
  std::optional<std::string> file_out;  // not needed for the list
  int debug = 0;
  int operation = MASK_EDIT_NONE;
  int implode_count = 0;
  std::vector<int> implode_list;
  int rename_from = 0;
  int rename_to = 0;
  int delete_count = 0;
  std::vector<int> delete_list;
  int delete_except = 0;  // keep the listed values, delete the others
  std::optional<std::string> save_index_file;
  int multilayered = 0;  // cells index the first layer of points only
};
