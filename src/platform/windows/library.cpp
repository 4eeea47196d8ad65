// Run-time loading of the endgame bitbase library.
#include "platform/platform.h"
#include "platform/windows/windows_api.h"

// Carries the module handle as void* from open through lookups to close; addresses found hold only
// while the module stays loaded.
void* platform_library_open(const char* path) { return reinterpret_cast<void*>(LoadLibraryA(path)); }

void* platform_library_symbol(void* library, const char* name) {
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), name));
}

void platform_library_close(void* library) {
    // A failed open gives null, which is skipped here.
    if (library != nullptr) FreeLibrary(static_cast<HMODULE>(library));
}
