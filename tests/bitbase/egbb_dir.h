// A fresh directory per test with a log file the stand-in bitbase library
// writes its calls to (named through the environment, which an engine child
// inherits).
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/engine_process.h"

struct EgbbDir {
    std::filesystem::path root;
    std::filesystem::path log;

    EgbbDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "brenk-egbb-XXXXXX").string();
        root = mkdtemp(pattern.data());
        log = root / "calls.log";
        setenv("BRENK_FAKE_EGBB_LOG", log.c_str(), 1);
    }
    ~EgbbDir() {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
        unsetenv("BRENK_FAKE_EGBB_LOG");
    }
    // Puts `library` into root/sub as egbbdll.dll; returns the directory with
    // its trailing separator, the form the engine expects. For the Windows
    // programs, the same stand-in built as a Windows DLL by their build.
    std::string install(const char* library, const std::string& sub) const {
        std::filesystem::path dir = root / sub;
        std::filesystem::create_directories(dir);
        std::filesystem::path file = library;
        const std::string windows_dir = engine_windows_dir();
        if (!windows_dir.empty()) file = std::filesystem::path(windows_dir) / FAKE_EGBB_WINDOWS_SUBDIR / file.filename().replace_extension(".dll");
        std::filesystem::copy_file(file, dir / "egbbdll.dll", std::filesystem::copy_options::overwrite_existing);
        return dir.string() + "/";
    }
    // Puts a copy of the program `name` into root/sub, as an installation
    // puts it into P/bin (a Windows program with the pipe relay that starts
    // it); returns its path.
    std::string install_program(const std::string& name, const std::string& sub) const {
        std::filesystem::path dir = root / sub;
        std::filesystem::create_directories(dir);
        const std::filesystem::path program = engine_program_path(name);
        const auto copy = [&](const std::filesystem::path& file) {
            std::filesystem::copy_file(file, dir / file.filename(), std::filesystem::copy_options::overwrite_existing);
        };
        copy(program);
        if (!engine_windows_dir().empty()) copy(program.parent_path() / "pipe_relay.exe");
        return (dir / program.filename()).string();
    }
    // The calls logged, one per line (a Windows DLL writes CR LF line ends).
    std::vector<std::string> calls() const {
        std::vector<std::string> out;
        std::ifstream in(log);
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            out.push_back(line);
        }
        return out;
    }
};

