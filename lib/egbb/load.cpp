// load_egbb_5men: finds the tablebase files under the directory the engine
// names and opens them with a cache of the size it asks for.
#include <cstddef>
#include <filesystem>
#include <string>
#include <system_error>

#include <gtb-probe.h>

#include "egbb_lib.h"

namespace fs = std::filesystem;

bool egbb_ready = false;

namespace {

// Users keep the files in the directory itself or in subfolders such as
// gtb4 (or tb/gtb4); two levels below cover the usual layouts, and the bound
// keeps a path like "/" from turning into a disk scan.
constexpr int SCAN_DEPTH = 2;
constexpr int MAX_TABLE_DIRS = 64;
constexpr int SCHEMES = 5;  // uncompressed and cp1..cp4
// All of the cache goes to distance-to-mate blocks: the probe asks for the
// distance, never for win/draw/loss alone.
constexpr int WDL_CACHE_PERCENT = 0;

const char** table_paths = nullptr;

struct TableDirs {
    std::string dir[MAX_TABLE_DIRS];
    int files[MAX_TABLE_DIRS][SCHEMES];
    int count;
};

// The scheme of a tablebase file name: "krk.gtb" is uncompressed,
// "krk.gtb.cp4" scheme 4; -1 for any other file.
int table_scheme(const std::string& name) {
    const std::string suffix = ".gtb";
    size_t at = name.rfind(suffix);
    if (at == std::string::npos || at == 0) return -1;
    std::string rest = name.substr(at + suffix.size());
    if (rest.empty()) return 0;
    if (rest.size() == 4 && rest.compare(0, 3, ".cp") == 0 && rest[3] >= '1' && rest[3] <= '4') return rest[3] - '0';
    return -1;
}

void scan_dir(const fs::path& dir, int depth, TableDirs& found) {
    if (found.count == MAX_TABLE_DIRS) return;
    std::error_code error;
    fs::directory_iterator it(dir, fs::directory_options::skip_permission_denied, error);
    if (error) return;
    int counts[SCHEMES] = {0, 0, 0, 0, 0};
    bool any = false;
    for (const fs::directory_entry& entry : it) {
        if (entry.is_directory(error)) {
            if (depth < SCAN_DEPTH) scan_dir(entry.path(), depth + 1, found);
            continue;
        }
        int scheme = table_scheme(entry.path().filename().string());
        if (scheme < 0) continue;
        counts[scheme]++;
        any = true;
    }
    if (!any || found.count == MAX_TABLE_DIRS) return;
    found.dir[found.count] = dir.string();
    for (int s = 0; s < SCHEMES; s++) found.files[found.count][s] = counts[s];
    found.count++;
}

// The tablebase library opens one compression scheme at a time: the one with
// the most files wins. On a tie, the schemes whose decoders work in place come
// first (its LZMA decoders, schemes 3 and 4, allocate on every block they
// read), the faster to decode before the slower.
int chosen_scheme(const TableDirs& found) {
    const int preference[SCHEMES] = {tb_UNCOMPRESSED, tb_CP2, tb_CP1, tb_CP4, tb_CP3};
    int total[SCHEMES] = {0, 0, 0, 0, 0};
    for (int d = 0; d < found.count; d++)
        for (int s = 0; s < SCHEMES; s++) total[s] += found.files[d][s];
    int best = preference[0];
    for (int s : preference)
        if (total[s] > total[best]) best = s;
    return best;
}

void tables_close() {
    egbb_ready = false;
    if (tb_is_initialized()) {
        tbcache_done();
        tb_done();
    }
    if (table_paths != nullptr) table_paths = tbpaths_done(table_paths);
    results_close();
}

}  // namespace

// No teardown at unload: a process's exit unloads its libraries while its
// other threads may still be inside a probe, and the end of the process
// releases the tables anyway. A reload instead finds this same instance (the
// library is never unmapped, see CMakeLists.txt) and closes the old tables
// here, while the host is not probing.
EGBB_EXPORT void load_egbb_5men(char* path, int cache_size, int load_options) {
    (void)load_options;  // the engine always asks for every table it has
    tables_close();
    if (path == nullptr || *path == '\0') return;
    static TableDirs found;
    found.count = 0;
    scan_dir(fs::path(path), 0, found);
    if (found.count == 0) return;
    const int scheme = chosen_scheme(found);

    table_paths = tbpaths_init();
    for (int d = 0; d < found.count && table_paths != nullptr; d++)
        if (found.files[d][scheme] > 0) table_paths = tbpaths_add(table_paths, found.dir[d].c_str());
    if (table_paths == nullptr) return;
    tb_init(0, scheme, table_paths);
    const size_t cache_bytes = cache_size > 0 ? static_cast<size_t>(cache_size) : 0;
    const size_t results_bytes = cache_bytes * RESULTS_SHARE_PERCENT / 100;
    if (!results_open(results_bytes)) return;
    tbcache_init(cache_bytes - results_bytes, WDL_CACHE_PERCENT);
    egbb_ready = tb_is_initialized() && tb_availability() != 0 && tbcache_is_on();
}
