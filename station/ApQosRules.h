#pragma once
#include <windows.h>

class CWnd;

// Rules shared by the advanced pages of both modes and the access-point pages that take MAC
// addresses; they sit here, in the lowest folder that uses them.

// Check boxes of the WMM group; the station and access-point advanced pages use the same ids.
enum { IDC_WMM_QOS_ENABLE = 1271, IDC_WMM_APSD_ENABLE = 1272 };

// The byte of two hexadecimal characters: a character from 'A' (0x41) upward counts as a
// letter worth character - 55, any other as a digit worth character - 48; the result is kept
// in 8 bits. Upper-case hexadecimal digits give their value; lower-case letters do not
// (callers upper-case first).
BYTE HexPairToByte(char high, char low);

// Power save (APSD) can only be chosen together with QoS: enables the dialog's APSD box
// exactly while its QoS box is checked. Nothing without a window.
void OnQosEnable(CWnd* dialog);
