// Quits in the middle of searches that probe a bitbase library: the engine
// must end with exit code 0 at once however far its threads have got.
#pragma once

#include <string>
#include <vector>

struct QuitRound {
    bool by_quit;  // "quit", or else the end of input
    int delay_ms;  // from "go infinite" to the quit
    bool loaded;   // the library loaded ("EgbbProbe not Loaded!" not printed)
    int exit_code; // -1 for a death by signal or no exit within the wait
};

// `rounds` runs of `program` in `working_dir`: "Bitbases Path" set to
// `bitbases`, "go infinite" on `fen`, then after 50..600 ms (spread over the
// rounds) "quit" in even rounds and the end of input in odd ones.
std::vector<QuitRound> quit_mid_search(const std::string& program, const std::string& working_dir,
                                       const std::string& bitbases, const std::string& fen, int rounds);

// "quit after 320 ms: exit code -1", for a failure message.
std::string quit_round_text(const QuitRound& r);
