// cell_mask_editor: lists, merges, renames or removes the cell mask values of
// a mesh, or deletes the cells of given values, and writes the result.

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "src/mesh/mesh_records.h"
#include "src/vorlix/mesh_dispatch.h"
#include "tools/cell_mask_editor/mask_delete.h"
#include "tools/cell_mask_editor/mask_edit.h"
#include "tools/cell_mask_editor/mask_edit_config.h"
#include "tools/common/number_list.h"
#include "tools/common/mesh_steps.h"
#include "tools/common/program_frame.h"
#include "utils/log.h"

// -delete-except is listed with the same description as -delete.
void print_help(const char *program) {
  std::puts("Edit mask of cells of unstructed mesh");
  std::puts(banner_line());
  std::printf("Call %s [params] %%filein %%fileout\n", program);
  std::puts("\t-h\tprint this help");
  std::puts("\t-list\tlist current masks");
  std::printf("\t-implode %%N1,%%N2,[..%%NN]\timplode mask in first one\n");
  std::printf("\t-rename %%N1 %%N2\trename %%N1 into %%N2\n");
  std::printf("\t-delete %%N1,[..%%NN]\tdelete cells with this masks\n");
  std::printf("\t-delete-except %%N1,[..%%NN]\tdelete cells with this masks\n");
  std::printf("\t-save-index-file %%filename\tsave file with point old indexes\n");
  std::puts("\t-unmask\tdelete mask");
  std::puts("\t-m\tif is set, then read mesh and work with it as multilayered");
}

namespace {

// Sets the operation unless one is set already ("Too many operations").
int setOperation(MaskEditConfig *config, int operation) {
  // Each operation flag goes through this check, so a second one fails whichever flags are
  // combined.
  if (config->operation != MASK_EDIT_NONE) {
    log_write("Too many operations\n");
    return 1;
  }
  config->operation = operation;
  return 0;
}

}  // namespace

// Every message makes it return 1; main then prints the help text.
int parse_args(int argc, char **argv, MaskEditConfig *config) {
  *config = MaskEditConfig{};
  const ArgStyle style{3, print_help, argv[0]};
  for (int i = 1; i < argc; ++i) {
    const char *word = argv[i];
    // Evaluated before any option consumes a value, so it covers only the word right after this
    // one.
    const bool hasNext = i + 1 < argc;
    // -h prints the help and exits with 0 at once, even after other words have already been
    // parsed.
    if (std::strcmp(word, "-h") == 0) {
      print_help(argv[0]);
      std::exit(0);
    }
    if (std::strcmp(word, "-d") == 0) {
      config->debug = 1;
    } else if (std::strcmp(word, "-implode") == 0) {
      if (!hasNext) {
        log_write("Argument -implode need to set list of numbers\n");
        return 1;
      }
      // Here the value check comes before the operation check; -rename below does the reverse.
      if (setOperation(config, MASK_EDIT_IMPLODE) != 0) return 1;
      string_explode_numbers(argv[++i], &config->implode_count, &config->implode_list);
      // A merge needs a target and at least one source, so fewer than two values stop parsing.
      if (config->implode_count < 2) {
        log_write("Too few colors for implode\n");
        return 1;
      }
    } else if (std::strcmp(word, "-delete") == 0 || std::strcmp(word, "-delete-except") == 0) {
      if (!hasNext) {
        log_write("Argument %s need to set list of numbers\n", word);
        return 1;
      }
      if (setOperation(config, MASK_EDIT_DELETE) != 0) return 1;
      // Both spellings are a single operation; delete_except tells deleteMaskedCells to invert the
      // selection.
      config->delete_except = std::strcmp(word, "-delete-except") == 0 ? 1 : 0;
      string_explode_numbers(argv[++i], &config->delete_count, &config->delete_list);
    } else if (std::strcmp(word, "-save-index-file") == 0) {
      if (!hasNext) {
        log_write("Argument %s need to set filename\n", word);
        return 1;
      }
      // Not an operation, so it can be combined with any operation.
      config->save_index_file = argv[++i];
    } else if (std::strcmp(word, "-list") == 0) {
      if (setOperation(config, MASK_EDIT_LIST) != 0) return 1;
    } else if (std::strcmp(word, "-rename") == 0) {
      if (setOperation(config, MASK_EDIT_RENAME) != 0) return 1;
      if (i + 2 >= argc) {
        log_write("Argument -rename need to set list of numbers\n");
        return 1;
      }
      config->rename_from = static_cast<int>(std::strtol(argv[i + 1], nullptr, 10));
      config->rename_to = static_cast<int>(std::strtol(argv[i + 2], nullptr, 10));
      // Skips both values so that they are not taken as file names.
      i += 2;
    } else if (std::strcmp(word, "-unmask") == 0) {
      if (setOperation(config, MASK_EDIT_UNMASK) != 0) return 1;
    } else if (std::strcmp(word, "-m") == 0) {
      config->multilayered = 1;
    } else if (take_name_word(style, word, &config->file_in, &config->file_out) != 0) {
      return 1;
    }
  }
  if (!config->file_in) {
    report_missing_name(style, "filein");
    return 1;
  }
  // Listing only reads, so it is the one operation that may run without an output name.
  if (!config->file_out && config->operation != MASK_EDIT_LIST) {
    report_missing_name(style, "fileout");
    return 1;
  }
  return 0;
}

int program_main(int argc, char **argv) {
  MaskEditConfig config;
  // Any parse failure prints the help after its own message.
  if (parse_args(argc, argv, &config) != 0) {
    print_help(argv[0]);
    return 1;
  }
  const char *in = config.file_in->c_str();
  UnstructedMesh mesh;
  initUnstructedMesh(&mesh);
  if (read_mesh_step(&mesh, in) != 0) return 1;
  std::printf("Count of points %d\n", mesh.npoints);
  std::printf("Count of cells %d\n", mesh.ncells);
  const int op = config.operation;
  // These three operations read or set mask values, so createMissingCellMask runs first; list and
  // unmask skip it.
  if (op == MASK_EDIT_IMPLODE || op == MASK_EDIT_RENAME || op == MASK_EDIT_DELETE)
    cell_mask_editor::createMissingCellMask(&mesh);
  switch (op) {
    case MASK_EDIT_IMPLODE:
      cell_mask_editor::implodeCellMask(&mesh, config.implode_list);
      cell_mask_editor::list(&mesh);
      break;
    // Listing frees the mesh and returns without writing anything.
    case MASK_EDIT_LIST:
      cell_mask_editor::list(&mesh);
      freeUnstructedMesh(&mesh);
      return 0;
    case MASK_EDIT_RENAME:
      cell_mask_editor::renameCellMask(&mesh, config.rename_from, config.rename_to);
      cell_mask_editor::list(&mesh);
      break;
    case MASK_EDIT_DELETE:
      // A failed deletion returns 1 before anything is written.
      if (cell_mask_editor::deleteMaskedCells(&mesh, &config) != 0) return 1;
      cell_mask_editor::list(&mesh);
      break;
    // Swapping with an empty temporary releases the mask's storage as well as its values.
    case MASK_EDIT_UNMASK: std::vector<int>().swap(mesh.cell_mask); break;
    default: break;
  }
  // file_out is set here, because only listing may omit it and listing has already returned.
  const char *out = config.file_out->c_str();
  if (write_mesh_step(&mesh, out) != 0) return 1;
  freeUnstructedMesh(&mesh);
  return 0;
}
