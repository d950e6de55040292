/*
 * Turns the driver's link answers into display texts and a connected flag. GetLinkStatusText
 * gathers the facts, lets ActOnLinkState update the program's flags, and passes the facts to
 * ChooseLinkStatus, which touches neither driver nor globals. StatusRowOf picks the row for both
 * ChooseLinkStatus and NeedsAdHocLinkRead, so the second media read is made just when its answer
 * decides the text.
 */
#include "LinkStatusText.h"

#include <cstring>

#include "base/AppConfig.h"
#include "base/Edition.h"
#include "base/Globals.h"
#include "base/ShellServices.h"
#include "base/ViewGlobals.h"
#include "base/WorkerGlobals.h"

namespace {

CString IniText(const char* key, const char* defaultText) { return ReadStringIni("WLanGeneralPage", key, defaultText); }

// Read once: the texts do not change while the program runs.
const LinkStatusTexts& Texts()
{
    // The entries fill LinkStatusTexts by position. They must keep the order of its members,
    // because two swapped strings would still compile and show the wrong text.
    static const LinkStatusTexts texts = {
        IniText("RadioSwitchingisOff", "Radio Switching is Off"),
        IniText("RadioisOff", "Radio is Off"),
        IniText("WEPKeyMisMatched", "WEP Key MisMatched"),
        IniText("CheckingStatus", "Checking Status"),
        IniText("Associated", "Associated"),
        IniText("AdHocMode", "Ad Hoc Mode"),
        IniText("AdHocNoLink", "Ad Hoc(No Link)"),
        IniText("NotAssociated", "Not Associated"),
        IniText("IBSS", "IBSS"),
        IniText("Infrastructure", "Infrastructure"),
        kXpEdition ? ReadStringIni("MAINMEMU", "MeshPoint", "Mesh Point") : CString(),
    };
    return texts;
}

template <size_t N>
void CopyBounded(char (&out)[N], const char* text)
{
    // strncpy writes no terminator when the text is too long; the zeroed last byte serves as one.
    std::memset(out, 0, N);
    std::strncpy(out, text, N - 1);
}

// The link as the driver reported it, before the radio and key flags are looked at.
struct DriverLink {
    bool connected;
    int state;
};

DriverLink DriverLinkOf(const LinkFacts& facts)
{
    // Connected media with a quality of -1 still counts as no link.
    DriverLink link{facts.mediaConnected && facts.quality != -1, facts.state};
    if (kXpEdition) return link;
    if (link.state == ZxLinkState::Gone) {
        link.connected = false;
    } else if (link.state == ZxLinkState::RadioOff) {
        // Shown as not associated; the flag that the radio is off is set by the reader.
        link.connected = false;
        link.state = ZxLinkState::NotAssociated;
    }
    return link;
}

// The rows of the status choice, first match wins.
enum class StatusRow { HwRadioOff, RadioOff, Mesh, WepKeyMismatch, Checking, Associated, AdHoc, NotAssociated };

// The radio flags outrank whatever the link state says. A key mismatch shows only while connected,
// and an Associated state without a connection falls through to NotAssociated: media connected
// with quality -1 reads "Not Associated".
StatusRow StatusRowOf(const LinkFacts& facts, const DriverLink& link)
{
    if (facts.hwRadioOff) return StatusRow::HwRadioOff;
    if (facts.radioOff) return StatusRow::RadioOff;
    if (kXpEdition && facts.meshActive) return StatusRow::Mesh;
    if (facts.wepKeyMismatch && link.connected) return StatusRow::WepKeyMismatch;
    if (link.state == ZxLinkState::Checking) return StatusRow::Checking;
    if (link.state == ZxLinkState::Associated && link.connected) return StatusRow::Associated;
    if (link.state == ZxLinkState::AdhocOrAp && link.connected) return StatusRow::AdHoc;
    return StatusRow::NotAssociated;
}

// The mesh role after the "Mesh Point" text: "Mesh Point (MPP)" for role 3.
CString MeshStatusText(const CString& meshPoint, int role)
{
    static const char* const kRoles[] = {"MP", "MAP", "MPP", "MSTA"};
    if (role < 1 || role > 4) return meshPoint;
    CString text;
    text.Format("%s (%s)", meshPoint.GetString(), kRoles[role - 1]);
    return text;
}

// What a link state asks of the program: a gone adapter is handed over for removal, a radio
// that is off stops the link thread's linking until the driver reports a state again.
void ActOnLinkState(int state)
{
    if (state == ZxLinkState::Gone) {
        g_bAdapterLostByStatus = 1;
        SetAdapterUnplugged();
        NotifyAdapterRemoved();
        g_nStartAttempts = 60;
    } else if (state == ZxLinkState::RadioOff) {
        g_bLinkStateFour = 1;
    } else {
        // Any other state clears both flags, so a returned adapter or radio needs no separate
        // reset.
        g_bAdapterLostByStatus = 0;
        g_bLinkStateFour = 0;
    }
}

} // namespace

bool NeedsAdHocLinkRead(const LinkFacts& facts) { return StatusRowOf(facts, DriverLinkOf(facts)) == StatusRow::AdHoc; }

LinkStatusChoice ChooseLinkStatus(const LinkFacts& facts, const LinkStatusTexts& texts)
{
    const DriverLink link = DriverLinkOf(facts);
    LinkStatusChoice choice;
    choice.connected = link.connected;

    CString name = facts.ssid;
    if (!name.IsEmpty()) name = DoubleAmpersands(name);
    // "A&B" is "A&&B" after the first pass and "A&&&&B" after this one. The test uses the driver's
    // link, not choice.connected, which the rows below may still clear.
    if (link.connected && !name.IsEmpty()) name = DoubleAmpersands(name);

    int networkType = facts.networkType;
    bool noLink = false; // only the link rows decide that there is no link
    switch (StatusRowOf(facts, link)) {
    case StatusRow::HwRadioOff:
        choice.status = texts.radioSwitchOff;
        choice.connected = false;
        break;
    case StatusRow::RadioOff:
        choice.status = texts.radioOff;
        choice.connected = false;
        break;
    case StatusRow::Mesh:
        // The mesh row keeps the driver's connected value and asks for no relink.
        choice.status = MeshStatusText(texts.meshPoint, facts.meshRole);
        break;
    case StatusRow::WepKeyMismatch:
        choice.status = texts.wepKeyMismatch;
        break;
    case StatusRow::Checking:
        choice.status = texts.checking;
        // An unknown type leaves the network-type text empty while the link is being checked.
        networkType = kLinkNetworkUnknown;
        noLink = true;
        break;
    case StatusRow::Associated:
        choice.status = texts.associated;
        break;
    case StatusRow::AdHoc:
        noLink = !facts.adHocLinked;
        choice.status = facts.adHocLinked ? texts.adHoc : texts.adHocNoLink;
        break;
    case StatusRow::NotAssociated:
        choice.status = texts.notAssociated;
        noLink = true;
        break;
    }
    // Only the checking, ad hoc and not-associated rows can get here with noLink set; a radio that
    // is off clears the connection without asking for a relink.
    if (noLink) {
        choice.relink = true;
        choice.connected = false;
    }

    if (networkType == kLinkNetworkAdHoc)
        choice.networkType = texts.ibss;
    else if (networkType == kLinkNetworkInfrastructure)
        choice.networkType = texts.infrastructure;
    // Without a connection an infrastructure network shows neither SSID nor type, while an ad hoc
    // cell without a link keeps both.
    if (networkType == kLinkNetworkInfrastructure && !choice.connected) {
        name.Empty();
        choice.networkType.Empty();
    }
    choice.ssid = name;
    return choice;
}

bool GetLinkStatusText(char (&statusText)[64], char (&netTypeText)[32], char (&ssid)[52], BYTE (&bssid)[6])
{
    if (!bProtocolDriverInitialized) {
        // Only these two texts are emptied; statusText and bssid keep what the caller had in them.
        netTypeText[0] = 0;
        ssid[0] = 0;
        return false;
    }
    LinkFacts facts;
    // (The XP edition asks the media status whatever the last link state was.)
    facts.mediaConnected = (kXpEdition || !g_bLinkStateFour) && (ZX_GetStatusMediaStatus() & 0xFF) != 0;
    if (facts.mediaConnected) {
        int signal = -1;
        ZX_GetStatusSignalInfo(&signal, &facts.quality);
    }
    char rawSsid[36] = {};
    ZX_GetStatusLinkInfo(&facts.state, &facts.networkType, rawSsid, bssid);
    // Ends the text even if the driver filled the whole buffer.
    rawSsid[sizeof rawSsid - 1] = 0;
    facts.ssid = rawSsid;

    if constexpr (!kXpEdition) ActOnLinkState(facts.state);

    // These flags are read after ActOnLinkState, so the choice sees them as its calls left them.
    facts.hwRadioOff = g_bHwRadioOff != 0;
    facts.radioOff = g_bRadioOff != 0;
    facts.wepKeyMismatch = g_bWepKeyMismatch != 0;
    facts.meshActive = g_bMeshActive != 0;
    facts.meshRole = g_nMeshType;
    if (NeedsAdHocLinkRead(facts)) facts.adHocLinked = (ZX_GetStatusMediaStatus() & 0xFF) != 0;

    const LinkStatusChoice choice = ChooseLinkStatus(facts, Texts());
    // The request is only raised here; a good link does not withdraw an earlier one.
    if (choice.relink) g_bForceRelink = 1;
    CopyBounded(statusText, choice.status);
    CopyBounded(netTypeText, choice.networkType);
    CopyBounded(ssid, choice.ssid);
    return choice.connected;
}

CString DoubleAmpersands(const char* text)
{
    CString result = text;
    result.Replace("&", "&&");
    return result;
}

// Undoes one doubling per call: "A&&&&B" becomes "A&&B", so an SSID doubled twice while connected
// needs two calls.
CString UndoubleAmpersands(const char* text)
{
    CString result = text;
    result.Replace("&&", "&");
    return result;
}
