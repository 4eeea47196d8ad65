/* A stand-in for the endgame bitbase library, built by the test suite. Every
 * call is appended as one text line to the file named by the environment
 * variable BRENK_FAKE_EGBB_LOG, where the tests (in-process or end-to-end)
 * read the arguments back. Built three times: complete, without the probe and
 * without the loader. */
#include <stdio.h>
#include <stdlib.h>

#define FAKE_NO_ANSWER 99999

static void log_line(const char* text) {
    const char* name = getenv("BRENK_FAKE_EGBB_LOG");
    if (name == NULL) return;
    FILE* f = fopen(name, "a");
    if (f == NULL) return;
    fputs(text, f);
    fclose(f);
}

#ifndef FAKE_EGBB_NO_LOAD
__attribute__((visibility("default"))) void load_egbb_5men(char* path, int cache_size, int load_options) {
    char text[1024];
    snprintf(text, sizeof text, "load %s %d %d\n", path, cache_size, load_options);
    log_line(text);
}
#endif

#ifndef FAKE_EGBB_NO_PROBE
/* Bare kings get "no answer"; anything else a score that depends on the side
 * and the first pair, so that the caller can be shown to pass it through. */
__attribute__((visibility("default"))) int probe_egbb_5men(int player, int w_king, int b_king, int piece1,
                                                           int square1, int piece2, int square2, int piece3,
                                                           int square3) {
    char text[256];
    snprintf(text, sizeof text, "probe %d %d %d %d %d %d %d %d %d\n", player, w_king, b_king, piece1, square1, piece2,
             square2, piece3, square3);
    log_line(text);
    if (piece1 == 0) return FAKE_NO_ANSWER;
    return 7 * (square1 + 1) - player;
}
#endif
