// Ending the process while other threads still run.
#include "platform/platform.h"
#include "platform/windows/windows_api.h"

// Not the run-time library's exit, which runs the program's exit handlers
// while the helpers still search. ExitProcess ends the other threads before
// any library hears of the unload.
void platform_exit_now(int code) { ExitProcess(static_cast<UINT>(code)); }
