// What the library offers besides templates and bitmaps: its one export, its imports, the
// manifest, and no other kinds of resources.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>

#include "SkinLibrary.h"

namespace {

using GetImgDescriptionFunction = void (*)(char**);

// A module handle is the address its image is mapped at, and e_lfanew is the offset from there to
// the NT headers.
const IMAGE_NT_HEADERS* NtHeaders()
{
    auto base = reinterpret_cast<const BYTE*>(SkinLibrary());
    auto dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    return reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
}

// Addresses inside the image's tables are offsets from that same base. Nothing is range-checked,
// so callers first make sure the directory entry is not zero.
template <typename T>
const T* AtRva(DWORD rva)
{
    return reinterpret_cast<const T*>(reinterpret_cast<const BYTE*>(SkinLibrary()) + rva);
}

BOOL CALLBACK CollectType(HMODULE, LPSTR type, LONG_PTR found)
{
    auto types = reinterpret_cast<std::set<ULONG_PTR>*>(found);
    // A type given by name is recorded as 0, which is not among the expected types, so any named
    // type makes the final comparison fail.
    types->insert(IS_INTRESOURCE(type) ? reinterpret_cast<ULONG_PTR>(type) : 0);
    return TRUE;
}

} // namespace

TEST(SkinLibraryInterface, DescriptionIsWrittenOnlyIntoAGivenBuffer)
{
    ASSERT_NE(SkinLibrary(), nullptr);
    FARPROC found = ::GetProcAddress(SkinLibrary(), MAKEINTRESOURCEA(1));
    auto describe = reinterpret_cast<GetImgDescriptionFunction>(reinterpret_cast<void (*)()>(found));
    ASSERT_NE(describe, nullptr);

    // The function receives the address of the caller's pointer. A null pointer there must stay
    // null, so no buffer is allocated for the caller.
    char* none = nullptr;
    describe(&none);
    EXPECT_EQ(none, nullptr);

    char buffer[16];
    // The fill shows where writing stops: seven characters and the terminator take bytes 0 to 7,
    // and byte 8 must still be 0xCC.
    std::memset(buffer, 0xCC, sizeof(buffer));
    char* target = buffer;
    describe(&target);
    EXPECT_EQ(target, buffer);
    EXPECT_EQ(std::memcmp(buffer, "H480-V3", 8), 0);
    EXPECT_EQ(static_cast<unsigned char>(buffer[8]), 0xCC);
}

TEST(SkinLibraryInterface, ExportsOrdinalOneOnlyUnderItsDecoratedName)
{
    const IMAGE_DATA_DIRECTORY& entry = NtHeaders()->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
    ASSERT_NE(entry.VirtualAddress, 0u);
    auto exports = AtRva<IMAGE_EXPORT_DIRECTORY>(entry.VirtualAddress);
    EXPECT_EQ(exports->Base, 1u);
    EXPECT_EQ(exports->NumberOfFunctions, 1u);
    ASSERT_EQ(exports->NumberOfNames, 1u);
    // Two steps, because AddressOfNames leads to an array of offsets and each of those leads to a
    // name.
    std::string name = AtRva<char>(AtRva<DWORD>(exports->AddressOfNames)[0]);
    EXPECT_NE(name, "GetImgDescription");
    EXPECT_NE(name.find("GetImgDescription"), std::string::npos);
    // GetProcAddress matches the whole name, so the undecorated one finds nothing although the
    // exported name contains it.
    EXPECT_EQ(::GetProcAddress(SkinLibrary(), "GetImgDescription"), nullptr);
    EXPECT_EQ(::GetProcAddress(SkinLibrary(), MAKEINTRESOURCEA(2)), nullptr);
}

TEST(SkinLibraryInterface, ImportsOnlySystemLibraries)
{
    const IMAGE_DATA_DIRECTORY& entry = NtHeaders()->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    ASSERT_NE(entry.VirtualAddress, 0u);
    const std::set<std::string> system = {"kernel32.dll", "msvcrt.dll", "user32.dll", "ntdll.dll", "ucrtbase.dll"};
    int count = 0;
    // A descriptor with a zero Name ends the import table, which carries no count.
    for (auto import = AtRva<IMAGE_IMPORT_DESCRIPTOR>(entry.VirtualAddress); import->Name != 0; ++import, ++count) {
        std::string name = AtRva<char>(import->Name);
        // The case of import names varies between linkers and libraries, so "KERNEL32.dll" is
        // lowered to match the set.
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        // rfind from position 0 can match only at the start, which makes it a prefix test.
        EXPECT_TRUE(system.count(name) || name.rfind("api-ms-win-", 0) == 0) << name;
    }
    EXPECT_GT(count, 0);
}

TEST(SkinLibraryInterface, ManifestIsAnEmptyAssemblyInEnglish)
{
    // Id 2 is the one Windows uses for a DLL's manifest; a program's has id 1.
    ResourceBytes manifest =
        FindSkinResource(reinterpret_cast<LPCSTR>(RT_MANIFEST), MAKEINTRESOURCEA(2), kLangEnglishUs);
    ASSERT_NE(manifest.data, nullptr);
    std::string text(reinterpret_cast<const char*>(manifest.data), manifest.size);
    size_t open = text.find("<assembly");
    size_t openEnd = text.find('>', open);
    size_t close = text.find("</assembly>");
    ASSERT_NE(open, std::string::npos);
    ASSERT_NE(close, std::string::npos);
    // The search stays within the opening tag, so a manifestVersion further on does not count.
    EXPECT_NE(text.substr(open, openEnd - open).find("manifestVersion=\"1.0\""), std::string::npos);
    // The text between the two tags, empty or not, may hold only white space: for "<assembly
    // ...>", a line break and "</assembly>" it is just the line break.
    std::string inside = text.substr(openEnd + 1, close - openEnd - 1);
    EXPECT_EQ(inside.find_first_not_of(" \t\r\n"), std::string::npos) << inside;
}

TEST(SkinLibraryInterface, HoldsTemplatesBitmapsAndTheManifestOnly)
{
    std::set<ULONG_PTR> types;
    ::EnumResourceTypesA(SkinLibrary(), CollectType, reinterpret_cast<LONG_PTR>(&types));
    const std::set<ULONG_PTR> expected = {reinterpret_cast<ULONG_PTR>(RT_BITMAP),
                                          reinterpret_cast<ULONG_PTR>(RT_DIALOG),
                                          reinterpret_cast<ULONG_PTR>(RT_MANIFEST)};
    // Comparing whole sets catches a missing type as well as an extra one, and a failed
    // enumeration leaves the set empty and fails too.
    EXPECT_EQ(types, expected); // no version block among them
}
