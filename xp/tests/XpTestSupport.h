#pragma once
// The XP tests' fixture: the link tests' one (simulated adapter on the default scenario,
// private registry folder, shared state at its start values), on Windows XP.
#include <string>
#include <vector>

#include "station/tests/LinkTestSupport.h"

namespace xptest {

constexpr int kOsWindowsXp = 104;

class XpTest : public linktest::LinkTest {
protected:
    void SetUp() override
    {
        linktest::LinkTest::SetUp();
        g_nOSVersion = kOsWindowsXp;
        g_bXPOrLater = 1;
    }

    std::string ProfileKey() const
    {
        return std::string(m_folder.Subkey().GetString()) + "\\Profile\\" + GetAdapterKey().GetString();
    }

    // The raw bytes of a stored value, or empty when there is none.
    std::vector<BYTE> RawValue(const char* name) const
    {
        CRegKey key;
        if (key.Open(HKEY_LOCAL_MACHINE, ProfileKey().c_str(), KEY_READ) != ERROR_SUCCESS) return {};
        std::vector<BYTE> bytes(4000);
        DWORD type = 0, size = static_cast<DWORD>(bytes.size());
        if (key.QueryValue(name, &type, bytes.data(), &size) != ERROR_SUCCESS) return {};
        bytes.resize(size);
        return bytes;
    }

    void PutRaw(const char* name, const std::vector<BYTE>& bytes) const
    {
        CRegKey key;
        ASSERT_EQ(ERROR_SUCCESS, key.Create(HKEY_LOCAL_MACHINE, ProfileKey().c_str(), nullptr, REG_OPTION_NON_VOLATILE,
                                            KEY_ALL_ACCESS));
        ASSERT_EQ(ERROR_SUCCESS, key.SetValue(name, REG_BINARY, bytes.data(), static_cast<ULONG>(bytes.size())));
    }
};

inline ProfileRecord Sentinel()
{
    ProfileRecord r;
    std::memset(&r, 0xCC, sizeof r);
    return r;
}

template <size_t N>
void PutText(char (&field)[N], const char* text)
{
    std::memset(field, 0, N);
    std::strncpy(field, text, N - 1);
}

} // namespace xptest
