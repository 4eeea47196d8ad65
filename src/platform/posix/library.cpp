// Run-time loading of the endgame bitbase library.
#include <dlfcn.h>

#include "platform/platform.h"

// RTLD_NOW: a library with unresolved symbols fails here, at load, and not
// later inside a probe in the middle of a search.
void* platform_library_open(const char* path) { return dlopen(path, RTLD_NOW | RTLD_LOCAL); }

void* platform_library_symbol(void* library, const char* name) { return dlsym(library, name); }

void platform_library_close(void* library) {
    if (library != nullptr) dlclose(library);
}
