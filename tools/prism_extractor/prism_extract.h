#pragma once
// Extraction of one cell, or of one cell through all layers of a
// layer-major volume mesh, as a mesh of its own.

#include <optional>
#include <string>

namespace prism_extractor {

struct ExtractConfig {
  std::optional<std::string> file_in;   // "-f": input mesh
  std::optional<std::string> file_out;  // "-o": output mesh
  int cell = 0;                         // "-c": cell number (in layer 0 for type 2)
  int type = 0;                         // "-t": 1 one cell, 2 the cell through all layers
  int layers = 1;                       // "-l": number of layers of the input (type 2)
};

// The cell `cell` alone. 0, or 1 after printing the reason.
int extract_cell(const ExtractConfig *config);
// The cells `cell` + j * (cells per layer), j = 0 .. layers - 1. 0, or 1
// after printing the reason.
int extract_multylayer(const ExtractConfig *config);

// The largest absolute coordinate difference of two points.
double distance_point_to_point0(const double p[3], const double q[3]);

}  // namespace prism_extractor
