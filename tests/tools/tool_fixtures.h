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
