#include "ProfileSecrets.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "classlib/DataProtection.h"
#include "station/crypto/Sha1.h"

namespace {

// Calls visit(field, size) for each secret field of the record, in record order.
template <typename Record, typename Visit>
void ForEachSecretField(Record& record, Visit visit)
{
    ForEachSecretMember([&](auto member) { visit(record.*member, sizeof(record.*member)); });
}

void Digest(const BYTE* data, size_t size, Sha1Context* context) { Sha1Update(context, data, static_cast<int>(size)); }

void RecordDigest(const ProfileRecord& storedRecord, BYTE digest[20])
{
    Sha1Context context;
    Sha1Init(&context);
    Digest(reinterpret_cast<const BYTE*>(&storedRecord), sizeof storedRecord, &context);
    Sha1Final(&context, digest);
}

// The text of a fixed field up to its terminator, with the terminator, so that two fields
// digested one after the other cannot run into each other.
template <size_t N>
void DigestText(const char (&field)[N], Sha1Context* context)
{
    Digest(reinterpret_cast<const BYTE*>(field), strnlen(field, N), context);
    const BYTE end = 0;
    Digest(&end, 1, context);
}

// The 20 bytes after the version byte, which the key value's version says how to compare.
const BYTE* Binding(const std::vector<BYTE>& value) { return value.data() + 5; }

} // namespace

ProfileIdentity ProfileIdentityOf(const ProfileRecord& record)
{
    Sha1Context context;
    Sha1Init(&context);
    DigestText(record.szProfileName, &context);
    DigestText(record.szSsid, &context);
    const BYTE kind = (record.dwFlags & ProfileFlags::Infrastructure) != 0 ? 1 : 0;
    Digest(&kind, 1, &context);
    ProfileIdentity identity;
    Sha1Final(&context, identity.data());
    return identity;
}

bool AnyProfileSecret(const ProfileSecrets& secrets)
{
    return std::any_of(std::begin(secrets.bytes), std::end(secrets.bytes), [](unsigned char b) { return b != 0; });
}

bool HasProfileSecrets(const ProfileRecord& record)
{
    bool any = false;
    ForEachSecretField(record, [&](const auto& field, size_t size) {
        const BYTE* bytes = reinterpret_cast<const BYTE*>(field);
        any = any || std::any_of(bytes, bytes + size, [](BYTE b) { return b != 0; });
    });
    return any;
}

void TakeProfileSecrets(ProfileRecord* record, ProfileSecrets* secrets)
{
    BYTE* out = secrets->bytes;
    ForEachSecretField(*record, [&](auto& field, size_t size) {
        std::memcpy(out, field, size);
        out += size;
        SecureZeroMemory(field, size);
    });
}

void PutProfileSecrets(ProfileRecord* record, const ProfileSecrets& secrets)
{
    const BYTE* in = secrets.bytes;
    ForEachSecretField(*record, [&](auto& field, size_t size) {
        std::memcpy(field, in, size);
        in += size;
    });
}

void WipeProfileSecrets(ProfileSecrets* secrets) { SecureZeroMemory(secrets, sizeof *secrets); }

std::string ProfileKeyValueName(const std::string& recordValueName) { return recordValueName + "Key"; }

bool BuildProfileKeyValue(const ProfileRecord& record, const ProfileSecrets& secrets, std::vector<BYTE>* value)
{
    value->clear();
    std::vector<BYTE> blob;
    if (!ProtectForUser(&secrets, sizeof secrets, L"ZxWLan profile key", &blob)) return false;
    std::vector<BYTE> unbound(kProfileKeyHeaderSize);
    std::memcpy(unbound.data(), kProfileKeyMagic, 4);
    unbound[4] = kProfileKeyVersion;
    unbound.insert(unbound.end(), blob.begin(), blob.end());
    *value = RebindProfileKeyValue(unbound, record);
    return true;
}

bool IsProfileKeyValue(const std::vector<BYTE>& value)
{
    return value.size() > kProfileKeyHeaderSize && std::memcmp(value.data(), kProfileKeyMagic, 4) == 0 &&
           (value[4] == kProfileKeyVersion || value[4] == kProfileKeyRecordBoundVersion);
}

bool ProfileKeyValueBindsTo(const std::vector<BYTE>& value, const ProfileRecord& storedRecord)
{
    if (!IsProfileKeyValue(value)) return false;
    if (value[4] == kProfileKeyVersion) {
        const ProfileIdentity identity = ProfileIdentityOf(storedRecord);
        return std::memcmp(Binding(value), identity.data(), identity.size()) == 0;
    }
    BYTE digest[20];
    RecordDigest(storedRecord, digest);
    return std::memcmp(Binding(value), digest, sizeof digest) == 0;
}

std::vector<BYTE> RebindProfileKeyValue(const std::vector<BYTE>& value, const ProfileRecord& record)
{
    std::vector<BYTE> rebound = value;
    if (rebound.size() < kProfileKeyHeaderSize) return rebound;
    rebound[4] = kProfileKeyVersion;
    const ProfileIdentity identity = ProfileIdentityOf(record);
    std::copy(identity.begin(), identity.end(), rebound.begin() + 5);
    return rebound;
}

bool UnprotectProfileKeyValue(const std::vector<BYTE>& value, ProfileSecrets* secrets)
{
    std::memset(secrets, 0, sizeof *secrets);
    if (!IsProfileKeyValue(value)) return false;
    size_t length = 0;
    const BYTE* blob = value.data() + kProfileKeyHeaderSize;
    if (!UnprotectForUser(blob, value.size() - kProfileKeyHeaderSize, secrets, sizeof *secrets, &length) ||
        length != sizeof *secrets) {
        WipeProfileSecrets(secrets);
        return false;
    }
    return true;
}
