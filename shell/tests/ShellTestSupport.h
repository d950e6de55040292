#pragma once
#include <windows.h>

#include <string>

#include "AppConfig.h"
#include "CWnd.h"
#include "Globals.h"
#include "TestFolder.h"

// The program's registry key with an install-folder subkey of this test program only, so
// that its reads and writes stay apart from other programs' values. Restores the folder name.
class PrivateInstallFolder {
public:
    PrivateInstallFolder()
    {
        m_saved = g_strInstallFolder;
        g_strInstallFolder.Format("KvaShellUiTest_%lu", GetCurrentProcessId());
        HKEY key;
        if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, Subkey(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) ==
            ERROR_SUCCESS)
            RegCloseKey(key);
    }
    ~PrivateInstallFolder()
    {
        RegDeleteKeyA(HKEY_LOCAL_MACHINE, Subkey());
        g_strInstallFolder = m_saved;
    }
    CString Subkey() const { return CString(kAppRegKey) + "\\" + g_strInstallFolder; }
    void Set(const char* name, const char* text) const { WriteAppRegString(kAppRegKey, name, text); }
    void Remove(const char* name) const
    {
        HKEY key;
        if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, Subkey(), 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS) return;
        RegDeleteValueA(key, name);
        RegCloseKey(key);
    }
    std::string Get(const char* name) const
    {
        char text[512] = {};
        DWORD size = sizeof text;
        if (RegGetValueA(HKEY_LOCAL_MACHINE, Subkey(), name, RRF_RT_REG_SZ, nullptr, text, &size) != ERROR_SUCCESS)
            return "<none>";
        return text;
    }

private:
    CString m_saved;
};

// Points the program's INI paths at files of a test folder for one test.
class TestIniFiles {
public:
    TestIniFiles() : m_savedUi(g_strUIConfigIni), m_savedStrings(g_strStringIni), m_savedSection(g_strUIConfigSection)
    {
        g_strUIConfigIni = m_folder.file("X432.ini").c_str();
        g_strStringIni = m_folder.file("String.ini").c_str();
        g_strUIConfigSection = "UI Config";
    }
    ~TestIniFiles()
    {
        g_strUIConfigIni = m_savedUi;
        g_strStringIni = m_savedStrings;
        g_strUIConfigSection = m_savedSection;
    }
    // The frame points g_strStringIni at the program folder when it is built: back to ours.
    void Repoint() const { g_strStringIni = m_folder.file("String.ini").c_str(); }
    void WriteUiConfig(const std::string& content) const { m_folder.write("X432.ini", content); }
    void WriteStrings(const std::string& content) const { m_folder.write("String.ini", content); }
    const TestFolder& folder() const { return m_folder; }

private:
    TestFolder m_folder;
    CString m_savedUi, m_savedStrings, m_savedSection;
};

// Holds keys down in this thread's keyboard state (what GetKeyState reports) for a scope.
class HeldKeys {
public:
    explicit HeldKeys(std::initializer_list<int> keys)
    {
        GetKeyboardState(m_saved);
        BYTE state[256];
        memcpy(state, m_saved, sizeof state);
        for (int key : keys) state[key] |= 0x80;
        SetKeyboardState(state);
    }
    ~HeldKeys() { SetKeyboardState(m_saved); }

private:
    BYTE m_saved[256];
};

// A plain top-level window to host child windows under test.
class HostWindow : public CWnd {
public:
    explicit HostWindow(int width = 640, int height = 480)
    {
        CreateEx(0, nullptr, "test host", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 50, 50, width, height, nullptr, nullptr);
    }
};

// The window's own visible flag (its ancestors may be hidden: the frame always is).
inline bool HasVisibleStyle(HWND window) { return window && (GetWindowLongA(window, GWL_STYLE) & WS_VISIBLE) != 0; }
inline bool HasVisibleStyle(const CWnd* window) { return window && HasVisibleStyle(window->m_hWnd); }

// Back to the start state of the worker idle events (all closed), after a test built a frame.
inline void CloseIdleEvents()
{
    for (CEvent* event : {&SWtoStationIdleEvent, &SWtoAPIdleEvent, &SWtoMeshIdleEvent, &SetPublicNicIdleEvent,
                          &RfOffIdleEvent, &ShutdownWaitEvent, &ScanIdleEvent, &LinkIdleEvent, &AdapterSelectEvent})
        event->ResetEvent();
}

// Runs what is queued for this thread (timers excepted when none is due).
inline void PumpMessages()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}
