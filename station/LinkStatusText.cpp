#include "LinkStatusText.h"

#include <cstring>

#include "base/AppConfig.h"
#include "base/Globals.h"
#include "base/ShellServices.h"
#include "base/ViewGlobals.h"
#include "base/WorkerGlobals.h"
#include "sim/include/ZxlLib.h"

namespace {

// Texts of String.ini [WLanGeneralPage], read once.
struct StatusTexts {
    CString radioSwitchOff, radioOff, wepKeyMismatch, checking, associated, adHoc, adHocNoLink,
        notAssociated, ibss, infrastructure;

    StatusTexts()
        : radioSwitchOff(Text("RadioSwitchingisOff", "Radio Switching is Off")),
          radioOff(Text("RadioisOff", "Radio is Off")),
          wepKeyMismatch(Text("WEPKeyMisMatched", "WEP Key MisMatched")),
          checking(Text("CheckingStatus", "Checking Status")),
          associated(Text("Associated", "Associated")),
          adHoc(Text("AdHocMode", "Ad Hoc Mode")),
          adHocNoLink(Text("AdHocNoLink", "Ad Hoc(No Link)")),
          notAssociated(Text("NotAssociated", "Not Associated")),
          ibss(Text("IBSS", "IBSS")),
          infrastructure(Text("Infrastructure", "Infrastructure"))
    {
    }
    static CString Text(const char* key, const char* defaultText) { return ReadStringIni("WLanGeneralPage", key, defaultText); }
};

const StatusTexts& Texts()
{
    static const StatusTexts texts;
    return texts;
}

template <size_t N>
void CopyBounded(char (&out)[N], const char* text)
{
    std::memset(out, 0, N);
    std::strncpy(out, text, N - 1);
}

CString DoubledAmpersands(const CString& text)
{
    CString doubled = text;
    doubled.Replace("&", "&&");
    return doubled;
}

} // namespace

bool GetLinkStatusText(char (&statusText)[64], char (&netTypeText)[32], char (&ssid)[52], BYTE (&bssid)[6])
{
    if (!bProtocolDriverInitialized) {
        netTypeText[0] = 0;
        ssid[0] = 0;
        return false;
    }
    bool connected = !g_bLinkStateFour && (ZX_GetStatusMediaStatus() & 0xFF) != 0;
    if (connected) {
        int signal = -1, quality = -1;
        ZX_GetStatusSignalInfo(&signal, &quality);
        if (quality == -1) connected = false;
    }

    int state = 3, networkType = -1;
    char rawSsid[36] = {};
    ZX_GetStatusLinkInfo(&state, &networkType, rawSsid, bssid);
    rawSsid[sizeof rawSsid - 1] = 0;
    CString name = rawSsid;
    if (!name.IsEmpty()) name = DoubledAmpersands(name);

    if (state == ZxLinkState::Gone) {
        connected = false;
        g_bAdapterLostByStatus = 1;
        bIsUnplug = 1;
        NotifyAdapterRemoved();
        g_nStartAttempts = 60;
    } else if (state == ZxLinkState::RadioOff) {
        connected = false;
        g_bLinkStateFour = 1;
        state = ZxLinkState::NotAssociated;
    } else {
        g_bAdapterLostByStatus = 0;
        g_bLinkStateFour = 0;
    }
    if (connected && !name.IsEmpty()) name = DoubledAmpersands(name);

    const StatusTexts& texts = Texts();
    CString status;
    if (g_bHwRadioOff) {
        status = texts.radioSwitchOff;
        connected = false;
    } else if (g_bRadioOff) {
        status = texts.radioOff;
        connected = false;
    } else if (g_bWepKeyMismatch && connected) {
        status = texts.wepKeyMismatch;
    } else {
        bool linked = false;
        if (state == ZxLinkState::Checking) {
            status = texts.checking;
            networkType = -1;
        } else if (state == ZxLinkState::Associated && connected) {
            status = texts.associated;
            linked = true;
        } else if (state == ZxLinkState::AdhocOrAp && connected) {
            linked = (ZX_GetStatusMediaStatus() & 0xFF) != 0;
            status = linked ? texts.adHoc : texts.adHocNoLink;
        } else {
            status = texts.notAssociated;
        }
        if (!linked) {
            g_bForceRelink = 1;
            connected = false;
        }
    }
    CopyBounded(statusText, status);

    CString type = networkType == 0 ? texts.ibss : networkType == 1 ? texts.infrastructure : CString();
    if (networkType == 1 && !connected) {
        name.Empty();
        type.Empty();
    }
    CopyBounded(netTypeText, type);
    CopyBounded(ssid, name);
    return connected;
}
