// A function looked up in the one library that holds a given other function.
#include <dlfcn.h>

#include "egbb_lib.h"

// Both libraries are loaded already, as this library's own dependencies:
// the look-up only finds the file of the one and asks it alone.
void* own_symbol(void* library_function, const char* name) {
    Dl_info info;
    if (dladdr(library_function, &info) == 0 || info.dli_fname == nullptr) return nullptr;
    void* library = dlopen(info.dli_fname, RTLD_LAZY | RTLD_NOLOAD);
    if (library == nullptr) return nullptr;
    void* symbol = dlsym(library, name);
    dlclose(library);
    return symbol;
}
