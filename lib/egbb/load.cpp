// load_egbb_5men: finds the tablebase files, Gaviota and Syzygy, in the
// folders the engine names and their subfolders, and opens them with a cache
// of the size it asks for.
#include <cstddef>
#include <filesystem>
#include <string>
#include <system_error>

#include "egbb_lib.h"

namespace fs = std::filesystem;

bool egbb_ready = false;

namespace {

// Users keep the files in the folder itself or in subfolders such as gtb4,
// syzygy/345 (or tb/gtb4); two levels below cover the usual layouts, and the
// bound keeps a path like "/" from turning into a disk scan.
constexpr int SCAN_DEPTH = 2;
// The engine names several folders in one path, a line each: no UCI option
// value can hold a line break, so no folder name can.
constexpr char FOLDER_SEPARATOR = '\n';

// The scheme of a Gaviota file name: "krk.gtb" is uncompressed, "krk.gtb.cp4"
// scheme 4; -1 for any other file.
int gaviota_scheme(const std::string& name) {
    const std::string suffix = ".gtb";
    size_t at = name.rfind(suffix);
    if (at == std::string::npos || at == 0) return -1;
    std::string rest = name.substr(at + suffix.size());
    if (rest.empty()) return 0;
    if (rest.size() == 4 && rest.compare(0, 3, ".cp") == 0 && rest[3] >= '1' && rest[3] <= '4') return rest[3] - '0';
    return -1;
}

// "KQvKR.rtbw" (win/draw/loss) or "KQvKR.rtbz" (distance to zeroing).
bool syzygy_file(const std::string& name) {
    const size_t dot = name.size() >= 5 ? name.size() - 5 : std::string::npos;
    return dot != std::string::npos && dot > 0 && (name.compare(dot, 5, ".rtbw") == 0 || name.compare(dot, 5, ".rtbz") == 0);
}

void scan_dir(const fs::path& dir, int depth, TableDirs& found) {
    if (found.count == MAX_TABLE_DIRS) return;
    std::error_code error;
    fs::directory_iterator it(dir, fs::directory_options::skip_permission_denied, error);
    if (error) return;
    int gaviota[SCHEMES] = {0, 0, 0, 0, 0};
    int syzygy = 0;
    for (const fs::directory_entry& entry : it) {
        if (entry.is_directory(error)) {
            if (depth < SCAN_DEPTH) scan_dir(entry.path(), depth + 1, found);
            continue;
        }
        const std::string name = entry.path().filename().string();
        const int scheme = gaviota_scheme(name);
        if (scheme >= 0) gaviota[scheme]++;
        if (syzygy_file(name)) syzygy++;
    }
    bool any = syzygy > 0;
    for (int count : gaviota) any = any || count > 0;
    if (!any || found.count == MAX_TABLE_DIRS) return;
    const int d = found.count++;
    found.dir[d] = dir.string();
    for (int s = 0; s < SCHEMES; s++) found.gaviota_files[d][s] = gaviota[s];
    found.syzygy_files[d] = syzygy;
}

void scan_folders(const std::string& folders, TableDirs& found) {
    found.count = 0;
    size_t start = 0;
    while (start <= folders.size()) {
        size_t end = folders.find(FOLDER_SEPARATOR, start);
        if (end == std::string::npos) end = folders.size();
        if (end > start) scan_dir(fs::path(folders.substr(start, end - start)), 0, found);
        start = end + 1;
    }
}

void tables_close() {
    egbb_ready = false;
    gaviota_close();
    syzygy_close();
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
    scan_folders(path, found);
    if (found.count == 0) return;
    const size_t cache_bytes = cache_size > 0 ? static_cast<size_t>(cache_size) : 0;
    const size_t results_bytes = cache_bytes * RESULTS_SHARE_PERCENT / 100;
    if (!results_open(results_bytes)) return;
    const bool gaviota = gaviota_open(found, cache_bytes - results_bytes);
    const bool syzygy = syzygy_open(found);
    egbb_ready = gaviota || syzygy;
}
