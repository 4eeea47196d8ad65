// STUB: replaced by the evaluation module.
#include "eval/material.h"
MaterialTable material_tables[MAX_THREADS];
void material_setup() {}
void material_allocate() {}
