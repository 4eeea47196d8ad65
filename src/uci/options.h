// The UCI options: the row of one option and the store that keeps the
// values. The table itself, each row with the setting it fills, is in
// settings.cpp.
#pragma once

enum OptionKind { OPTION_SPIN, OPTION_CHECK, OPTION_STRING, OPTION_COMBO };
// The kinds as "uci" announces them, by OptionKind.
extern const char* const OPTION_KIND_NAMES[4];

constexpr int OPTION_COMBO_CHOICES = 3;

struct OptionEntry {
    const char* name;
    bool declared;  // announced by "uci"; an undeclared row can still be set and read
    OptionKind kind;
    const char* default_value;
    int min, max;                               // spin: the announced range
    const char* choices[OPTION_COMBO_CHOICES];  // combo: the announced values
    // Where the value goes at every recomputation (uci_apply_options): a spin,
    // clamped to its range, into *to_number, through `convert` where there is
    // one; a check into *to_flag; a combo into *to_flag (any value but the
    // last choice) and *to_restricted (in use, and not the first choice).
    // Null for a value read at a moment of its own, or never.
    int* to_number;
    int (*convert)(int);
    bool* to_flag;
    bool* to_restricted;
    void (*on_set)(const OptionEntry& row);  // run at once when a setoption stores the row
    char* value;       // the text as last stored (announced as the default), a heap copy
    int number;        // value as a number: leading digits, 0 without any, saturated to int
    bool on;           // value is "true", "yes" or "1", ignoring case
};

// The rows of settings.cpp; a row added there is counted here.
constexpr int OPTION_COUNT = 41;
extern OptionEntry option_table[OPTION_COUNT];

void options_load_defaults();
OptionEntry* option_lookup(const char* name);
// The row of a name that must exist: a miss is fatal.
const OptionEntry& option_row(const char* name);
const char* option_get(const char* name);
int option_int(const char* name);
// The number clamped to the row's range: values are stored as given, and
// this is how every spin is read, so that no value a GUI sends can overflow
// the arithmetic that uses it.
int option_spin(const OptionEntry& row);
int option_spin(const char* name);
bool option_bool(const char* name);
// Values are stored unchecked; false for a name not in the table.
bool option_store(const char* name, const char* value);
