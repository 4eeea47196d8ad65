// Shared set-up of the bitbase library's tests: a fresh directory holding a
// copy of the built library and, where asked, tablebase files copied from the
// installed 3-man Gaviota set or the repository's Syzygy set.
#pragma once

#include <filesystem>
#include <string>

namespace egbblib {

namespace fs = std::filesystem;

// The installed 3-man files, one folder per compression scheme (gtb1..gtb4).
fs::path tables_dir(int scheme);
// The Syzygy files of tests/data/syzygy: every table of 3 and 4 men, and
// KNNvKP in five/.
fs::path syzygy_dir();
// The men of a table file name, "KRPvKB" for KRPvKB.rtbw.
int syzygy_men(const fs::path& file);

struct TempDir {
    fs::path root;
    TempDir();
    ~TempDir();
    // root/sub with the library copied in; returns the directory text with
    // its trailing separator, as "Bitbases Path" gives it.
    std::string with_library(const std::string& sub = "") const;
    // Copies the files of one scheme into root/sub.
    void add_tables(int scheme, const std::string& sub) const;
    // Copies the Syzygy files of at most `max_men` men into root/sub.
    void add_syzygy(const std::string& sub, int max_men = 5) const;
};

// Loads the copy in `dir` through the engine's binding, as the engine does
// (with the "SyzygyPath" text `syzygy_path`).
bool binding_load(const std::string& dir, long cache_bytes = 16L << 20, const std::string& syzygy_path = "");

}  // namespace egbblib
