#pragma once
// The link tests' fixture: the simulated adapter on the default scenario, started the way
// the adapter view starts it, the program's shared state at its start values for a station
// on Windows 7 (OS code 110, as under Wine), a private registry folder, and helpers that
// read the call journal and build records of the scenario's networks.

#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "base/Globals.h"
#include "base/OpModes.h"
#include "base/PellumBinding.h"
#include "base/SharedStateReset.h"
#include "base/ViewGlobals.h"
#include "base/WorkerGlobals.h"
#include "base/tests/BaseTestSupport.h"
#include "base/tests/JournalSupport.h"
#include "classlib/CRegKey.h"
#include "classlib/Clock.h"
#include "sim/include/SimAir.h"
#include "sim/include/ZxlLib.h"
#include "station/DefaultProfileLink.h"
#include "station/LinkEngine.h"
#include "station/ProfileStore.h"
#include "station/crypto/Pbkdf2.h"
#include "station/tests/LinkThreadWaits.h"

namespace linktest {

constexpr char kAdapterGuid[] = "{6B3D2A10-4410-4C1E-9A7B-0D1E2F304410}";

// A stored value as an earlier version wrote it: "Wenk", version 4, the last-entry mark and the
// whole record, its secrets in the clear.
inline std::vector<BYTE> EarlierStoredValue(const ProfileRecord& record, BYTE last)
{
    std::vector<BYTE> value(6 + sizeof record);
    std::memcpy(value.data(), "Wenk", 4);
    value[4] = 4;
    value[5] = last;
    std::memcpy(value.data() + 6, &record, sizeof record);
    return value;
}

inline std::string JournalText(const char* prefix = "ZX_")
{
    return SimAirJournalText(prefix);
}

inline std::vector<std::string> JournalLines(const char* prefix = "ZX_") { return JournalLinesOf(prefix); }

// Journal lines that start with `start`.
inline int CountCalls(const std::string& start) { return CountJournalCalls(start, "ZX_"); }

inline ::testing::AssertionResult CallsInOrder(const std::vector<std::string>& expected)
{
    return JournalCallsInOrder(expected, "ZX_");
}

// Waits (real time, a guard against a broken test only) until `done` holds.
inline bool WaitUntil(const std::function<bool()>& done, DWORD guardMs = 20000)
{
    const DWORD start = ::GetTickCount();
    while (!done()) {
        if (::GetTickCount() - start > guardMs) return false;
        ::Sleep(5);
    }
    return true;
}

inline ProfileRecord Record(const char* name, const char* ssid, bool infrastructure, uint16_t channel)
{
    ProfileRecord r;
    std::memset(&r, 0, sizeof r);
    std::strcpy(r.szProfileName, name);
    std::strcpy(r.szSsid, ssid);
    r.dwFlags = infrastructure ? ProfileFlags::Infrastructure : 0;
    r.wChannel = channel;
    return r;
}

inline void SetField(ProfileRecord& r, uint32_t mask, int shift, uint32_t value)
{
    r.dwFlags = SetProfileFlagField(r.dwFlags, mask, shift, value);
}

inline ProfileRecord PskRecord(const char* name, const char* ssid, uint32_t authMode, uint32_t cipher,
                               const char* passphrase, uint16_t channel)
{
    ProfileRecord r = Record(name, ssid, true, channel);
    r.dwFlags |= ProfileFlags::Privacy;
    SetField(r, ProfileFlags::AuthModeMask, ProfileFlags::AuthModeShift, authMode);
    SetField(r, ProfileFlags::CipherMask, ProfileFlags::CipherShift, cipher);
    std::strcpy(r.szKeyText, passphrase);
    r.dwKeyTextLength = static_cast<uint32_t>(std::strlen(passphrase));
    r.dwWpaInfo = kWpaInfoUsed;
    BYTE out[40];
    WpaPassphraseToPsk(passphrase, static_cast<int>(std::strlen(passphrase)), ssid, static_cast<int>(std::strlen(ssid)),
                       out);
    std::memcpy(r.pmk, out, sizeof r.pmk);
    return r;
}

inline ProfileRecord WepRecord(const char* name, const char* ssid, bool shared, int index, const std::vector<BYTE>& key,
                               uint16_t channel)
{
    ProfileRecord r = Record(name, ssid, true, channel);
    r.dwFlags |= ProfileFlags::Privacy;
    SetField(r, ProfileFlags::AuthModeMask, ProfileFlags::AuthModeShift,
             shared ? ProfileAuthMode::SharedKey : ProfileAuthMode::OpenSystem);
    SetField(r, ProfileFlags::CipherMask, ProfileFlags::CipherShift, ProfileCipher::Wep);
    r.wKeyIndex = static_cast<uint16_t>(index);
    r.wWepKeyLength[index] = static_cast<uint16_t>(key.size());
    std::memcpy(r.wepKey[index], key.data(), key.size());
    return r;
}

class LinkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(SimAir_LoadScenario(nullptr));
        ResetSharedStateToStart();
        ASSERT_TRUE(ZX_SetDefaultAdapterIndex(0));
        ASSERT_TRUE(ZX_Initialize(0));
        bProtocolDriverInitialized = 1;
        g_nOSVersion = 110;
        g_bXPOrLater = 1;
        g_nOpMode = kOpModeStation;
        g_nUIType = kUiTypeCompanion;
        std::strcpy(g_szAdapterName, kAdapterGuid);
        std::strcpy(g_szDriverPath, "ZXK_0012");
        std::strcpy(g_szSoftApProfileName, "Access Point Mode");
        std::strcpy(g_szHostedNetworkProfileName, "HOSTED_NETWORK_PROFILE");
#ifndef KVA_XP_EDITION // the XP edition has its own link engine
        std::memset(g_szLinkedProfileName, 0, sizeof g_szLinkedProfileName);
        std::memset(&g_ApDownProfile, 0, sizeof g_ApDownProfile);
#endif
        ProfileRecord empty;
        std::memset(&empty, 0, sizeof empty);
        WriteLinkBuffer(empty);
        ForgetPellumExports();
        g_bDefaultLinkBusy = 0;
        StopLinkRequest = 0;
        LinkIdleEvent.SetEvent();
        SimAir_ClearJournal();
    }

    void TearDown() override
    {
        // Real time for the stop's bounded wait: a test's fast clock would shrink it to a few
        // milliseconds, too short for a thread on a busy machine.
        kva::SetClockDivisor(1);
        EXPECT_TRUE(StopLinkThread()) << "the link thread ends on a stop request";
        ForgetPellumExports();
        ResetSharedStateToStart();
        // The stored profiles and lists lie in subkeys, which the folder's own clean-up
        // (one key) leaves behind.
        CRegKey folder;
        if (folder.Open(HKEY_LOCAL_MACHINE, m_folder.Subkey(), KEY_ALL_ACCESS) == ERROR_SUCCESS)
            folder.RecurseDeleteKey("");
    }

    PrivateInstallFolder m_folder;
};

} // namespace linktest
