// A Windows program that starts another one on Windows pipes and copies its
// own standard streams to and from them: pipe_relay.exe <program.exe>.
//
// A Windows program started by Wine from Linux gets its standard streams as
// Linux pipes, and Wine cannot peek at those (PeekNamedPipe fails with "not
// supported"), so the engine could not tell whether input waits. Started
// through this relay, the engine sees the pipes a Windows GUI gives it. End
// of our input closes the engine's input; the relay ends with the engine's
// exit code, and the engine ends with the relay (a job object).
#include <windows.h>

#include <cstdio>

namespace {

struct Copy {
    HANDLE from, to;
};

// Copies until the reader meets end of input or an error, then closes the
// writing end so that the other side sees the end too.
DWORD WINAPI copy_stream(void* p) {
    Copy c = *static_cast<Copy*>(p);
    char buffer[65536];
    DWORD got = 0;
    while (ReadFile(c.from, buffer, sizeof buffer, &got, nullptr) && got > 0) {
        DWORD done = 0;
        for (DWORD at = 0; at < got; at += done)
            if (!WriteFile(c.to, buffer + at, got - at, &done, nullptr)) return 0;
    }
    CloseHandle(c.to);
    return 0;
}

bool make_pipe(HANDLE& read_end, HANDLE& write_end, bool child_reads) {
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    if (!CreatePipe(&read_end, &write_end, &inherit, 0)) return false;
    // Only the child's end is inherited: an inherited copy of our end would
    // keep the pipe open after we close it.
    SetHandleInformation(child_reads ? write_end : read_end, HANDLE_FLAG_INHERIT, 0);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: pipe_relay <program.exe>\n");
        return 2;
    }
    HANDLE in_read, in_write, out_read, out_write, err_read, err_write;
    if (!make_pipe(in_read, in_write, true) || !make_pipe(out_read, out_write, false) ||
        !make_pipe(err_read, err_write, false))
        return 2;

    HANDLE job = CreateJobObjectA(nullptr, nullptr);
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits = {};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits);

    STARTUPINFOA start = {};
    start.cb = sizeof start;
    start.dwFlags = STARTF_USESTDHANDLES;
    start.hStdInput = in_read;
    start.hStdOutput = out_write;
    start.hStdError = err_write;
    PROCESS_INFORMATION child = {};
    char command[1024];
    std::snprintf(command, sizeof command, "\"%s\"", argv[1]);
    if (!CreateProcessA(nullptr, command, nullptr, nullptr, TRUE, CREATE_SUSPENDED, nullptr, nullptr, &start,
                        &child)) {
        std::fprintf(stderr, "pipe_relay: cannot start %s (error %lu)\n", argv[1], GetLastError());
        return 2;
    }
    AssignProcessToJobObject(job, child.hProcess);
    ResumeThread(child.hThread);
    CloseHandle(in_read);
    CloseHandle(out_write);
    CloseHandle(err_write);

    Copy input = {GetStdHandle(STD_INPUT_HANDLE), in_write};
    Copy output = {out_read, GetStdHandle(STD_OUTPUT_HANDLE)};
    Copy errors = {err_read, GetStdHandle(STD_ERROR_HANDLE)};
    CloseHandle(CreateThread(nullptr, 0, copy_stream, &input, 0, nullptr));
    HANDLE out_thread = CreateThread(nullptr, 0, copy_stream, &output, 0, nullptr);
    HANDLE err_thread = CreateThread(nullptr, 0, copy_stream, &errors, 0, nullptr);

    WaitForSingleObject(child.hProcess, INFINITE);
    // Everything the engine wrote is passed on before we report its exit.
    WaitForSingleObject(out_thread, INFINITE);
    WaitForSingleObject(err_thread, INFINITE);
    DWORD code = 1;
    GetExitCodeProcess(child.hProcess, &code);
    // Ends the process with the input thread still blocked in its read.
    ExitProcess(code);
}
