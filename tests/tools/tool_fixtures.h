#pragma once
// Fixtures and expected texts shared by the tests of the mesh editing programs.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "support/run_program.h"
#include "vorlix_version.h"

// The banner line with its line end.
inline std::string bannerLine() { return std::string(VORLIX_BANNER) + "\n"; }

// "Start" and the banner of the programs without an option parser.
inline std::string startBanner() { return "Start\n" + bannerLine(); }

// Input files for run_program: work-directory name -> fixture under tests/data/tools.
inline std::map<std::string, std::string> fixtures(const std::vector<std::pair<std::string, std::string>> &names) {
  std::map<std::string, std::string> files;
  for (const auto &[name, fixture] : names) files[name] = read_file(test_data("tools/" + fixture));
  return files;
}

// The five-format list of the help texts.
inline const char *fiveFormats() {
  return "\t*.mesh - MESH format\n\t*.vtk - VTK format\n\t*.neu - NEU format (GAMBIT)\n"
         "\t*.vol - Vol format (NETGEN)\n\t*.neung - Neutral format (NETGEN)\n";
}

// The part of a MESH file from the keyword on (e.g. "Triangles"), or "" when absent.
inline std::string meshSection(const std::string &text, const std::string &keyword) {
  const size_t at = text.find(" " + keyword + "\n");
  return at == std::string::npos ? std::string() : text.substr(at);
}

// A legacy VTK unstructured grid: points as "x y z" lines, the node lists of
// the cells and their VTK cell types.
inline std::string vtkGrid(const std::string &points, const std::vector<std::vector<int>> &cells,
                           const std::vector<int> &types) {
  int npoints = 0;
  for (char c : points) npoints += c == '\n';
  std::string list, typeList;
  size_t size = 0;
  for (const auto &cell : cells) {
    list += std::to_string(cell.size());
    for (int node : cell) list += " " + std::to_string(node);
    list += "\n";
    size += cell.size() + 1;
  }
  for (int type : types) typeList += std::to_string(type) + "\n";
  return "# vtk DataFile Version 3.0\nfixture\nASCII\nDATASET UNSTRUCTURED_GRID\nPOINTS " + std::to_string(npoints) +
         " double\n" + points + "CELLS " + std::to_string(cells.size()) + " " + std::to_string(size) + "\n" + list +
         "CELL_TYPES " + std::to_string(types.size()) + "\n" + typeList;
}

// The same with every cell a triangle (5), quad (9) or polygon (7) by its size.
inline std::string vtkSurface(const std::string &points, const std::vector<std::vector<int>> &cells) {
  std::vector<int> types;
  for (const auto &cell : cells) types.push_back(cell.size() == 3 ? 5 : cell.size() == 4 ? 9 : 7);
  return vtkGrid(points, cells, types);
}

// True when `text` ends with `tail`.
inline bool outputEndsWith(const std::string &text, const std::string &tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Two triangles that run their shared side 1-2 the same way: a surface with
// an orientation conflict. The first lies flat at z = 0.1, where the mean of
// its corners falls a rounding above its plane.
inline std::string conflictingPair() {
  return vtkSurface("0 0 0.1\n1 0 0.1\n0 1 0.1\n1 1 1\n", {{0, 1, 2}, {1, 2, 3}});
}

// The line that names the conflict of conflictingPair().
inline std::string conflictLine() {
  return "Orientation conflict on edge (1 2) between (1, 0, 0.1) and (0, 1, 0.1): two triangles run it the same way, "
         "orientation_fixer can repair it\n";
}
