// Run-time loading of the endgame bitbase library, and the places to look
// for it.
#include <dlfcn.h>
#include <unistd.h>

#include <cstring>

#include "platform/platform.h"

// RTLD_NOW: a library with unresolved symbols fails here, at load, and not
// later inside a probe in the middle of a search.
void* platform_library_open(const char* path) { return dlopen(path, RTLD_NOW | RTLD_LOCAL); }

void* platform_library_symbol(void* library, const char* name) { return dlsym(library, name); }

void platform_library_close(void* library) {
    if (library != nullptr) dlclose(library);
}

bool platform_program_dir(char* out, size_t size) {
    if (size < 2) return false;
    const ssize_t length = readlink("/proc/self/exe", out, size - 1);
    if (length <= 0 || static_cast<size_t>(length) >= size - 1) return false;
    out[length] = '\0';
    char* slash = std::strrchr(out, '/');
    if (slash == nullptr) return false;
    slash[1] = '\0';
    return true;
}

char platform_path_list_separator() { return ':'; }
