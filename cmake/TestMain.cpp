// The test programs' main: runs the tests, then ends the process at once with their result.
// A normal exit first cuts the program's remaining threads (the simulated service's, the
// workers a test left) wherever they stand and then runs every library's detach code and the
// static destructors; a thread cut while holding a lock that this code then takes hangs the
// exit until CTest's time-out. Nothing is left to do once the results are written.
//
// With --kva-screen-dpi=<n> first, the program runs its tests (the other arguments) in a copy of
// itself on a screen of n pixels per inch: the system reads the screen's DPI once, when a process
// starts, from the user's LogPixels, which is the Wine prefix's. The setting is put back when the
// copy has ended, and the copy refuses to run its tests on any other DPI. Every process started
// meanwhile sees that DPI too, so CTest runs such an entry alone (kva_windows_test_at_dpi).
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr char kDpiSwitch[] = "--kva-screen-dpi=";
constexpr char kDpiVariable[] = "KVA_SCREEN_DPI";
constexpr char kDesktopKey[] = "Control Panel\\Desktop";

int ScreenDpi()
{
    HDC screen = ::GetDC(nullptr);
    const int dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
    ::ReleaseDC(nullptr, screen);
    return dpi;
}

std::string Quoted(const char* argument)
{
    std::string quoted = "\"";
    for (const char* c = argument; *c; ++c) {
        if (*c == '"') quoted += '\\';
        quoted += *c;
    }
    return quoted + "\"";
}

// Runs this program with the arguments but the first at `dpi`; the copy's status.
int RunCopyAtDpi(int dpi, int argc, char** argv)
{
    HKEY desktop = nullptr;
    if (::RegCreateKeyExA(HKEY_CURRENT_USER, kDesktopKey, 0, nullptr, 0, KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr,
                          &desktop, nullptr) != ERROR_SUCCESS) {
        std::fprintf(stderr, "%s: cannot open HKCU\\%s\n", argv[0], kDesktopKey);
        return 1;
    }
    DWORD previous = 0, size = sizeof previous, type = 0;
    const bool had = ::RegQueryValueExA(desktop, "LogPixels", nullptr, &type, reinterpret_cast<BYTE*>(&previous),
                                        &size) == ERROR_SUCCESS &&
                     type == REG_DWORD;
    const DWORD wanted = static_cast<DWORD>(dpi);
    ::RegSetValueExA(desktop, "LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&wanted), sizeof wanted);

    char program[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, program, sizeof program);
    std::string command = Quoted(program);
    for (int i = 2; i < argc; ++i) command += " " + Quoted(argv[i]);
    ::SetEnvironmentVariableA(kDpiVariable, std::to_string(dpi).c_str());
    STARTUPINFOA start = {};
    start.cb = sizeof start;
    start.dwFlags = STARTF_USESTDHANDLES;
    start.hStdInput = ::GetStdHandle(STD_INPUT_HANDLE);
    start.hStdOutput = ::GetStdHandle(STD_OUTPUT_HANDLE);
    start.hStdError = ::GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION copy = {};
    DWORD status = 1;
    std::fflush(stdout);
    if (::CreateProcessA(program, &command[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &start, &copy)) {
        ::WaitForSingleObject(copy.hProcess, INFINITE);
        ::GetExitCodeProcess(copy.hProcess, &status);
        ::CloseHandle(copy.hThread);
        ::CloseHandle(copy.hProcess);
    } else {
        std::fprintf(stderr, "%s: cannot start a copy at %d DPI (error %lu)\n", argv[0], dpi, ::GetLastError());
    }
    if (had)
        ::RegSetValueExA(desktop, "LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&previous), sizeof previous);
    else
        ::RegDeleteValueA(desktop, "LogPixels");
    ::RegCloseKey(desktop);
    return static_cast<int>(status);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::strncmp(argv[1], kDpiSwitch, sizeof kDpiSwitch - 1) == 0)
        return RunCopyAtDpi(std::atoi(argv[1] + sizeof kDpiSwitch - 1), argc, argv);
    if (const char* asked = std::getenv(kDpiVariable)) {
        if (ScreenDpi() != std::atoi(asked)) {
            std::fprintf(stderr, "%s: the screen has %d DPI, not the %s asked for\n", argv[0], ScreenDpi(), asked);
            return 1;
        }
        std::printf("On a screen of %s DPI\n", asked);
    }
    ::testing::InitGoogleTest(&argc, argv);
    int result = RUN_ALL_TESTS();
    if (std::getenv(kDpiVariable) && ::testing::UnitTest::GetInstance()->test_to_run_count() == 0) {
        std::fprintf(stderr, "%s: no test to run at this DPI\n", argv[0]);
        result = 1;
    }
    std::fflush(stdout);
    std::fflush(stderr);
    TerminateProcess(GetCurrentProcess(), static_cast<UINT>(result));
    return result;
}
