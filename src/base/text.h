// Text comparison, heap text replacement, and the words of a command line.
#pragma once

bool text_equal(const char* a, const char* b);
// The leading decimal number as atoi reads it (no digits give 0), but a
// number beyond the int range saturates instead of being undefined.
int text_read_int(const char* text);
bool text_equal_nocase(const char* a, const char* b);
// Replaces *target by a fresh copy of text, releasing the old copy.
void text_assign(char** target, const char* text);

// Turns every run of white space (spaces, tabs, a carriage return) into one
// space and drops it at both ends, in place: the text is then its words
// separated by single spaces, however a GUI spaced them.
void text_squeeze_spaces(char* text);
// The first occurrence of `word` as a whole word of a squeezed text, or null.
char* text_find_word(char* text, const char* word);
// Copies the word at or after `p` into `word` (cut to `size` - 1 characters)
// and returns the position after it, or null when no word is left.
const char* text_next_word(const char* p, char* word, int size);
// A number as atoi reads one: digits, after at most one sign.
bool text_is_number(const char* word);
