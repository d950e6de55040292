#include "ProfileSecrets.h"

#include <algorithm>
#include <cstring>

#include "classlib/DataProtection.h"
#include "station/crypto/Sha1.h"

namespace {

// Calls visit(field, size) for each secret field of the record, in record order.
template <typename Record, typename Visit>
void ForEachSecretField(Record& record, Visit visit)
{
    visit(record.wepKey, sizeof record.wepKey);
    visit(record.szKeyText, sizeof record.szKeyText);
    visit(record.pmk, sizeof record.pmk);
    visit(record.szPassword, sizeof record.szPassword);
}

void RecordDigest(const ProfileRecord& storedRecord, BYTE digest[20])
{
    Sha1Context context;
    Sha1Init(&context);
    Sha1Update(&context, reinterpret_cast<const BYTE*>(&storedRecord), static_cast<int>(sizeof storedRecord));
    Sha1Final(&context, digest);
}

bool IsSoundKeyValue(const std::vector<BYTE>& value)
{
    return value.size() > kProfileKeyHeaderSize && std::memcmp(value.data(), kProfileKeyMagic, 4) == 0 &&
           value[4] == kProfileKeyVersion;
}

} // namespace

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
    BYTE* out = reinterpret_cast<BYTE*>(secrets);
    ForEachSecretField(*record, [&](auto& field, size_t size) {
        std::memcpy(out, field, size);
        out += size;
        WipeSecret(field, size);
    });
}

void PutProfileSecrets(ProfileRecord* record, const ProfileSecrets& secrets)
{
    const BYTE* in = reinterpret_cast<const BYTE*>(&secrets);
    ForEachSecretField(*record, [&](auto& field, size_t size) {
        std::memcpy(field, in, size);
        in += size;
    });
}

void WipeProfileSecrets(ProfileSecrets* secrets) { WipeSecret(secrets, sizeof *secrets); }

std::string ProfileKeyValueName(const std::string& recordValueName) { return recordValueName + "Key"; }

bool BuildProfileKeyValue(const ProfileRecord& storedRecord, const ProfileSecrets& secrets, std::vector<BYTE>* value)
{
    value->clear();
    std::vector<BYTE> blob;
    if (!ProtectForUser(&secrets, sizeof secrets, L"ZxWLan profile key", &blob)) return false;
    value->resize(kProfileKeyHeaderSize);
    std::memcpy(value->data(), kProfileKeyMagic, 4);
    (*value)[4] = kProfileKeyVersion;
    RecordDigest(storedRecord, value->data() + 5);
    value->insert(value->end(), blob.begin(), blob.end());
    return true;
}

bool ProfileKeyValueBindsTo(const std::vector<BYTE>& value, const ProfileRecord& storedRecord)
{
    if (!IsSoundKeyValue(value)) return false;
    BYTE digest[20];
    RecordDigest(storedRecord, digest);
    return std::memcmp(value.data() + 5, digest, sizeof digest) == 0;
}

ProfileKeyState OpenProfileKeyValue(const std::vector<BYTE>& value, const ProfileRecord& storedRecord,
                                    ProfileSecrets* secrets)
{
    std::memset(secrets, 0, sizeof *secrets);
    if (!IsSoundKeyValue(value)) return ProfileKeyState::Damaged;
    if (!ProfileKeyValueBindsTo(value, storedRecord)) return ProfileKeyState::OtherRecord;
    size_t length = 0;
    const BYTE* blob = value.data() + kProfileKeyHeaderSize;
    const size_t blobSize = value.size() - kProfileKeyHeaderSize;
    if (!UnprotectForUser(blob, blobSize, secrets, sizeof *secrets, &length) || length != sizeof *secrets) {
        WipeProfileSecrets(secrets);
        return ProfileKeyState::Locked;
    }
    return ProfileKeyState::Opened;
}
