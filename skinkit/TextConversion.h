#pragma once
#include <windows.h>

#include <vector>

#include "classlib/CString.h"

// Splits the text at every delimiter: consecutive delimiters give empty parts, a delimiter at
// the end an empty last part, an empty text one empty part. Returns the number of parts (>= 1).
int SplitString(CString text, char delimiter, std::vector<CString>& parts);

// The label, its trailing blanks dropped, one blank and the tail: "Key " or "Key" with "1:" both
// give "Key 1:". The shipped language texts that a page follows directly with a value end with
// the blank that page needs; a page that adds its own blank joins through this.
CString JoinedWithOneBlank(const CString& label, const char* tail);

// Converts `length` ANSI characters of the source (0: all of it) to UTF-16 and terminates the
// result. The destination holds `destinationUnits` units with the terminator: a longer source is
// cut to fit, and nothing is written past the destination.
void AnsiToWide(const char* source, WCHAR* destination, int length, int destinationUnits);

// '0'-'9', 'A'-'F', 'a'-'f' give 0 to 15; every other character 0xFF.
BYTE HexDigitValue(char digit);
// Byte i = (digit 2i << 4) + digit 2i+1 in 8 bits, unchecked: the caller passes validated text
// of at least 2 * count digits.
void HexStringToBytes(const char* hex, BYTE* bytes, int count);
// Decodes pairs of hexadecimal digits (first digit '2' to '7', second expected in upper case)
// into text. Odd length: FALSE and the output untouched. A refused first digit, or output that
// does not fit `outputSize` with its terminator: FALSE with what was converted so far. The
// output is terminated in both cases, and never written past `outputSize`.
BOOL HexStringToAscii(char* output, size_t outputSize, const char* hex);
