// ZxlLib: the XP edition's 802.1X supplicant settings, CCX, certificates, PAC files and logon.

#include "../core/Journal.h"
#include "../core/SimCore.h"

#include <cstring>

// Keeps the 802.1X, certificate, PAC, logon and CCX values a client sets and hands them back on
// request; no authentication happens here. Each function takes CoreLock, writes a journal line
// before it checks its arguments, so refused calls are logged too, and then reads or changes the
// shared core. PAC names come in two steps: a refresh builds a snapshot and the list getter
// returns pointers into it. Passwords reach the journal only as a length.
ZXLAPI ZXBOOL ZXLCALL ZX_Set_8021x_conf(const char* text, int slot)
{
    CoreLock core;
    // Slot 3 is the password.
    if (slot == 3)
        JournalLine("ZX_Set_8021x_conf").Hidden(text ? std::strlen(text) : 0).Int(slot).Write();
    else
        JournalLine("ZX_Set_8021x_conf").Text(text).Int(slot).Write();
    // Valid slots are 1 to 5, so 0 and 6 are refused here, after the call has been journaled.
    if (slot < 1 || slot > 5) return 0;
    // A null text clears the slot, because a null pointer must not reach the string assignment.
    core->program.dot1xSlots[slot] = text ? text : "";
    return 1;
}

// Only journals the three numbers. Nothing is stored, and the result is 1 whatever they are.
ZXLAPI ZXBOOL ZXLCALL ZX_Set_8021x_tunnle(int method, int value1, int value2)
{
    CoreLock core;
    JournalLine("ZX_Set_8021x_tunnle").Int(method).Int(value1).Int(value2).Write();
    return 1;
}

// Stores the index as given, without comparing it with the number of PAC files.
ZXLAPI ZXBOOL ZXLCALL ZX_SetPacFileIndex(int index)
{
    CoreLock core;
    JournalLine("ZX_SetPacFileIndex").Int(index).Write();
    core->settings.pacIndex = index;
    return 1;
}

// Rebuilds the name snapshot that ZX_GetPacFileNameList serves. PAC files added or removed later
// show up there only after another refresh.
ZXLAPI ZXBOOL ZXLCALL ZX_RefreshPacFileNameList(void)
{
    CoreLock core;
    JournalLine("ZX_RefreshPacFileNameList").Write();
    core->pacNames.clear();
    for (const auto& pac : core->pacFiles) core->pacNames.push_back(pac.first);
    // The pointers are collected in a second loop, once pacNames is complete. Taken during the
    // first loop, they could dangle when a push_back reallocates the strings.
    core->pacNamePointers.clear();
    for (const std::string& name : core->pacNames) core->pacNamePointers.push_back(name.c_str());
    return 1;
}

// Lends out the core's own pointer array; the caller must not free it, and the next refresh
// invalidates it. Either output may be null. An empty snapshot gives a null array and a count of
// 0.
ZXLAPI ZXBOOL ZXLCALL ZX_GetPacFileNameList(const char* const** names, int* count)
{
    CoreLock core;
    JournalLine("ZX_GetPacFileNameList").Out(names).Out(count).Write();
    if (names) *names = core->pacNamePointers.empty() ? nullptr : core->pacNamePointers.data();
    if (count) *count = static_cast<int>(core->pacNamePointers.size());
    return 1;
}

// Searches the live pacFiles, not the snapshot, so a name from an older list may no longer be
// found. The record is cleared and filled only on a match; with a result of 0 it is left
// untouched.
ZXLAPI ZXBOOL ZXLCALL ZX_GetPacFileInfo(const char* name, ZxPacFileInfo* info)
{
    CoreLock core;
    JournalLine("ZX_GetPacFileInfo").Text(name).Out(info).Write();
    if (!name || !info) return 0;
    for (const auto& pac : core->pacFiles) {
        if (pac.first == name) {
            std::memset(info, 0, sizeof *info);
            CopyText(info->aid, sizeof info->aid, pac.second);
            CopyText(info->iid, sizeof info->iid, name);
            info->valid = 1;
            return 1;
        }
    }
    return 0;
}

// Keeps only the trusted root; the server names go to the journal and no further.
ZXLAPI ZXBOOL ZXLCALL ZX_credServerVerify(ZxServerVerification verification)
{
    CoreLock core;
    JournalLine("ZX_credServerVerify")
        .Raw("{ca=" + QuoteText(verification.trustedRootCa, 100) +
             " servers=" + QuoteText(verification.serverNames, 100) + "}")
        .Write();
    // strnlen stops at the size of the field, so a name that fills it without a terminator is
    // still read within bounds.
    core->program.trustedRoot.assign(verification.trustedRootCa,
                                     strnlen(verification.trustedRootCa, sizeof verification.trustedRootCa));
    return 1;
}

// Returns the core's own array, or null when there are no certificates. The caller must not free
// it, and adding or removing entries can invalidate it.
ZXLAPI ZxUserCertEntry* ZXLCALL ZX_GetUserCertList(void)
{
    CoreLock core;
    JournalLine("ZX_GetUserCertList").Write();
    return core->userCerts.empty() ? nullptr : core->userCerts.data();
}

ZXLAPI ZxCaCertEntry* ZXLCALL ZX_Get_Cert_CA_List(void)
{
    CoreLock core;
    JournalLine("ZX_Get_Cert_CA_List").Write();
    return core->caCerts.empty() ? nullptr : core->caCerts.data();
}

// Builds the text from a fixed store prefix and the entry's name: an entry named Example CA gives
// ROOT\Example CA.
ZXLAPI ZXBOOL ZXLCALL ZX_Get_Cert_CA_URL(const ZxCaCertEntry* entry, char* text, int length)
{
    CoreLock core;
    JournalLine("ZX_Get_Cert_CA_URL").Out(entry).Out(text).Int(length).Write();
    // The length must be positive before the cast below, since -1 would turn into a huge size_t.
    if (!entry || !text || length <= 0) return 0;
    CopyText(text, static_cast<size_t>(length), std::string("ROOT\\") + entry->name);
    return 1;
}

// Counterpart of ZX_Get_Cert_CA_URL for user certificates, with the MY prefix and the issuedTo
// field instead of the name.
ZXLAPI ZXBOOL ZXLCALL ZX_CertUrlWin32String(const ZxUserCertEntry* entry, char* text, int length)
{
    CoreLock core;
    JournalLine("ZX_CertUrlWin32String").Out(entry).Out(text).Int(length).Write();
    if (!entry || !text || length <= 0) return 0;
    CopyText(text, static_cast<size_t>(length), std::string("MY\\") + entry->issuedTo);
    return 1;
}

// Opens no dialog: the call is journaled, and the result only tells whether an entry was passed.
ZXLAPI ZXBOOL ZXLCALL ZX_UIDlgView_Cert(const ZxCaCertEntry* entry)
{
    CoreLock core;
    JournalLine("ZX_UIDlgView_Cert").Text(entry ? entry->name : nullptr).Write();
    return entry ? 1 : 0;
}

// Each buffer that is passed must hold 100 bytes, as no length is given. A null pointer skips that
// value.
ZXLAPI ZXBOOL ZXLCALL ZX_GetLoginInfo(char* user, char* password, char* domain)
{
    CoreLock core;
    JournalLine("ZX_GetLoginInfo").Out(user).Out(password).Out(domain).Write();
    if (user) CopyText(user, 100, core->settings.loginUser);
    if (password) CopyText(password, 100, core->settings.loginPassword);
    if (domain) CopyText(domain, 100, core->settings.loginDomain);
    return 1;
}

// Replaces all three values at once. A null argument empties its field rather than leaving the old
// value in place.
ZXLAPI ZXBOOL ZXLCALL ZX_SetLoginInfo(const char* user, const char* password, const char* domain)
{
    CoreLock core;
    JournalLine("ZX_SetLoginInfo").Text(user).Hidden(password ? std::strlen(password) : 0).Text(domain).Write();
    core->settings.loginUser = user ? user : "";
    core->settings.loginPassword = password ? password : "";
    core->settings.loginDomain = domain ? domain : "";
    return 1;
}

ZXLAPI ZXBOOL ZXLCALL ZX_GetUserLogOff(void)
{
    CoreLock core;
    JournalLine("ZX_GetUserLogOff").Write();
    return core->settings.userLoggedOff ? 1 : 0;
}

// Any nonzero value counts as logged off, so setting 2 reads back as 1.
ZXLAPI ZXBOOL ZXLCALL ZX_SetUserLogOff(int loggedOff)
{
    CoreLock core;
    JournalLine("ZX_SetUserLogOff").Int(loggedOff).Write();
    core->settings.userLoggedOff = loggedOff != 0;
    return 1;
}

ZXLAPI int ZXLCALL ZX_GetEapFastVersion(int reserved)
{
    CoreLock core;
    JournalLine("ZX_GetEapFastVersion").Int(reserved).Write();
    return core->settings.eapFastVersion;
}

ZXLAPI ZXBOOL ZXLCALL ZX_SetEapFastVersion(int version)
{
    CoreLock core;
    JournalLine("ZX_SetEapFastVersion").Int(version).Write();
    core->settings.eapFastVersion = version;
    return 1;
}

// Copies the whole table, so the caller's structure need not outlive the call. A null table is
// refused and leaves the earlier one in place.
ZXLAPI ZXBOOL ZXLCALL ZX_CCX_InitCallback(const CcxCallbackTable* table)
{
    CoreLock core;
    JournalLine("ZX_CCX_InitCallback").Out(table).Write();
    if (!table) return 0;
    core->ccxCallbacks = *table;
    return 1;
}

ZXLAPI ZXBOOL ZXLCALL ZX_ConfigCCX(int value)
{
    CoreLock core;
    JournalLine("ZX_ConfigCCX").Int(value).Write();
    core->settings.ccxConfig = value;
    return 1;
}

ZXLAPI ZXBOOL ZXLCALL ZX_CCX_ENABLE_RM(int enable)
{
    CoreLock core;
    JournalLine("ZX_CCX_ENABLE_RM").Int(enable).Write();
    core->settings.ccxRadioMeasurement = enable != 0;
    return 1;
}

ZXLAPI int ZXLCALL ZX_CCX_GetTpower(void)
{
    CoreLock core;
    JournalLine("ZX_CCX_GetTpower").Write();
    return core->settings.txPowerDbm;
}

// Accepts both ends of the adapter's range. With limits of 0 and 20 dBm, 20 is stored, while 21
// returns 0 and keeps the old value.
ZXLAPI ZXBOOL ZXLCALL ZX_CCX_SetTpower(int dbm)
{
    CoreLock core;
    JournalLine("ZX_CCX_SetTpower").Int(dbm).Write();
    if (dbm < core->scenario.adapter.txPowerMinDbm || dbm > core->scenario.adapter.txPowerMaxDbm) return 0;
    core->settings.txPowerDbm = dbm;
    return 1;
}

ZXLAPI ZXBOOL ZXLCALL ZX_CCX_GetTxPowerRange(int* minimumDbm, int* maximumDbm)
{
    CoreLock core;
    JournalLine("ZX_CCX_GetTxPowerRange").Out(minimumDbm).Out(maximumDbm).Write();
    if (minimumDbm) *minimumDbm = core->scenario.adapter.txPowerMinDbm;
    if (maximumDbm) *maximumDbm = core->scenario.adapter.txPowerMaxDbm;
    return 1;
}

ZXLAPI int ZXLCALL ZX_CCX_GetTxPowerPercentage(void)
{
    CoreLock core;
    JournalLine("ZX_CCX_GetTxPowerPercentage").Write();
    return core->settings.txPowerPercent;
}

// Kept apart from the dBm setting: changing the percentage does not recalculate txPowerDbm, nor
// the other way round.
ZXLAPI ZXBOOL ZXLCALL ZX_CCX_SetTxPowerPercentage(int percent)
{
    CoreLock core;
    JournalLine("ZX_CCX_SetTxPowerPercentage").Int(percent).Write();
    if (percent < 1 || percent > 100) return 0;
    core->settings.txPowerPercent = percent;
    return 1;
}
