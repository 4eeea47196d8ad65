/*
 * Builds a throwaway directory tree by copying in the library and one scheme's tables, for the
 * binding to load by path; the tree is deleted with its TempDir.
 */
#include "fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "bitbase/egbb.h"

namespace egbblib {

fs::path tables_dir(int scheme) { return fs::path(EGBB_TABLES_ROOT) / ("gtb" + std::to_string(scheme)); }

TempDir::TempDir() {
    std::string pattern = (fs::temp_directory_path() / "brenk-egbblib-XXXXXX").string();
    // mkdtemp replaces the X's in place; if it fails, root stays empty and the destructor removes
    // nothing.
    if (mkdtemp(pattern.data()) != nullptr) root = pattern;
}

TempDir::~TempDir() {
    // The error_code overload reports a failed removal without throwing from the destructor.
    std::error_code ignored;
    if (!root.empty()) fs::remove_all(root, ignored);
}

std::string TempDir::with_library(const std::string& sub) const {
    fs::path dir = sub.empty() ? root : root / sub;
    fs::create_directories(dir);
    fs::copy_file(EGBB_LIBRARY, dir / "egbbdll.dll", fs::copy_options::overwrite_existing);
    return dir.string() + "/";
}

void TempDir::add_tables(int scheme, const std::string& sub) const {
    fs::path dir = root / sub;
    fs::create_directories(dir);
    for (const fs::directory_entry& e : fs::directory_iterator(tables_dir(scheme)))
        fs::copy_file(e.path(), dir / e.path().filename(), fs::copy_options::overwrite_existing);
}

bool binding_load(const std::string& dir, long cache_bytes) { return egbb_load(dir.c_str(), cache_bytes); }

}  // namespace egbblib
