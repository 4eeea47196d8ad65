// Text comparison and heap text replacement.
#pragma once

bool text_equal(const char* a, const char* b);
// The leading decimal number as atoi reads it (no digits give 0), but a
// number beyond the int range saturates instead of being undefined.
int text_read_int(const char* text);
bool text_equal_nocase(const char* a, const char* b);
// Replaces *target by a fresh copy of text, releasing the old copy.
void text_assign(char** target, const char* text);
