#pragma once
#include <windows.h>

#include "base/SkinListRows.h"
#include "station/SurveyRecords.h"

// The orders the skin's lists sort their rows by. Each answers whether the first row goes
// before the second. Texts compare case-sensitively as multibyte strings of the current code
// page (names and SSIDs come from the user and the air in that code page).

bool LessByName(const ProfileListEntry& a, const ProfileListEntry& b);
bool GreaterByName(const ProfileListEntry& a, const ProfileListEntry& b);

bool LessBySsid(const ProfileListEntry& a, const ProfileListEntry& b);
bool GreaterBySsid(const ProfileListEntry& a, const ProfileListEntry& b);
bool LessBySsid(const NetworkListEntry& a, const NetworkListEntry& b);
bool GreaterBySsid(const NetworkListEntry& a, const NetworkListEntry& b);

// By the channel's number: the leading digits of its text ("11" after "6"; no digits is 0).
bool LessByChannel(const NetworkListEntry& a, const NetworkListEntry& b);
bool GreaterByChannel(const NetworkListEntry& a, const NetworkListEntry& b);

bool LessBySignal(const NetworkListEntry& a, const NetworkListEntry& b);
bool GreaterBySignal(const NetworkListEntry& a, const NetworkListEntry& b);

// The number the leading decimal digits of a channel text give; 0 without digits.
int ChannelNumber(const char* text);
