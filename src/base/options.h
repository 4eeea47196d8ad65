// The fixed table of UCI options and its store.
#pragma once

struct OptionEntry {
    const char* name;
    bool declared;
    const char* default_value;
    const char* type;
    const char* extra;
    char* value;
};

constexpr int OPTION_COUNT = 34;
extern OptionEntry option_table[OPTION_COUNT];

void options_load_defaults();
OptionEntry* option_lookup(const char* name);
const char* option_get(const char* name);
// The value as a number: leading digits, 0 without any, saturated to int.
int option_int(const char* name);
// option_int clamped to the row's declared "min a max b" range: values are
// stored as given, and this is how every weight and margin is read, so that
// no value a GUI sends can overflow the arithmetic that uses it.
int option_spin(const char* name);
bool option_bool(const char* name);
bool option_store(const char* name, const char* value);
