/*
 * Checks from which folder BindPellumLibrary loads its library and what it does to the four global
 * function pointers. The fixture sets the pointers to a marker value before each test, so a
 * pointer left alone (1) can be told from one that was looked up and not found (null). A copy of a
 * system library under the expected name plays the part of a library that loads but lacks the
 * exports.
 */
#include <gtest/gtest.h>

#include <string>

#include "TestFolder.h"
#include "base/PellumBinding.h"

// The wrapper library is taken only from the folder it is asked for, and a missing library or
// export leaves its pointers empty instead of failing.
namespace {

std::string SystemFile(const char* name)
{
    char folder[MAX_PATH] = {};
    GetSystemDirectoryA(folder, sizeof folder);
    return std::string(folder) + "\\" + name;
}

std::string ModulePath(HMODULE module)
{
    char path[MAX_PATH] = {};
    GetModuleFileNameA(module, path, sizeof path);
    return path;
}

class PellumBinding : public ::testing::Test {
protected:
    void SetUp() override
    {
        ForgetPellumExports();
        // Values that prove the binding wrote the pointers.
        g_pfnPelEnumInterface = reinterpret_cast<PelEnumInterfaceFn>(1);
        g_pfnPelSelectInterface = reinterpret_cast<PelSelectInterfaceFn>(1);
        g_pfnPelInitCertList = reinterpret_cast<PelInitCertListFn>(1);
        g_pfnPelLink802_1xProfile = reinterpret_cast<PelLink802_1xProfileFn>(1);
    }
    void TearDown() override
    {
        // The pointers are dropped before the library is freed, so that none is left pointing into
        // unloaded code.
        ForgetPellumExports();
        if (m_module) FreeLibrary(m_module);
    }
    HMODULE m_module = nullptr;
};

TEST_F(PellumBinding, AMissingLibraryLeavesThePointersAsTheyAre)
{
    TestFolder empty;
    SetLastError(0);
    EXPECT_EQ(nullptr, BindPellumLibrary(empty.path().c_str()));
    // Still the marker: without a library the binding stops before it writes the pointers.
    EXPECT_EQ(reinterpret_cast<PelEnumInterfaceFn>(1), g_pfnPelEnumInterface);
}

TEST_F(PellumBinding, IsLoadedFromTheGivenFolderAndMissingExportsStayNull)
{
    // Any library without the four exports stands in for an incomplete Pellum.dll.
    TestFolder folder;
    ASSERT_TRUE(CopyFileA(SystemFile("version.dll").c_str(), folder.file("Pellum.dll").c_str(), FALSE));
    m_module = BindPellumLibrary(folder.path().c_str());
    ASSERT_NE(nullptr, m_module);
    // Compared without case, since Windows paths may come back in another case. The full path
    // shows that the copy was loaded and not a library of the same name elsewhere.
    EXPECT_EQ(0, lstrcmpiA(folder.file("Pellum.dll").c_str(), ModulePath(m_module).c_str()));
    EXPECT_EQ(nullptr, g_pfnPelEnumInterface);
    EXPECT_EQ(nullptr, g_pfnPelSelectInterface);
    EXPECT_EQ(nullptr, g_pfnPelInitCertList);
    EXPECT_EQ(nullptr, g_pfnPelLink802_1xProfile);
}

TEST_F(PellumBinding, ALibraryOfTheCurrentFolderIsNotTaken)
{
    TestFolder elsewhere, programFolder;
    ASSERT_TRUE(CopyFileA(SystemFile("version.dll").c_str(), elsewhere.file("Pellum.dll").c_str(), FALSE));
    char saved[MAX_PATH] = {};
    GetCurrentDirectoryA(sizeof saved, saved);
    // The current folder belongs to the standard search order for a library given by bare name, so
    // such a load would find the copy in it. The setting is shared by the whole process and is put
    // back before anything is checked.
    SetCurrentDirectoryA(elsewhere.path().c_str());
    HMODULE module = BindPellumLibrary(programFolder.path().c_str());
    SetCurrentDirectoryA(saved);
    EXPECT_EQ(nullptr, module);
    if (module) FreeLibrary(module);
}

} // namespace
