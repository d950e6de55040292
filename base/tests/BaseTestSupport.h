#pragma once
#include <windows.h>

#include <string>

#include "base/AppConfig.h"
#include "base/Globals.h"
#include "base/tests/TestFolder.h"
#include "classlib/CRegKey.h"

// The program's registry key with an install-folder subkey of this test program only, so
// that its reads and writes stay apart from other programs' values. Restores the folder name.
class PrivateInstallFolder {
public:
    PrivateInstallFolder()
    {
        m_saved = g_strInstallFolder;
        g_strInstallFolder.Format("KvaShellUiTest_%lu", GetCurrentProcessId());
        // Process ids come again: what an earlier program of the same id left goes first.
        DeleteSubkey();
        CRegKey key;
        key.Create(HKEY_LOCAL_MACHINE, Subkey(), nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS);
    }
    ~PrivateInstallFolder()
    {
        DeleteSubkey();
        g_strInstallFolder = m_saved;
    }
    CString Subkey() const { return CString(kAppRegKey) + "\\" + g_strInstallFolder; }
    void Set(const char* name, const char* text) const { WriteAppRegString(kAppRegKey, name, text); }
    void Remove(const char* name) const
    {
        CRegKey key;
        if (key.Open(HKEY_LOCAL_MACHINE, Subkey(), KEY_SET_VALUE) == ERROR_SUCCESS) key.DeleteValue(name);
    }
    std::string Get(const char* name) const
    {
        CRegKey key;
        CString text;
        if (key.Open(HKEY_LOCAL_MACHINE, Subkey(), KEY_READ) != ERROR_SUCCESS ||
            key.QueryStringValue(name, text) != ERROR_SUCCESS)
            return "<none>";
        return static_cast<const char*>(text);
    }

private:
    // The subkey with the keys the program made below it (the per-adapter lists).
    void DeleteSubkey() const
    {
        CRegKey parent;
        if (parent.Open(HKEY_LOCAL_MACHINE, kAppRegKey, KEY_ALL_ACCESS) == ERROR_SUCCESS)
            parent.RecurseDeleteKey(g_strInstallFolder);
    }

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
