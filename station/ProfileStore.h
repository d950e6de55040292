#pragma once
// The registry store of profiles and the per-adapter values that the link engine applies.
// Everything lives below HKEY_LOCAL_MACHINE "Software\ZxWLan\<install folder>"; the profile
// values sit under "...\Profile\<adapter key>", the adapter key being the selected adapter's
// driver path without its first four characters. Every function opens its key, does its work
// and closes it again; nothing is cached.

#include <windows.h>

#include "base/Edition.h"
#include "base/Globals.h"
#include "classlib/CString.h"
#include "classlib/Sync.h"
#include "sim/include/ProfileRecord.h"

// The stored form of one ProfileRecord: a REG_BINARY value of exactly 1094 bytes (1782 in
// the XP edition, whose record is longer). Other programs read these values, so the layout
// is fixed.
#pragma pack(push, 1)
struct StoredProfileValue {
    char magic[4]; // "Wenk", no NUL
    unsigned char version; // kStoredProfileVersion
    unsigned char lastEntry; // 1 on the list's last value and on single values
    unsigned char record[sizeof(ProfileRecord)]; // the record, byte for byte
};
#pragma pack(pop)

static_assert(sizeof(StoredProfileValue) == (kXpEdition ? 1782 : 1094), "StoredProfileValue is a fixed format");
static_assert(offsetof(StoredProfileValue, version) == 4, "layout");
static_assert(offsetof(StoredProfileValue, lastEntry) == 5, "layout");
static_assert(offsetof(StoredProfileValue, record) == 6, "layout");

constexpr char kStoredProfileMagic[4] = {'W', 'e', 'n', 'k'};
constexpr unsigned char kStoredProfileVersion = 4;
// Profile0 ... Profile999: the names a list may use.
constexpr int kMaxStoredProfileValues = 1000;
// Values longer than this are not read.
constexpr DWORD kStoredProfileReadLimit = 3000;

// Names of the single profile values next to the list.
constexpr char kSoftApProfileValueUiType1[] = "SPProfile";
constexpr char kSoftApProfileValue[] = "APProfile";
constexpr char kHostedNetworkProfileValue[] = "VWiFiProfile";
// The XP edition's soft-AP profile value (in place of APProfile); also the record's name.
constexpr char kXpSoftApProfileValue[] = "Access Point Mode";
// Mesh roles 1 to 4: MPProfile, MAPProfile, MPPProfile, MSTAProfile; any other role MPProfile.
const char* MeshProfileValueName(int meshType);

// --- Keys (relative to HKEY_LOCAL_MACHINE) ------------------------------------------------
// The adapter key comes from g_szDriverPath.
CString GetAdapterKey(); // driver path without its first four characters
CString GetFolderKey(); // Software\ZxWLan\<folder>
CString GetProfileParentKey(); // Software\ZxWLan\<folder>\Profile
// Where profile values are read and written: Software\ZxWLan\<folder>\Profile\<adapter key>,
// or the folder key itself in UI type 1 while the adapter is an access point.
CString GetProfileStoreKey();
CString GetAdapterSettingsKey(); // Software\ZxWLan\<folder>\<adapter key>
CString GetMeshFilterKey(); // ...\<adapter key>\MP_FILTER

// Creates "...\Profile" and "...\Profile\<adapter key>" when missing. True when both exist.
bool EnsureProfileKeys();

// --- Profile values ---------------------------------------------------------------------
// One process-wide lock around the store's list operations. WriteProfile, WriteProfileValue
// and LoadProfileList take it themselves; a caller that loads, changes and writes the list back
// from another thread (the XP edition's password callback runs on the driver library's
// thread) holds it across all three, so two list rewrites never interleave. Re-entrant.
CCriticalSection& ProfileStoreLock();

// Secrets at rest: a stored record never holds its WEP keys, key text, PMK or 802.1X password
// (those bytes are zero); they are in a key value "<name>Key", protected for the current user and
// bound to the profile's identity (station/ProfileSecrets.h). The readers put them back, so
// callers always see whole records. Which key value serves which record is decided by binding,
// not by place (station/StoredProfileKeys.h): a key beside the wrong record of the list reaches
// its own, and a key beside its own record stays with it even when another record has the same
// name, SSID and network kind, through deletes and moves as well: a save finds which stored
// record each record it is given was loaded from (station/SavedProfileOrigins.h). A key value
// that cannot be unprotected (another user's, or damaged inside) leaves its profile without it,
// with a trace line, and stays with that profile through every save that keeps the profile
// without a new key. A key value that serves no
// stored profile (not a key value, bound to a record that is gone) is copied byte for byte to
// KeptProfile<n>Key by the next save, with a trace line. A record stored in the clear by an
// earlier version is read as it is and protected when it is next written.

// One stored value of the profile key. True when it holds magic "Wenk", version 4 and the
// whole record; then *out gets the record (secrets restored) and *last (may be null) the
// last-entry mark. A damaged value gets a trace line; *out is untouched unless true.
bool ReadProfileValue(const char* valueName, bool* last, ProfileRecord* out);

// Writes one stored value under the profile key (which must exist), with its key value beside
// it (or none, for a record without secrets and without a key of its own that this user cannot
// open), and flushes the key. Its key value that serves no profile is set aside first, as the
// list's are. False when the key cannot be opened, the secrets cannot be protected or a write
// fails (then the values are put back).
// The XP record's Windows logon password is never stored: its bytes are written as zeros (here
// and in WriteProfile).
bool WriteProfileValue(const char* valueName, bool last, const ProfileRecord* record);

// A single profile value (soft AP, mesh roles): makes sure the keys exist, then writes the
// record with the last-entry mark.
bool WriteSingleProfileValue(const char* valueName, const ProfileRecord* record);

// Loads the list: the values Profile0 ... Profile999 that station/StoredProfileList.h makes the
// list (StoredListFate::Listed), each with its secrets; an unreadable value gets a trace line.
// Reads at most `capacity` records; when more are stored, one trace line says how many were not
// loaded, and so does one for values after the last entry (each said once while it stays the
// same). Returns the number of records read.
int LoadProfileList(ProfileRecord* records, int capacity);

// Stores the whole list as Profile0 ... Profile<count-1> (with their key values) and never drops
// a stored value that the list did not hold, as the stored values' fates say
// (station/StoredProfileList.h):
// - BeyondCapacity values stay stored, renumbered right after the new list (Profile<count> ...),
//   the last-entry mark on the very last;
// - AfterLastEntry and Unreadable values are first copied with their key values (an unreadable
//   one byte for byte) to the first free names KeptProfile0, KeptProfile1, ... beside the list,
//   with a trace line each; so are, byte for byte, key values that serve no stored profile
//   (KeptProfile<n>Key);
// then the numbers past the new list are removed. Values are overwritten in place (an
// unchanged one is not rewritten) so that the store never goes through an empty list; when a
// write fails the values written so far are put back and the earlier list stays. A stored
// value that cannot be read at all stops the write (nothing written). True when the whole list
// was stored. count 0 stores none of its own.
bool WriteProfile(const ProfileRecord* records, int count);

// Seam for tests: the call through which every profile value is set (same arguments as
// RegSetValueExA without the reserved one). nullptr restores RegSetValueExA. Returns the
// previous setter.
using ProfileValueSetter = LONG (*)(HKEY key, const char* valueName, DWORD type, const BYTE* data, DWORD size);
ProfileValueSetter SetProfileValueSetter(ProfileValueSetter setter);

// --- Per-adapter values -----------------------------------------------------------------
// "LOCKED_STA_ADDRESS<n>" of the folder key (6 bytes). False when missing or not 6 bytes
// long; out is then untouched.
bool ReadLockedStaEntry(int n, BYTE out[6]);

// "SET_DATA_RATE_STA<n>" of the folder key (8 bytes, passed to the driver unchanged).
// False when missing or not 8 bytes long; out is then untouched.
bool ReadDataRateStaEntry(int n, BYTE out[8]);

// The addresses under MP_FILTER, in enumeration order. With out null: their number. With a
// buffer: copies at most maxEntries addresses (6 bytes each) and returns how many it copied.
// A value whose data is not exactly 6 bytes is left out with a trace line. 0 when the subkey
// does not exist.
int ReadMeshFilterList(BYTE* out, int maxEntries);

// The name (address text) of the index-th address that ReadMeshFilterList counts; empty when
// there is none.
CString GetMeshFilterEntry(int index);

// Adds (or rewrites) the address under MP_FILTER, creating the subkey when missing.
bool AddMeshFilterEntry(const BYTE mac[6]);

// Removes the address from MP_FILTER; nothing when the subkey does not exist.
void DeleteMeshFilterEntry(const BYTE mac[6]);
