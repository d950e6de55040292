// What each program needs to start, read from its import table. KVA-4410.exe must start on
// Windows XP x64 (5.2): its import table names no library and no function that this Windows
// lacks (functions of later versions are looked up at run time). KVA4410.exe imports the
// Native Wi-Fi service and GetTickCount64 at load time, so it needs 64-bit Windows Vista or
// later (the README says so): its table names nothing that 64-bit Vista lacks. Beyond those
// rules, both tables are held to a list of judged imports (JudgedImports.h): an import that no
// one has judged yet fails until it is, with the oldest Windows that has it.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "JudgedImports.h"

namespace {

struct Import {
    std::string library; // lower case
    std::string function; // empty for an import by ordinal
};

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// The imports of a PE image file (32 or 64 bit), read from the file itself. Empty when the
// file is no PE image or its import table points outside it.
class ImportTableReader {
public:
    explicit ImportTableReader(std::vector<char> bytes) : m_bytes(std::move(bytes)) {}

    bool Read(std::vector<Import>& imports)
    {
        const auto* dos = At<IMAGE_DOS_HEADER>(0);
        if (!dos || dos->e_magic != IMAGE_DOS_SIGNATURE) return false;
        const size_t nt = static_cast<size_t>(dos->e_lfanew);
        const auto* signature = At<DWORD>(nt);
        const auto* file = At<IMAGE_FILE_HEADER>(nt + 4);
        if (!signature || *signature != IMAGE_NT_SIGNATURE || !file) return false;
        const size_t optional = nt + 4 + sizeof(IMAGE_FILE_HEADER);
        const auto* magic = At<WORD>(optional);
        if (!magic) return false;
        m_pe64 = *magic == IMAGE_NT_OPTIONAL_HDR64_MAGIC;
        const IMAGE_DATA_DIRECTORY* directory = nullptr;
        if (m_pe64) {
            const auto* header = At<IMAGE_OPTIONAL_HEADER64>(optional);
            if (header) directory = &header->DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
        } else {
            const auto* header = At<IMAGE_OPTIONAL_HEADER32>(optional);
            if (header) directory = &header->DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
        }
        if (!directory || directory->VirtualAddress == 0) return false;
        const size_t sections = optional + file->SizeOfOptionalHeader;
        for (WORD i = 0; i < file->NumberOfSections; ++i) {
            const auto* section = At<IMAGE_SECTION_HEADER>(sections + i * sizeof(IMAGE_SECTION_HEADER));
            if (!section) return false;
            m_sections.push_back(*section);
        }
        for (size_t entry = Offset(directory->VirtualAddress);; entry += sizeof(IMAGE_IMPORT_DESCRIPTOR)) {
            const auto* descriptor = At<IMAGE_IMPORT_DESCRIPTOR>(entry);
            if (!descriptor) return false;
            if (descriptor->Name == 0) break;
            const std::string library = Lower(Text(descriptor->Name));
            const DWORD thunks = descriptor->OriginalFirstThunk ? descriptor->OriginalFirstThunk : descriptor->FirstThunk;
            if (!ReadThunks(library, thunks, imports)) return false;
        }
        return true;
    }

private:
    template <typename T>
    const T* At(size_t offset) const
    {
        if (offset == kBad || offset + sizeof(T) > m_bytes.size()) return nullptr;
        return reinterpret_cast<const T*>(m_bytes.data() + offset);
    }
    size_t Offset(DWORD rva) const
    {
        for (const IMAGE_SECTION_HEADER& section : m_sections) {
            const DWORD size = std::max(section.Misc.VirtualSize, section.SizeOfRawData);
            if (rva >= section.VirtualAddress && rva < section.VirtualAddress + size)
                return section.PointerToRawData + (rva - section.VirtualAddress);
        }
        return kBad;
    }
    std::string Text(DWORD rva) const
    {
        std::string text;
        for (size_t at = Offset(rva); at != kBad && at < m_bytes.size() && m_bytes[at]; ++at) text += m_bytes[at];
        return text;
    }
    bool ReadThunks(const std::string& library, DWORD rva, std::vector<Import>& imports) const
    {
        const size_t step = m_pe64 ? 8 : 4;
        for (size_t at = Offset(rva);; at += step) {
            ULONGLONG thunk = 0;
            if (m_pe64) {
                const auto* value = At<ULONGLONG>(at);
                if (!value) return false;
                thunk = *value;
            } else {
                const auto* value = At<DWORD>(at);
                if (!value) return false;
                thunk = *value;
            }
            if (thunk == 0) return true;
            const ULONGLONG byOrdinal = m_pe64 ? IMAGE_ORDINAL_FLAG64 : IMAGE_ORDINAL_FLAG32;
            // Hint (2 bytes), then the name.
            imports.push_back({library, (thunk & byOrdinal) ? std::string() : Text(static_cast<DWORD>(thunk) + 2)});
        }
    }

    static constexpr size_t kBad = static_cast<size_t>(-1);
    std::vector<char> m_bytes;
    std::vector<IMAGE_SECTION_HEADER> m_sections;
    bool m_pe64 = false;
};

std::vector<char> ReadProgramBeside(const char* name)
{
    char self[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, self, sizeof self);
    std::string path(self);
    path.resize(path.rfind('\\') + 1);
    std::ifstream in(path + name, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Libraries that Windows XP x64 does not have at all.
const std::set<std::string> kLaterLibraries = {"wlanapi.dll", "dwmapi.dll", "bcrypt.dll", "ncrypt.dll", "propsys.dll",
                                               "wevtapi.dll"};

// Functions of Windows Vista and later in libraries that XP x64 has; among them those the code
// base calls (GetTickCount64, GetProductInfo) and those a compiler's run time may bring in.
const std::set<std::string> kLaterFunctions = {
    "GetTickCount64", "GetProductInfo", "InitializeConditionVariable", "SleepConditionVariableCS",
    "SleepConditionVariableSRW", "WakeConditionVariable", "WakeAllConditionVariable", "InitializeSRWLock",
    "AcquireSRWLockExclusive", "AcquireSRWLockShared", "ReleaseSRWLockExclusive", "ReleaseSRWLockShared",
    "TryAcquireSRWLockExclusive", "InitOnceExecuteOnce", "InitOnceBeginInitialize", "InitOnceComplete",
    "CreateEventExA", "CreateEventExW", "CreateMutexExA", "CreateMutexExW", "CreateSemaphoreExW",
    "InitializeCriticalSectionEx", "GetFinalPathNameByHandleW", "GetFinalPathNameByHandleA", "CreateSymbolicLinkW",
    "CreateSymbolicLinkA", "QueryFullProcessImageNameA", "QueryFullProcessImageNameW", "CancelIoEx",
    "GetErrorMode", "GetLocaleInfoEx", "LCIDToLocaleName", "LocaleNameToLCID", "GetUserDefaultLocaleName",
    "CompareStringEx", "LCMapStringEx", "RegDeleteTreeA", "RegDeleteTreeW", "RegSetKeyValueA", "RegSetKeyValueW",
    "SetProcessDPIAware", "ChangeWindowMessageFilter", "SHGetKnownFolderPath", "inet_pton", "inet_ntop",
    "InetPtonW", "InetNtopW", "SetFileInformationByHandle", "GetFileInformationByHandleEx",
};

TEST(XpImportTable, NamesNothingThatWindowsXpX64Lacks)
{
    const std::vector<char> image = ReadProgramBeside("KVA-4410.exe");
    ASSERT_FALSE(image.empty()) << "KVA-4410.exe is not beside the tests";
    std::vector<Import> imports;
    ASSERT_TRUE(ImportTableReader(image).Read(imports));
    ASSERT_FALSE(imports.empty());
    // The reader itself: the program imports from kernel32, and a name it surely uses is found.
    EXPECT_TRUE(std::any_of(imports.begin(), imports.end(), [](const Import& i) {
        return i.library == "kernel32.dll" && i.function == "CreateProcessA";
    }));
    for (const Import& import : imports) {
        EXPECT_EQ(0u, kLaterLibraries.count(import.library)) << import.library << "!" << import.function;
        EXPECT_EQ(0u, kLaterFunctions.count(import.function)) << import.library << "!" << import.function;
    }
}

// The Native Wi-Fi functions of Windows Vista; Windows 7 added the hosted network's and the
// virtual station's, Windows 8 and 10 the device services'.
const std::set<std::string> kVistaNativeWifiFunctions = {
    "WlanAllocateMemory", "WlanCloseHandle", "WlanConnect", "WlanDeleteProfile", "WlanDisconnect", "WlanEnumInterfaces",
    "WlanExtractPsdIEDataList", "WlanFreeMemory", "WlanGetAvailableNetworkList", "WlanGetFilterList",
    "WlanGetInterfaceCapability", "WlanGetNetworkBssList", "WlanGetProfile", "WlanGetProfileCustomUserData",
    "WlanGetProfileList", "WlanGetSecuritySettings", "WlanIhvControl", "WlanOpenHandle", "WlanQueryAutoConfigParameter",
    "WlanQueryInterface", "WlanReasonCodeToString", "WlanRegisterNotification", "WlanRenameProfile",
    "WlanSaveTemporaryProfile", "WlanScan", "WlanSetAutoConfigParameter", "WlanSetFilterList", "WlanSetInterface",
    "WlanSetProfile", "WlanSetProfileCustomUserData", "WlanSetProfileEapUserData", "WlanSetProfileEapXmlUserData",
    "WlanSetProfileList", "WlanSetProfilePosition", "WlanSetPsdIEDataList", "WlanSetSecuritySettings",
};

// Libraries that 64-bit Vista lacks: the API sets and the universal run time of later
// versions, and the DPI library of Windows 8.1.
bool IsLaterThanVistaLibrary(const std::string& library)
{
    for (const char* prefix : {"api-ms-win-", "ext-ms-win-", "ucrtbase", "vcruntime140", "msvcp140"})
        if (library.compare(0, std::strlen(prefix), prefix) == 0) return true;
    return library == "shcore.dll";
}

// Functions of Windows 7 and later in libraries that Vista has; among them those a compiler's
// run time or a newer code path may bring in.
const std::set<std::string> kLaterThanVistaFunctions = {
    "TryAcquireSRWLockExclusive", "TryAcquireSRWLockShared", "SetDefaultDllDirectories", "AddDllDirectory",
    "RemoveDllDirectory", "GetSystemTimePreciseAsFileTime", "CreateFile2", "GetOverlappedResultEx",
    "SetThreadDescription", "GetThreadDescription", "WaitOnAddress", "WakeByAddressSingle", "WakeByAddressAll",
    "QueryUnbiasedInterruptTime", "GetCurrentProcessorNumberEx", "GetLogicalProcessorInformationEx",
    "PowerCreateRequest", "PowerSetRequest", "PowerClearRequest", "ResolveLocaleName", "ChangeWindowMessageFilterEx",
    "RegisterTouchWindow", "GetDisplayConfigBufferSizes", "QueryDisplayConfig", "SetProcessDpiAwarenessContext",
    "GetDpiForWindow", "GetDpiForSystem", "EnableNonClientDpiScaling", "SetProcessDpiAwareness",
    "GetSystemMetricsForDpi", "AdjustWindowRectExForDpi",
};

TEST(MainImportTable, NamesNothingThat64BitVistaLacks)
{
    const std::vector<char> image = ReadProgramBeside("KVA4410.exe");
    ASSERT_FALSE(image.empty()) << "KVA4410.exe is not beside the tests";
    std::vector<Import> imports;
    ASSERT_TRUE(ImportTableReader(image).Read(imports));
    EXPECT_TRUE(std::any_of(imports.begin(), imports.end(), [](const Import& i) {
        return i.library == "kernel32.dll" && i.function == "CreateProcessA";
    }));
    for (const Import& import : imports) {
        const std::string name = import.library + "!" + import.function;
        EXPECT_FALSE(IsLaterThanVistaLibrary(import.library)) << name;
        EXPECT_EQ(0u, kLaterThanVistaFunctions.count(import.function)) << name;
        if (import.library == "wlanapi.dll") {
            EXPECT_EQ(1u, kVistaNativeWifiFunctions.count(import.function)) << name;
        }
    }
}

TEST(MainImportTable, TheRuleCatchesWhatVistaLacks)
{
    EXPECT_TRUE(IsLaterThanVistaLibrary("api-ms-win-core-synch-l1-2-0.dll"));
    EXPECT_TRUE(IsLaterThanVistaLibrary("ucrtbase.dll"));
    EXPECT_FALSE(IsLaterThanVistaLibrary("wlanapi.dll"));
    EXPECT_FALSE(IsLaterThanVistaLibrary("kernel32.dll"));
    EXPECT_EQ(0u, kVistaNativeWifiFunctions.count("WlanHostedNetworkStartUsing"));
    EXPECT_EQ(1u, kLaterThanVistaFunctions.count("TryAcquireSRWLockExclusive"));
    EXPECT_EQ(0u, kLaterThanVistaFunctions.count("GetTickCount64")) << "Vista has it";
}

// ---- The judged imports ----

// What is wrong with `imports` for a program that must start on `floor`: each import that is
// not on the judged list, and each that the list says came later than `floor`.
std::vector<std::string> UnjudgedOrLater(const std::vector<Import>& imports, int floor)
{
    std::vector<std::string> problems;
    for (const Import& import : imports) {
        const std::string name = import.library + "!" + (import.function.empty() ? "#ordinal" : import.function);
        const JudgedImport* judged = nullptr;
        for (const JudgedImport& entry : kJudgedImports)
            if (import.library == entry.library && import.function == entry.function) judged = &entry;
        if (!judged)
            problems.push_back(name + ": not judged yet (add it to JudgedImports.h with the oldest Windows that has it)");
        else if (judged->since > floor)
            problems.push_back(name + ": needs Windows " + WindowsName(judged->since) + ", later than " +
                               WindowsName(floor));
    }
    return problems;
}

std::string Lines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

// The program beside the tests names only judged imports that `floor` has.
void ExpectOnlyJudgedImports(const char* program, int floor)
{
    std::vector<Import> imports;
    ASSERT_TRUE(ImportTableReader(ReadProgramBeside(program)).Read(imports)) << program;
    ASSERT_FALSE(imports.empty()) << program;
    const std::vector<std::string> problems = UnjudgedOrLater(imports, floor);
    EXPECT_TRUE(problems.empty()) << program << ":\n" << Lines(problems);
}

TEST(XpImportTable, NamesOnlyJudgedImportsThatWindowsXpX64Has) { ExpectOnlyJudgedImports("KVA-4410.exe", kWindowsXpX64); }

TEST(MainImportTable, NamesOnlyJudgedImportsThat64BitVistaHas) { ExpectOnlyJudgedImports("KVA4410.exe", kWindowsVista); }

TEST(MainImportTable, TheJudgedListCatchesANewImportAndOneTooNew)
{
    const std::vector<Import> imports = {{"kernel32.dll", "CreateProcessA"},
                                         {"kernel32.dll", "GetActiveProcessorCount"},
                                         {"kernel32.dll", "GetTickCount64"},
                                         {"nosuch.dll", ""}};
    EXPECT_EQ((std::vector<std::string>{
                  "kernel32.dll!GetActiveProcessorCount: not judged yet (add it to JudgedImports.h with the "
                  "oldest Windows that has it)",
                  "nosuch.dll!#ordinal: not judged yet (add it to JudgedImports.h with the oldest Windows that has it)"}),
              UnjudgedOrLater(imports, kWindowsVista));
    EXPECT_EQ(3u, UnjudgedOrLater(imports, kWindowsXpX64).size());
    EXPECT_EQ("kernel32.dll!GetTickCount64: needs Windows Vista, later than XP x64",
              UnjudgedOrLater(imports, kWindowsXpX64)[1]);
}

// The judgements agree with the rules above: what they name as later than XP x64 or than Vista is
// judged so, and no entry is there twice.
TEST(MainImportTable, TheJudgementsAgreeWithTheRules)
{
    std::set<std::string> seen;
    for (const JudgedImport& entry : kJudgedImports) {
        const std::string name = std::string(entry.library) + "!" + entry.function;
        EXPECT_TRUE(seen.insert(name).second) << name << " is judged twice";
        EXPECT_EQ(Lower(entry.library), entry.library) << name;
        if (kLaterLibraries.count(entry.library) || kLaterFunctions.count(entry.function)) {
            EXPECT_GT(entry.since, kWindowsXpX64) << name;
        }
        if (IsLaterThanVistaLibrary(entry.library) || kLaterThanVistaFunctions.count(entry.function)) {
            EXPECT_GT(entry.since, kWindowsVista) << name;
        }
        if (std::string(entry.library) == "wlanapi.dll") {
            EXPECT_EQ(kVistaNativeWifiFunctions.count(entry.function) ? kWindowsVista : kWindows7, entry.since)
                << name;
        }
    }
}

TEST(XpImportTable, TheReaderRefusesWhatIsNoImage)
{
    std::vector<Import> imports;
    EXPECT_FALSE(ImportTableReader(std::vector<char>(64, 0)).Read(imports));
    std::vector<char> cut = ReadProgramBeside("KVA-4410.exe");
    ASSERT_GT(cut.size(), 4096u);
    cut.resize(1024); // the headers stay, the import table is gone
    EXPECT_FALSE(ImportTableReader(cut).Read(imports));
}

} // namespace
