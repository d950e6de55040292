/* StoreProfile.exe: stores one WPA2-PSK profile as the default station profile of the program,
 * so that a screenshot run can ask the running program to link it (registry request
 * DoLinkProfile). Arguments: the profile key below HKLM, profile name, SSID, passphrase,
 * channel, and "xp" for the XP edition. The value is the stored form as earlier versions wrote
 * it, key text and PMK in the clear: "Wenk", version 4, last-entry mark 1, then the profile
 * record (offsets as the record's layout has them): 1088 bytes, or the XP edition's 1776, whose
 * fields past the shared ones stay zero. The program reads it as it is and protects the key at
 * the list's next save. */
#include <windows.h>

#include <bcrypt.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

enum { kValueSize = 1094, kXpValueSize = 1782 };

static void PutU32(unsigned char* at, unsigned value) { memcpy(at, &value, 4); }
static void PutU16(unsigned char* at, unsigned short value) { memcpy(at, &value, 2); }

int main(int argc, char** argv)
{
    unsigned char value[kXpValueSize];
    DWORD valueSize = kValueSize;
    unsigned char* record = value + 6;
    BCRYPT_ALG_HANDLE sha1 = NULL;
    HKEY key = NULL;
    const char *name, *ssid, *passphrase;
    if (argc != 6 && !(argc == 7 && strcmp(argv[6], "xp") == 0)) {
        fprintf(stderr, "StoreProfile: <key> <name> <ssid> <passphrase> <channel> [xp]\n");
        return 2;
    }
    if (argc == 7) valueSize = kXpValueSize;
    name = argv[2];
    ssid = argv[3];
    passphrase = argv[4];
    memset(value, 0, sizeof value);
    memcpy(value, "Wenk", 4);
    value[4] = 4;
    value[5] = 1;
    strncpy((char*)record + 0, name, 49);
    strncpy((char*)record + 50, ssid, 32);
    /* privacy, WPA2-PSK, infrastructure, default, AES */
    PutU32(record + 92, 0x1u | (3u << 1) | 0x8u | 0x200u | (3u << 10));
    PutU16(record + 96, (unsigned short)atoi(argv[5]));
    PutU32(record + 172, 2);
    strncpy((char*)record + 188, passphrase, 63);
    PutU32(record + 444, (unsigned)strlen(passphrase));
    if (BCryptOpenAlgorithmProvider(&sha1, BCRYPT_SHA1_ALGORITHM, NULL, BCRYPT_ALG_HANDLE_HMAC_FLAG) != 0 ||
        BCryptDeriveKeyPBKDF2(sha1, (PUCHAR)passphrase, (ULONG)strlen(passphrase), (PUCHAR)ssid, (ULONG)strlen(ssid),
                              4096, record + 448, 32, 0) != 0) {
        fprintf(stderr, "StoreProfile: no PBKDF2\n");
        return 1;
    }
    BCryptCloseAlgorithmProvider(sha1, 0);
    if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, argv[1], 0, NULL, 0, KEY_ALL_ACCESS, NULL, &key, NULL) != ERROR_SUCCESS) {
        fprintf(stderr, "StoreProfile: cannot create %s\n", argv[1]);
        return 1;
    }
    RegSetValueExA(key, "Profile0", 0, REG_BINARY, value, valueSize);
    RegCloseKey(key);
    return 0;
}
