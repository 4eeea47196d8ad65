// How far the timed end-to-end checks can trust the clock. A release build
// of the native programs answers within a poll interval of its search
// threads (a few milliseconds), so its checks hold it to the engine's real
// responsiveness, with a fixed allowance for a machine whose cores are busy
// with other work. A debug or sanitized build runs 5 to 15 times slower, and
// on two loaded cores its poll interval is a second that may stretch to
// several; a Windows program passes every line through Wine's pipes and the
// relay. There the same checks keep every event in its order and allow a
// delay proportionate to the build, which says nothing about responsiveness.
#pragma once

// A release build without sanitizers: the speed a user gets.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__) || !defined(NDEBUG)
constexpr bool BUILD_OPTIMISED = false;
#else
constexpr bool BUILD_OPTIMISED = true;
#endif

// True where the timed checks measure responsiveness: a release build of the
// native programs.
bool timing_measured();

// The longest wait a timed check allows for what a release build of the
// native programs must do within `seconds`: that figure where timing is
// measured, a multiple of it and some seconds more elsewhere.
double allowance(double seconds);
