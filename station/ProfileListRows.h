#pragma once
// The skin profile page's rows built from the profile list: which records get a row, and the
// texts of a row from the security-name table.

#include <vector>

#include "base/SkinListRows.h"
#include "sim/include/ProfileRecord.h"

// names: the security-name table (null gives empty security texts); defaultText and anyText:
// what the placeholder default profile shows as name and SSID.
ProfileListEntry MakeProfileListEntry(const ProfileRecord& record, const CString* names, const CString& defaultText,
                                      const CString& anyText);

// Replaces rows with one row per record in list order, each with its record's twin place; the
// survey-connect profile gets none.
void BuildProfileListRows(const ProfileRecord* records, int count, const CString* names, const CString& defaultText,
                          const CString& anyText, std::vector<ProfileListEntry>& rows);

// The stored name of the placeholder default profile ("Default" in the XP edition).
bool IsPlaceholderDefaultProfileName(const char* name);
