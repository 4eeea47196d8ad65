/*
 * Builds throwaway directories for the tests and loads the library from them through the engine's
 * binding. A TempDir makes its root when constructed and deletes the whole tree when destroyed;
 * its other methods copy files below that root. A test therefore fills the directory first, then
 * passes the text returned by with_library to binding_load.
 */
#include "fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "bitbase/egbb.h"

namespace egbblib {

fs::path tables_dir(int scheme) { return fs::path(EGBB_TABLES_ROOT) / ("gtb" + std::to_string(scheme)); }

fs::path syzygy_dir() { return SYZYGY_TABLES; }

int syzygy_men(const fs::path& file) {
    int men = 0;
    for (char c : file.stem().string()) men += c != 'v';
    return men;
}

TempDir::TempDir() {
    std::string pattern = (fs::temp_directory_path() / "brenk-egbblib-XXXXXX").string();
    // mkdtemp replaces the X's in place; if it fails, root stays empty and the destructor deletes
    // nothing.
    if (mkdtemp(pattern.data()) != nullptr) root = pattern;
}

TempDir::~TempDir() {
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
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

void TempDir::add_syzygy(const std::string& sub, int max_men) const {
    fs::path dir = root / sub;
    fs::create_directories(dir);
    // The walk enters subfolders but the copies land flat in one folder, so a table from five/
    // ends up beside the others.
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(syzygy_dir())) {
        const std::string ext = e.path().extension().string();
        if ((ext == ".rtbw" || ext == ".rtbz") && syzygy_men(e.path()) <= max_men)
            fs::copy_file(e.path(), dir / e.path().filename(), fs::copy_options::overwrite_existing);
    }
}

bool binding_load(const std::string& dir, long cache_bytes, const std::string& syzygy_path) {
    return egbb_load(dir.c_str(), cache_bytes, syzygy_path.c_str());
}

}  // namespace egbblib
