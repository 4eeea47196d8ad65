// The Windows headers as every file of this directory includes them: without
// the rarely used parts, and without the min/max macros that would break the
// standard library's templates.
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
