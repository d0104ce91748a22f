// Inputs that once made a reader fault, and the seed files of the fuzz
// targets, loaded through the dispatch (and written back when they load).
// tests/data/fuzz_regressions/<format>/ holds the kept inputs; a file whose
// name starts with "ok-" must load, every other one must be refused. Seed
// files all load, except "grid-*" files: grids that only the reader takes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "src/mesh/mesh.h"
#include "src/vorlix/mesh_dispatch.h"
#include "support/run_program.h"

namespace fs = std::filesystem;

namespace {

// File name suffix of each format directory.
const char *suffixOf(const std::string &format) {
  static const std::pair<const char *, const char *> kSuffixes[] = {
      {"vtk", ".vtk"},         {"mesh", ".mesh"},         {"off", ".off"},       {"neu", ".neu"},
      {"netgen_neutral", ".neung"}, {"netgen_volume", ".vol"}, {"stl", ".stl"},  {"stl_ascii", ".stl"},
      {"stl_binary", ".stl"},  {"obj", ".obj"},           {"smesh", ".smesh"},   {"nastran", ".nas"},
      {"tecplot", ".dat"}};
  for (const auto &[name, suffix] : kSuffixes)
    if (format == name) return suffix;
  return nullptr;
}

struct Outcome {
  bool loaded = false;
  int status = -1;  // of the child: 0 unless it faulted
  std::string out;
};

// Loads `file` as a file of `suffix` in a child process, then writes the mesh
// to the output formats.
Outcome loadInChild(const fs::path &file, const char *suffix) {
  const std::string bytes = read_file(file.string());
  RunResult r = run_in_child([&] {
    const std::string path = std::string("input") + suffix;
    write_file(path, bytes);
    UnstructedMesh mesh;
    if (unstructedMeshAppendUnstructedMeshFromFile(&mesh, path.c_str()) != 0) {
      std::printf("\n<refused>\n");
      return;
    }
    for (const char *out : {"out.vtk", "out.mesh", "out.neu", "out.stl", "out.obj", "out.nas", "out.vol", "out.neung"})
      unstructedMeshWriteFile(&mesh, out);
    std::printf("\n<loaded>\n");
  });
  Outcome o;
  o.status = r.status;
  o.out = r.out;
  o.loaded = r.out.find("\n<loaded>\n") != std::string::npos;
  if (!o.loaded && r.out.find("\n<refused>\n") == std::string::npos) o.status = o.status == 0 ? -1 : o.status;
  return o;
}

std::vector<fs::path> filesIn(const fs::path &dir) {
  std::vector<fs::path> files;
  if (!fs::is_directory(dir)) return files;
  for (const auto &entry : fs::directory_iterator(dir))
    if (entry.is_regular_file()) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

TEST(FuzzRegressions, KeptInputsLoadOrFailWithoutFault) {
  const fs::path root = test_data("fuzz_regressions");
  int seen = 0;
  if (!fs::is_directory(root)) GTEST_SKIP() << "no kept inputs";
  for (const auto &dir : fs::directory_iterator(root)) {
    if (!dir.is_directory()) continue;
    const std::string format = dir.path().filename().string();
    const char *suffix = suffixOf(format);
    ASSERT_NE(suffix, nullptr) << "unknown format directory " << format;
    for (const fs::path &file : filesIn(dir.path())) {
      ++seen;
      const bool expectLoad = file.filename().string().rfind("ok-", 0) == 0;
      const Outcome o = loadInChild(file, suffix);
      EXPECT_EQ(o.status, 0) << file << "\n" << o.out;
      EXPECT_EQ(o.loaded, expectLoad) << file << "\n" << o.out;
    }
  }
  if (seen == 0) GTEST_SKIP() << "no kept inputs";
}

TEST(FuzzRegressions, SeedFilesLoad) {
  const fs::path corpus = fs::path(test_data("")) / ".." / ".." / "fuzz" / "corpus";
  int seen = 0;
  for (const auto &dir : fs::directory_iterator(corpus)) {
    const char *suffix = suffixOf(dir.path().filename().string());
    if (suffix == nullptr) continue;  // the dispatch target's own corpus
    for (const fs::path &file : filesIn(dir.path())) {
      ++seen;
      const Outcome o = loadInChild(file, suffix);
      EXPECT_EQ(o.status, 0) << file << "\n" << o.out;
      const bool gridOnly = file.filename().string().rfind("grid-", 0) == 0;
      EXPECT_EQ(o.loaded, !gridOnly) << file << "\n" << o.out;
    }
  }
  EXPECT_GT(seen, 10);
}

}  // namespace
