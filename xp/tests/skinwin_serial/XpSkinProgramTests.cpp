// KVA-4410.exe started from a private copy of its folder: where it takes the skin library from,
// and its skin window on a 120-DPI screen with the shipped layouts. These run alone: the
// program is single-instance and the screen's DPI is the Wine prefix's.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/tests/TestFolder.h"
#include "classlib/CHandle.h"
#include "classlib/CRegKey.h"
#include "classlib/tests/WindowPicture.h"
#include "shell/tests/ProcessWindows.h"

namespace {

const DWORD kGuardMs = 90000; // keeps a broken run from hanging; not a speed goal

std::string ProgramFolder()
{
    char self[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, self, sizeof self);
    std::string folder(self);
    folder.resize(folder.rfind('\\') + 1);
    return folder;
}

std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A copy of the program folder with or without the skin library; the registry folder the
// installer makes for it; the started processes, ended at the latest with the copy.
class ProgramCopy {
public:
    explicit ProgramCopy(bool withSkinLibrary, const char* dpiConfig = nullptr)
    {
        const std::string from = ProgramFolder();
        for (const char* file : {"KVA-4410.exe", "ZxlLib.dll", "DevListLib.dll", "NetAddrLib.dll", "ZxlICS.dll",
                                 "SimAir.dll", "SimAir.ini", "X432.ini", "String.ini"})
            CopyFileA((from + file).c_str(), m_folder.file(file).c_str(), FALSE);
        if (withSkinLibrary) CopyFileA((from + "KavloIMG.dll").c_str(), m_folder.file("KavloIMG.dll").c_str(), FALSE);
        Copy(from, "Languages", {"Lang.ini", "Lang0409.ini"});
        Copy(from, "DpiConfig",
             {"Config.ini", "_dpiFileStation", "_dpiFileSoftAP", "_dpiFileAbout", "_dpiFileDataRate", "_dpiFileWpsPBC",
              "_dpiFilePinAP", "_dpiFilePinDevice"});
        if (dpiConfig) Write("DpiConfig\\Config.ini", dpiConfig);
        SetEnvironmentVariableA("KVA_CLOCK_DIVISOR", "20");
        std::string name = m_folder.path();
        name.pop_back();
        m_subkey = "Software\\ZxWLan\\" + name.substr(name.rfind('\\') + 1);
        CRegKey key;
        key.Create(HKEY_LOCAL_MACHINE, m_subkey.c_str());
        key.SetStringValue("nAPtype", "0");
    }
    ~ProgramCopy()
    {
        for (const CHandle& process : m_started) {
            if (WaitForSingleObject(process, 0) == WAIT_TIMEOUT) TerminateProcess(process, 1);
            WaitForSingleObject(process, kGuardMs);
        }
        SetEnvironmentVariableA("KVA_CLOCK_DIVISOR", nullptr);
        CRegKey parent;
        if (parent.Open(HKEY_LOCAL_MACHINE, "Software\\ZxWLan") == ERROR_SUCCESS)
            parent.RecurseDeleteKey(m_subkey.substr(m_subkey.rfind('\\') + 1).c_str());
        for (const std::string& file : m_subfiles) DeleteFileA(file.c_str());
        for (const std::string& folder : m_subfolders) RemoveDirectoryA(folder.c_str());
    }
    const std::string& Folder() const { return m_folder.path(); }
    // The mode the program starts in (its nAPtype).
    void SetMode(const char* apType)
    {
        CRegKey key;
        key.Create(HKEY_LOCAL_MACHINE, m_subkey.c_str());
        key.SetStringValue("nAPtype", apType);
    }

    // Starts the program with `workingFolder` as its current folder.
    HANDLE Start(const std::string& workingFolder, const char* arguments = "", DWORD* id = nullptr)
    {
        const std::string exe = m_folder.file("KVA-4410.exe");
        std::string line = "\"" + exe + "\"";
        if (*arguments) line += std::string(" ") + arguments;
        STARTUPINFOA startup = {};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION info = {};
        if (!CreateProcessA(exe.c_str(), &line[0], nullptr, nullptr, FALSE, 0, nullptr, workingFolder.c_str(), &startup,
                            &info))
            return nullptr;
        CHandle thread(info.hThread);
        m_started.emplace_back(info.hProcess);
        if (id) *id = info.dwProcessId;
        return info.hProcess;
    }
    // Asks the running instance to end and waits for it.
    bool Quit(HANDLE process)
    {
        HANDLE quit = Start(m_folder.path(), "/Q");
        return quit && WaitForSingleObject(quit, kGuardMs) == WAIT_OBJECT_0 &&
               WaitForSingleObject(process, kGuardMs) == WAIT_OBJECT_0;
    }

    // Writes a file of the copy (a path below its folder), removed with the copy.
    void Write(const char* relative, const std::string& text)
    {
        const std::string path = m_folder.file(relative);
        std::ofstream out(path, std::ios::binary);
        out << text;
        m_subfiles.push_back(path);
    }

private:
    void Copy(const std::string& from, const char* sub, std::initializer_list<const char*> files)
    {
        const std::string folder = m_folder.file(sub);
        CreateDirectoryA(folder.c_str(), nullptr);
        m_subfolders.push_back(folder);
        for (const char* file : files) {
            const std::string target = folder + "\\" + file;
            if (CopyFileA((from + sub + "\\" + file).c_str(), target.c_str(), FALSE)) m_subfiles.push_back(target);
        }
    }

    TestFolder m_folder;
    std::string m_subkey;
    std::vector<std::string> m_subfiles, m_subfolders;
    std::vector<CHandle> m_started;
};

class XpSkinProgram : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(nullptr, FindWindowA(nullptr, "ZxwLanX430Kva4410HideWindow")) << "another instance is running";
    }
};

TEST_F(XpSkinProgram, TheSkinLibraryInTheProgramFolderOpensTheWindowFromAnyWorkingFolder)
{
    ProgramCopy program(true);
    TestFolder elsewhere;
    DWORD id = 0;
    HANDLE process = program.Start(elsewhere.path(), "", &id);
    ASSERT_NE(nullptr, process);
    EXPECT_NE(nullptr, WaitForWindow(id, nullptr, process));
    EXPECT_TRUE(program.Quit(process));
}

TEST_F(XpSkinProgram, ASecondStartBringsAMinimisedWindowBackToItsSizeAndToTheFront)
{
    ProgramCopy program(true);
    DWORD id = 0;
    HANDLE first = program.Start(program.Folder(), "", &id);
    ASSERT_NE(nullptr, first);
    HWND window = WaitForWindow(id, nullptr, first);
    ASSERT_NE(nullptr, window);
    RECT normal = {};
    ASSERT_TRUE(MinimiseAndWait(window, normal));

    HANDLE second = program.Start(program.Folder());
    ASSERT_NE(nullptr, second);
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(second, kGuardMs));
    EXPECT_TRUE(WaitUntilBackInFront(window, normal));
    EXPECT_TRUE(program.Quit(first));
}

TEST_F(XpSkinProgram, ASkinLibraryOnlyInTheWorkingFolderIsNotLoadedAndTheProgramCloses)
{
    ProgramCopy program(false);
    TestFolder working;
    ASSERT_TRUE(CopyFileA((ProgramFolder() + "KavloIMG.dll").c_str(), working.file("KavloIMG.dll").c_str(), FALSE));
    DWORD id = 0;
    HANDLE process = program.Start(working.path(), "", &id);
    ASSERT_NE(nullptr, process);
    HWND box = WaitForWindow(id, "Load KavloIMG.dll fail", process);
    ASSERT_NE(nullptr, box);
    WindowSearch skin = {id, nullptr, nullptr};
    EnumWindows(FindProcessWindow, reinterpret_cast<LPARAM>(&skin));
    EXPECT_EQ(nullptr, skin.found) << "no skin window without its library";
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(process, kGuardMs)) << "the program closes";
    DeleteFileA(working.file("KavloIMG.dll").c_str());
}

// The screen's DPI of the prefix as a test sets it, put back afterwards.
class XpSkinProgramOnScreen : public XpSkinProgram {
protected:
    void SetUp() override
    {
        XpSkinProgram::SetUp();
        CRegKey desktop;
        ASSERT_EQ(ERROR_SUCCESS, desktop.Create(HKEY_CURRENT_USER, "Control Panel\\Desktop"));
        m_hadValue = desktop.QueryDWORDValue("LogPixels", m_previous) == ERROR_SUCCESS;
    }
    void TearDown() override
    {
        CRegKey desktop;
        if (desktop.Open(HKEY_CURRENT_USER, "Control Panel\\Desktop") != ERROR_SUCCESS) return;
        if (m_hadValue)
            desktop.SetDWORDValue("LogPixels", m_previous);
        else
            desktop.DeleteValue("LogPixels");
    }
    // Every program started from now on sees a screen of `dpi` pixels per inch.
    static void SetScreenDpi(DWORD dpi)
    {
        CRegKey desktop;
        ASSERT_EQ(ERROR_SUCCESS, desktop.Create(HKEY_CURRENT_USER, "Control Panel\\Desktop"));
        ASSERT_EQ(ERROR_SUCCESS, desktop.SetDWORDValue("LogPixels", dpi));
    }
    // The client size of the skin window of a run of `program`; with `shot`, a picture of the
    // window is kept under that name (KVA_PAGE_SHOTS).
    static SIZE ClientSize(ProgramCopy& program, const char* shot = nullptr)
    {
        DWORD id = 0;
        HANDLE process = program.Start(program.Folder(), "", &id);
        SIZE size = {-1, -1};
        if (!process) return size;
        if (HWND window = WaitForWindow(id, nullptr, process)) {
            RECT client = {};
            GetClientRect(window, &client);
            size = {client.right, client.bottom};
            if (shot) KeepWindowPicture(window, shot);
        }
        EXPECT_TRUE(program.Quit(process));
        return size;
    }

    DWORD m_previous = 0;
    bool m_hadValue = false;
};

class XpSkinProgramAt120Dpi : public XpSkinProgramOnScreen {
protected:
    void SetUp() override
    {
        XpSkinProgramOnScreen::SetUp();
        SetScreenDpi(120);
    }
};

TEST_F(XpSkinProgramAt120Dpi, TheSkinWindowKeepsTheRecordedClientSize)
{
    int left = 0, top = 0, right = 0, bottom = 0;
    const std::string recorded = ReadText(ProgramFolder() + "DpiConfig\\_dpiFileStation");
    ASSERT_EQ(4, std::sscanf(recorded.c_str(), "%d,%d,%d,%d", &left, &top, &right, &bottom));
    ProgramCopy replaying(true);
    const SIZE replayed = ClientSize(replaying);
    EXPECT_EQ(right - left, replayed.cx);
    EXPECT_EQ(bottom - top, replayed.cy);
    // Without the stored layout the template grows with the screen.
    ProgramCopy unscaled(true, "[Config]\r\nIDS_DPI_BE_USED=0\r\n");
    const SIZE grown = ClientSize(unscaled);
    EXPECT_GT(grown.cx, right - left);
    EXPECT_GT(grown.cy, bottom - top);
}

// Where two layout files first differ: "" when they are the same, else the line's number and
// both its texts.
std::string FirstDifference(const std::string& a, const std::string& b)
{
    std::istringstream left(a), right(b);
    std::string l, r;
    for (int line = 1;; ++line) {
        const bool hasLeft = static_cast<bool>(std::getline(left, l));
        const bool hasRight = static_cast<bool>(std::getline(right, r));
        if (!hasLeft && !hasRight) return "";
        if (hasLeft != hasRight || l != r)
            return "line " + std::to_string(line) + ": " + (hasLeft ? l : "<end>") + " | " + (hasRight ? r : "<end>");
    }
}

TEST_F(XpSkinProgramOnScreen, RecordModeRecordsTheReferenceScreensLayoutsOnEveryScreen)
{
    const struct {
        const char* apType;
        const char* file;
    } pageSets[] = {{"0", "DpiConfig\\_dpiFileStation"}, {"1", "DpiConfig\\_dpiFileSoftAP"}};
    for (const auto& set : pageSets) {
        SCOPED_TRACE(set.file);
        // The page set's layout as a start in record mode writes it, from a folder without it;
        // the skin window's client size meanwhile.
        const auto record = [&set](const std::string& shot, SIZE& client) {
            ProgramCopy program(true, "[Config]\r\nIDS_DPI_BE_USED=1\r\nIDS_DPI_READY=0\r\n");
            program.SetMode(set.apType);
            const std::string file = program.Folder() + set.file;
            DeleteFileA(file.c_str());
            client = ClientSize(program, shot.empty() ? nullptr : shot.c_str());
            return ReadText(file);
        };
        SIZE client = {};
        SetScreenDpi(96);
        const std::string reference = record("", client);
        ASSERT_EQ("0,0,750,460", reference.substr(0, reference.find_first_of("\r\n")));
        std::string recorded;
        for (DWORD dpi : {120, 144}) {
            SCOPED_TRACE(dpi);
            SetScreenDpi(dpi);
            client = {-1, -1};
            recorded = record("xp_record_mode_" + std::string(set.apType) + "_" + std::to_string(dpi) + "dpi", client);
            EXPECT_EQ(750, client.cx) << "the window is laid out over its art while it records";
            EXPECT_EQ(460, client.cy);
            ASSERT_FALSE(recorded.empty());
            EXPECT_EQ("", FirstDifference(reference, recorded)) << "96 DPI | this screen";
        }
        // What the last screen recorded, replayed on the reference screen.
        SetScreenDpi(96);
        ProgramCopy program(true);
        program.SetMode(set.apType);
        program.Write(set.file, recorded);
        const SIZE replayed = ClientSize(program, ("xp_replay_144dpi_record_" + std::string(set.apType)).c_str());
        EXPECT_EQ(750, replayed.cx);
        EXPECT_EQ(460, replayed.cy);
    }
}

} // namespace
