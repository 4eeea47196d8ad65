// The fixed table of UCI options and its store.
#pragma once

enum OptionKind { OPTION_SPIN, OPTION_CHECK, OPTION_STRING, OPTION_COMBO };
// The kinds as "uci" announces them, by OptionKind.
extern const char* const OPTION_KIND_NAMES[4];

constexpr int OPTION_COMBO_CHOICES = 3;

struct OptionEntry {
    const char* name;
    bool declared;
    OptionKind kind;
    const char* default_value;
    int min, max;                                  // spin: the announced range
    const char* choices[OPTION_COMBO_CHOICES];     // combo: the announced values
    char* value;  // the text as last stored (announced as the default), a heap copy
    int number;   // value as a number: leading digits, 0 without any, saturated to int
    bool on;      // value is "true", "yes" or "1", ignoring case
};

constexpr int OPTION_COUNT = 34;
extern OptionEntry option_table[OPTION_COUNT];

void options_load_defaults();
OptionEntry* option_lookup(const char* name);
const char* option_get(const char* name);
int option_int(const char* name);
// option_int clamped to the row's range: values are stored as given, and
// this is how every weight and margin is read, so that no value a GUI sends
// can overflow the arithmetic that uses it.
int option_spin(const char* name);
bool option_bool(const char* name);
bool option_store(const char* name, const char* value);
