// A stand-alone caller of Pellum.dll for the tests that need the platform's own Native Wi-Fi
// service rather than the simulated one of the program folder: run from a folder that holds only
// this program and Pellum.dll, nothing else can answer the library's wlanapi calls.
//
//   PellumEnumProbe REPORT_FILE
//
// Loads the Pellum.dll beside it by its full path, calls PelEnumInterface on a 0xCC-filled
// buffer and writes three lines to REPORT_FILE: the answer, 1 or 0 for "every byte of the
// buffer is still 0xCC", and the path of the wlanapi.dll that served the call. Exit code 0
// when the report was written.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "wlanwrap/Pellum.h"

namespace {

std::string OwnFolder()
{
    char path[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder = path;
    return folder.substr(0, folder.find_last_of("\\/") + 1);
}

std::string ModulePath(HMODULE module)
{
    char path[MAX_PATH] = {};
    if (!module || !::GetModuleFileNameA(module, path, MAX_PATH)) return "(none)";
    return path;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) return 2;
    HMODULE library = ::LoadLibraryExA((OwnFolder() + "Pellum.dll").c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (!library) return 3;
    const auto enumerate = reinterpret_cast<PelEnumInterfaceFn>(
        reinterpret_cast<void*>(::GetProcAddress(library, PEL_ENUM_INTERFACE_NAME)));
    if (!enumerate) return 4;

    std::vector<unsigned char> buffer(kPelInterfaceListSize, 0xCC);
    const int answer = enumerate(reinterpret_cast<char*>(buffer.data()));
    bool untouched = true;
    for (unsigned char byte : buffer) untouched = untouched && byte == 0xCC;

    FILE* report = std::fopen(argv[1], "w");
    if (!report) return 5;
    const std::string service = ModulePath(::GetModuleHandleA("wlanapi.dll"));
    std::fprintf(report, "%d\n%d\n%s\n", answer, untouched ? 1 : 0, service.c_str());
    return std::fclose(report) == 0 ? 0 : 5;
}
