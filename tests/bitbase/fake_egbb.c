/* A stand-in for the endgame bitbase library, built by the test suite. Every
 * call is appended as one text line to the file named by the environment
 * variable BRENK_FAKE_EGBB_LOG, where the tests (in-process or end-to-end)
 * read the arguments back. Built five times: complete, without the probe,
 * without the loader, one that never answers (a search probing it goes on
 * probing, as one with the real tables does), and one that also ranks root
 * moves, as the environment variable BRENK_FAKE_EGBB_RANKS lists them
 * ("code:rank,code:rank...", the library's move codes). */
#include <stdio.h>
#include <stdlib.h>
#ifdef _WIN32
#include <windows.h>
#else
#include <time.h>
#endif

#define FAKE_NO_ANSWER 99999
#define FAKE_TABLE_SIZE 64

/* Its "tables", opened by the loader and closed when the library is unloaded,
 * as a library may do: a probe running meanwhile reads through a null
 * pointer. Read again at every step, so that a probe in progress meets the
 * teardown too; and the teardown takes a while, as closing files and caches
 * does, so that probing threads do meet it before a process exit ends them. */
static int* volatile tables = NULL;

__attribute__((destructor)) static void tables_close_at_unload(void) {
    int* t = tables;
    tables = NULL;
#ifdef _WIN32
    Sleep(20);
#else
    const struct timespec pause = {0, 20000000};
    nanosleep(&pause, NULL);
#endif
    free(t);
}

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
    /* A list of folders comes one per line; logged on one line, with '|'. */
    char folders[4096];
    snprintf(folders, sizeof folders, "%s", path);
    for (char* c = folders; *c != '\0'; c++)
        if (*c == '\n') *c = '|';
    char text[5000];
    snprintf(text, sizeof text, "load %s %d %d\n", folders, cache_size, load_options);
    log_line(text);
    if (tables == NULL) tables = calloc(FAKE_TABLE_SIZE, sizeof(int));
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
    int zero = 0;
    for (int i = 0; i < FAKE_TABLE_SIZE; i++) zero += tables[i];
#ifdef FAKE_EGBB_NO_ANSWERS
    return FAKE_NO_ANSWER + zero;
#endif
    if (piece1 == 0) return FAKE_NO_ANSWER;
    return 7 * (square1 + 1) - player + zero;
}
#endif

#ifdef FAKE_EGBB_ROOT
__attribute__((visibility("default"))) int probe_egbb_root(int player, int w_king, int b_king, int piece1,
                                                           int square1, int piece2, int square2, int piece3,
                                                           int square3, int en_passant, int fifty, int repeated,
                                                           int* moves, int* ranks, int capacity) {
    char text[256];
    snprintf(text, sizeof text, "root %d %d %d %d %d %d %d %d %d ep %d fifty %d repeated %d\n", player, w_king,
             b_king, piece1, square1, piece2, square2, piece3, square3, en_passant, fifty, repeated);
    log_line(text);
    const char* list = getenv("BRENK_FAKE_EGBB_RANKS");
    if (list == NULL) return -1;
    int count = 0, code, rank, used;
    while (count < capacity && sscanf(list, "%d:%d%n", &code, &rank, &used) == 2) {
        moves[count] = code;
        ranks[count] = rank;
        count++;
        list += used;
        if (*list == ',') list++;
    }
    return count;
}
#endif
