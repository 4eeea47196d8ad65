/*
 * Compares, stores and splits C strings. The squeeze has to run first: the word search and the
 * word reader accept only a space as separator, so a tab would stay inside a word. A stored text
 * is owned by its pointer, which must be null or a my_malloc block before the first assignment.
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
        // tolower is undefined for negative values, which a plain char above 127 may have.
        int ca = std::tolower(static_cast<unsigned char>(*a));
        int cb = std::tolower(static_cast<unsigned char>(*b));
        if (ca != cb) return false;
        if (ca == 0) return true;
    }
}

void text_assign(char** target, const char* text) {
    size_t size = std::strlen(text) + 1;
    char* copy = static_cast<char*>(my_malloc(size));
    std::memcpy(copy, text, size);
    // Freed after the copy: `text` may be the old value itself.
    if (*target != nullptr) mem_free(*target);
    *target = copy;
}

int text_read_int(const char* text) {
    long long v = std::strtoll(text, nullptr, 10);
    return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
}

namespace {

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

}  // namespace

void text_squeeze_spaces(char* text) {
    char* out = text;
    bool gap = false;
    for (const char* in = text; *in != '\0'; in++) {
        if (is_space(*in)) {
            // Stays false before the first word; a gap at the end is never written, as no
            // character follows it.
            gap = out != text;
            continue;
        }
        if (gap) *out++ = ' ';
        gap = false;
        *out++ = *in;
    }
    *out = '\0';
}

char* text_find_word(char* text, const char* word) {
    size_t n = std::strlen(word);
    for (char* p = text; (p = std::strstr(p, word)) != nullptr; p++) {
        bool starts = p == text || p[-1] == ' ';
        bool ends = p[n] == '\0' || p[n] == ' ';
        if (starts && ends) return p;
    }
    return nullptr;
}

const char* text_next_word(const char* p, char* word, int size) {
    while (*p == ' ') p++;
    if (*p == '\0') return nullptr;
    int n = 0;
    // Runs on when `word` is full, so the cut-off rest is not returned as another word: size 4
    // turns "depth" into "dep".
    for (; *p != '\0' && *p != ' '; p++)
        if (n < size - 1) word[n++] = *p;
    word[n] = '\0';
    return p;
}

bool text_is_number(const char* word) {
    if (*word == '-' || *word == '+') word++;
    return *word >= '0' && *word <= '9';
}
