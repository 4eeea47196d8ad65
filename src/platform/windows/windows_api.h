// The Windows headers as every file of this directory includes them: the
// 64-bit tick counter needs Vista's interface level, and the min/max macros
// of the full header would break the standard library's templates.
#pragma once

#ifndef _WIN32_WINNT
#define _WIN32_WINNT 0x0600
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
