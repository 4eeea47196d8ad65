// Shared set-up of the bitbase library's tests: a fresh directory holding a
// copy of the built library and, where asked, tablebase files copied from the
// installed 3-man set.
#pragma once

#include <filesystem>
#include <string>

namespace egbblib {

namespace fs = std::filesystem;

// The installed 3-man files, one folder per compression scheme (gtb1..gtb4).
fs::path tables_dir(int scheme);

struct TempDir {
    fs::path root;
    TempDir();
    ~TempDir();
    // root/sub with the library copied in; returns the directory text with
    // its trailing separator, as "Bitbases Path" gives it.
    std::string with_library(const std::string& sub = "") const;
    // Copies the files of one scheme into root/sub.
    void add_tables(int scheme, const std::string& sub) const;
};

// Loads the copy in `dir` through the engine's binding, as the engine does.
bool binding_load(const std::string& dir, long cache_bytes = 16L << 20);

}  // namespace egbblib
