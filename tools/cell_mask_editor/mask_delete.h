#pragma once
// Deleting the cells of given mask values together with the points that only
// they used.

#include "src/mesh/mesh_records.h"
#include "tools/cell_mask_editor/mask_edit_config.h"

namespace cell_mask_editor {

// Deletes the cells whose value is in config->delete_list (with
// delete_except: is not in it) and the points no kept cell uses; with
// multilayered, the points of every layer follow those of the first. Writes
// the point index file when config->save_index_file is set. Boundary entries
// of deleted cells go, the others follow their cells. 0, or 1 after
// "Empty layers" or a failed index file.
int deleteMaskedCells(UnstructedMesh *mesh, const MaskEditConfig *config);

}  // namespace cell_mask_editor
