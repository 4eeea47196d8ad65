// Text comparison and heap text replacement.
#pragma once

bool text_equal(const char* a, const char* b);
bool text_equal_nocase(const char* a, const char* b);
// Replaces *target by a fresh copy of text, releasing the old copy.
void text_assign(char** target, const char* text);
