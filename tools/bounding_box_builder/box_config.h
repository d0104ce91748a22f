#pragma once
// The options of bounding_box_builder.

#include "tools/common/file_config.h"

// file_in and file_out come first, so the shared printer prints them.
struct BoundaryBoxConfig : FileConfig {
  double extension = 1.0;  // factor on the half-size of the box
  double max_size = -1.0;  // largest cell edge; 0 or less: one cell per axis
  int inverse = 0;         // faces oriented into the box
  int quads = 0;           // quadrilaterals instead of triangles
  int colors = 0;          // face colours 1 to 6 in the cell mask
};
