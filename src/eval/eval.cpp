// STUB: replaced by the evaluation module.
#include "eval/eval.h"
void eval_setup() {}
void eval_recompute_settings() {}
