/*
 * Compares C strings, replaces heap-held text and reads leading integers, as the option store
 * needs.
 */
#include "base/text.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "base/util.h"

bool text_equal(const char* a, const char* b) { return std::strcmp(a, b) == 0; }

bool text_equal_nocase(const char* a, const char* b) {
    for (;; ++a, ++b) {
        // Without the cast, a byte above 127 could reach tolower negative, which is undefined.
        int ca = std::tolower(static_cast<unsigned char>(*a));
        int cb = std::tolower(static_cast<unsigned char>(*b));
        if (ca != cb) return false;
        // Both bytes match here, so one zero means both strings ended together.
        if (ca == 0) return true;
    }
}

void text_assign(char** target, const char* text) {
    size_t size = std::strlen(text) + 1;
    // my_malloc exits on failure, so copy is never null.
    char* copy = static_cast<char*>(my_malloc(size));
    std::memcpy(copy, text, size);
    // Freed after the copy: `text` may be the old value itself.
    if (*target != nullptr) mem_free(*target);
    *target = copy;
}

int text_read_int(const char* text) {
    // strtoll saturates at its own limits; "3000000000" fits and is then clamped to 2147483647.
    long long v = std::strtoll(text, nullptr, 10);
    return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
}
