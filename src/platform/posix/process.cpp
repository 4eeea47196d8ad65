// Ending the process while other threads still run.
#include <unistd.h>

#include "platform/platform.h"

// _exit, not exit: exit runs the unload code of every loaded library while
// the other threads go on, and a bitbase library's teardown would free the
// tables under a helper's probe.
void platform_exit_now(int code) { _exit(code); }
