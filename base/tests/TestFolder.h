#pragma once
#include <windows.h>

#include <string>

#include "classlib/CHandle.h"

// A fresh, empty folder under the temporary folder, removed with its files at the end.
class TestFolder {
public:
    TestFolder()
    {
        char base[MAX_PATH];
        GetTempPathA(sizeof base, base);
        static int counter = 0;
        m_path = std::string(base) + "kva_shell_" + std::to_string(GetCurrentProcessId()) + "_" +
                 std::to_string(++counter) + "\\";
        CreateDirectoryA(m_path.c_str(), nullptr);
    }
    ~TestFolder()
    {
        WIN32_FIND_DATAA data;
        HANDLE find = FindFirstFileA((m_path + "*").c_str(), &data);
        if (find != INVALID_HANDLE_VALUE) {
            do {
                if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) DeleteFileA((m_path + data.cFileName).c_str());
            } while (FindNextFileA(find, &data));
            FindClose(find);
        }
        RemoveDirectoryA(m_path.c_str());
    }
    const std::string& path() const { return m_path; }
    std::string file(const char* name) const { return m_path + name; }

    void write(const char* name, const std::string& content) const
    {
        CHandle h(CreateFileA(file(name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
        DWORD written = 0;
        WriteFile(h, content.data(), static_cast<DWORD>(content.size()), &written, nullptr);
    }
    // A read shares the file with writers: a program under test or a tool that appends a line
    // while a test reads would otherwise fail to open it and lose the line.
    static constexpr DWORD kReadSharing = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    std::string read(const char* name) const
    {
        std::string content;
        CHandle h(CreateFileA(file(name).c_str(), GENERIC_READ, kReadSharing, nullptr, OPEN_EXISTING, 0, nullptr));
        if (!h.IsValid()) return "<missing>";
        char buffer[4096];
        DWORD got = 0;
        while (ReadFile(h, buffer, sizeof buffer, &got, nullptr) && got) content.append(buffer, got);
        return content;
    }
    bool exists(const char* name) const { return GetFileAttributesA(file(name).c_str()) != INVALID_FILE_ATTRIBUTES; }

private:
    std::string m_path;
};
