#pragma once
#include <windows.h>

// The WMM check boxes of an advanced page (station or soft AP): "Power Save (APSD) Enable"
// (1272) is usable exactly while "QoS Enable" (1271) of the same dialog is checked.
void OnQosEnable(HWND dialog);
