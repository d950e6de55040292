#pragma once
// What the record assembly tests of both editions share: the record an OK edits, filled with a
// sentinel so that every byte the assembly keeps shows, the fields the controls gave, and the
// comparison of a whole record field by field.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <functional>
#include <string>

#include "station/EditedProfile.h"
#include "station/ProfileEditorRules.h"

namespace editedtest {

constexpr unsigned char kSentinel = 0x5A;
// Flag bits no OK sets: the default-profile bit and the EAP choice, kept as they are.
constexpr uint32_t kKeptFlags = ProfileFlags::Default | (ProfileEapType::Peap << ProfileFlags::EapTypeShift) |
                                (ProfileTtlsInner::Pap << ProfileFlags::TtlsInnerShift);
// Bits every OK decides, set in the old record to the values no case stores together.
constexpr uint32_t kReplacedFlags = ProfileFlags::Privacy | ProfileFlags::AuthModeMask | ProfileFlags::CipherMask;

// The record being edited: every byte the sentinel, the flags those of the case.
inline ProfileRecord OldRecord(uint32_t flags)
{
    ProfileRecord record;
    std::memset(&record, kSentinel, sizeof record);
    record.dwFlags = flags;
    return record;
}

// A text field as the assembly writes it: the text, then zeros to the field's end.
template <size_t N>
void Put(char (&field)[N], const char* text)
{
    std::memset(field, 0, N);
    std::strncpy(field, text, N - 1);
}

inline void SetFlags(ProfileRecord& record, uint32_t mask, int shift, uint32_t value)
{
    record.dwFlags = SetProfileFlagField(record.dwFlags, mask, shift, value);
}

// The controls of an infrastructure profile with every text filled.
inline EditedProfile TypedFields()
{
    EditedProfile edited;
    Put(edited.name, "Office");
    Put(edited.ssid, "KvaNet");
    edited.channel = 6;
    edited.keyIndexPosition = 1;
    Put(edited.wepKeys[0], "0102030405");
    Put(edited.wepKeys[3], "1112131415161718191A1B1C1D");
    Put(edited.passphrase, "password1");
    Put(edited.passphraseConfirm, "password1");
    Put(edited.identity, "jo");
    Put(edited.password, "secret-1");
    Put(edited.userName, "jo.user");
    Put(edited.certificateName, "cert://user/jo");
    return edited;
}

// What every case stores of TypedFields: names, channel, key index and network type.
inline void StoreTypedNetwork(ProfileRecord& record, bool adHoc)
{
    Put(record.szProfileName, "Office");
    Put(record.szSsid, "KvaNet");
    record.wChannel = 6;
    record.wKeyIndex = 1;
    if (adHoc)
        record.dwFlags &= ~ProfileFlags::Infrastructure;
    else
        record.dwFlags |= ProfileFlags::Infrastructure;
}

// TypedFields' WEP keys 1 (64-bit) and 4 (128-bit); keys 2 and 3 are empty, so only their
// lengths go.
inline void StoreTypedWepKeys(ProfileRecord& record)
{
    const unsigned char first[] = {0x01, 0x02, 0x03, 0x04, 0x05};
    const unsigned char fourth[] = {0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19, 0x1A, 0x1B, 0x1C, 0x1D};
    std::memcpy(record.wepKey[0], first, sizeof first);
    std::memcpy(record.wepKey[3], fourth, sizeof fourth);
    const uint16_t lengths[] = {kWep64KeyLength, 0, 0, kWep128KeyLength};
    std::memcpy(record.wWepKeyLength, lengths, sizeof lengths);
}

// TypedFields' passphrase with the key derived from it and the SSID "KvaNet".
inline void StoreTypedPassphrase(ProfileRecord& record, const char* ssid = "KvaNet")
{
    Put(record.szKeyText, "password1");
    record.dwKeyTextLength = 9;
    ASSERT_TRUE(PmkFromPassphrase("password1", ssid, record.pmk));
}

inline void StoreWpaWords(ProfileRecord& record, uint32_t cipherSuite, uint32_t akm)
{
    record.dwWpaInfo = kWpaInfoUsed;
    record.dwGroupCipher = record.dwPairwiseCipher = cipherSuite;
    record.dwAkmSuite = akm;
}

inline void StoreTyped8021xTexts(ProfileRecord& record)
{
    Put(record.szIdentity, "jo");
    Put(record.szPassword, "secret-1");
    Put(record.szUserName, "jo.user");
    Put(record.szCertificateName, "cert://user/jo");
}

// One case of an assembly table: the controls, the flags of the record being edited, and what
// the stored record holds in place of the old one's bytes (everything else is kept).
struct AssemblyCase {
    const char* name;
    std::function<void(EditedProfile&)> controls;
    uint32_t oldFlags;
    std::function<void(ProfileRecord&)> changes;
};

// The assembled record against the expected one: the first byte that differs, by offset.
inline ::testing::AssertionResult SameRecord(const ProfileRecord& expected, const ProfileRecord& actual)
{
    const auto* want = reinterpret_cast<const unsigned char*>(&expected);
    const auto* got = reinterpret_cast<const unsigned char*>(&actual);
    for (size_t i = 0; i < sizeof expected; ++i) {
        if (want[i] == got[i]) continue;
        return ::testing::AssertionFailure()
               << "byte " << i << ": expected " << int(want[i]) << ", got " << int(got[i]) << " (flags expected "
               << std::hex << expected.dwFlags << ", got " << actual.dwFlags << ")";
    }
    return ::testing::AssertionSuccess();
}

inline void RunAssemblyCases(const AssemblyCase* cases, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        const AssemblyCase& c = cases[i];
        EditedProfile edited = TypedFields();
        c.controls(edited);
        const ProfileRecord old = OldRecord(c.oldFlags);
        ProfileRecord expected = old;
        c.changes(expected);
        EXPECT_TRUE(SameRecord(expected, AssembleEditedProfile(edited, old))) << c.name;
    }
}

} // namespace editedtest
