#pragma once
// PBKDF2 with HMAC-SHA1 (RFC 2898) and the WPA passphrase-to-key mapping (IEEE 802.11i).

#include "Sha1.h"

// The PBKDF2 function F for one output block: U1 = HMAC(password, salt || blockIndex as
// four big-endian bytes), U(i) = HMAC(password, U(i-1)), out = U1 ^ U2 ^ ... ^ U(iterations).
// Fewer than one iteration counts as one. Null pointers with a non-zero length, or a
// negative length, leave `out` untouched.
void Pbkdf2Sha1Block(const char* password, int passwordLength, const BYTE* salt, int saltLength, int iterations,
                     int blockIndex, BYTE out[20]);

// Writes PBKDF2 blocks 1 and 2 (4096 iterations, SSID as salt) into out[0..39] and
// returns 1; the pre-shared key is out[0..31]. Returns 0 and leaves `out` untouched when
// the passphrase is longer than 63 characters or the SSID longer than 32 bytes (or on
// null pointers and negative lengths).
int WpaPassphraseToPsk(const char* passphrase, int passphraseLength, const char* ssid, int ssidLength, BYTE out[40]);
