// Run-time loading of the endgame bitbase library, and the places to look
// for it.
#include <cstring>

#include "platform/platform.h"
#include "platform/windows/windows_api.h"

void* platform_library_open(const char* path) { return reinterpret_cast<void*>(LoadLibraryA(path)); }

void* platform_library_symbol(void* library, const char* name) {
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), name));
}

void platform_library_close(void* library) {
    if (library != nullptr) FreeLibrary(static_cast<HMODULE>(library));
}

bool platform_program_dir(char* out, size_t size) {
    if (size < 2) return false;
    // Capped before the cast, so a size beyond 32 bits cannot wrap to a small capacity.
    const DWORD capacity = size > 32767 ? 32767 : static_cast<DWORD>(size);
    const DWORD length = GetModuleFileNameA(nullptr, out, capacity);
    // A path that does not fit returns the capacity itself, so equality means a cut-off name; zero
    // is failure.
    if (length == 0 || length >= capacity) return false;
    char* slash = std::strrchr(out, '\\');
    char* other = std::strrchr(out, '/');
    // Whichever separator comes last ends the folder: C:\a/b.exe gives C:\a/.
    if (other != nullptr && (slash == nullptr || other > slash)) slash = other;
    if (slash == nullptr) return false;
    // Overwrites the first character of the program's name, or its terminator, so this always
    // fits.
    slash[1] = '\0';
    return true;
}

char platform_path_list_separator() { return ';'; }
