#pragma once
#include <windows.h>

#include <string>

// KavloIMG.dll of the program folder (the folder of the test program), loaded by full path
// once per test run and kept, as the skin keeps it.
HMODULE SkinLibrary();

// The folder of the test program, which is the program folder, with its trailing backslash.
std::string ProgramFolder();

// A file of the program folder (the folder of the test program), "KVA4410.exe" say, loaded as
// a data file once per test run and kept; null when it cannot be loaded.
HMODULE ProgramFolderDataFile(const std::string& fileName);

// The raw bytes of a resource of the library in one language; null when there is none.
struct ResourceBytes {
    const BYTE* data = nullptr;
    DWORD size = 0;
};
ResourceBytes FindSkinResource(LPCSTR type, LPCSTR name, WORD language);
ResourceBytes FindSkinResource(LPCSTR type, LPCSTR name);

constexpr WORD kLangFrench = MAKELANGID(LANG_FRENCH, SUBLANG_FRENCH); // 1036
constexpr WORD kLangChineseSimplified = MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED); // 2052
constexpr WORD kLangEnglishUs = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US); // 1033
