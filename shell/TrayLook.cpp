/*
 * Turns the adapter's state into a picture, a signal step and a tooltip text without touching any
 * window. ChooseTrayLook picks the picture and a template with placeholders, BuildTrayTip fills
 * the placeholders in, and CopyTrayTip cuts the result to the length allowed for the Windows
 * version.
 */
#include "TrayLook.h"

#include <cstring>

#include "base/OsVersion.h"
#include "station/LinkStatusText.h"

int SignalStepOf(int signal)
{
    // 19 gives step 0, 20 gives 1 and 99 gives 4; 100 / 20 would be 5, beyond the last step.
    if (signal >= 1 && signal <= 99) return signal / 20;
    return 4;
}

TrayLook ChooseTrayLook(const TrayStatus& status, const CString trayTexts[4])
{
    TrayLook look;
    if (!status.started || status.unplugged) return look;
    // The modes are tested before the link, so an access point or mesh ignores the connected flag.
    if (IsAccessPointMode(status.opMode)) {
        look.picture = kTrayAccessPoint;
        look.tipTemplate.Format("%s \n[SSID]", trayTexts[kTrayTextApMode].GetString());
    } else if (status.opMode == kOpModeMesh) {
        look.picture = kTrayMesh;
        look.tipTemplate.Format("%s \n[SSID]", trayTexts[kTrayTextMeshMode].GetString());
    } else if (status.connected) {
        look.tipTemplate = trayTexts[kTrayTextConnected];
        // A key mismatch changes only the picture; the tooltip keeps the connected text.
        if (status.wepKeyMismatch) {
            look.picture = kTrayDisconnected;
        } else {
            look.picture = kTraySignal;
            look.signalStep = SignalStepOf(status.signal);
        }
    } else {
        look.picture = kTrayDisconnected;
        look.tipTemplate = trayTexts[kTrayTextDisconnected];
    }
    return look;
}

CString CompleteTrayText(const char* text, TrayTextIndex which)
{
    CString result = text;
    // A text with [Product] is left alone, even when it lacks [SSID].
    if (result.Find("[Product]") >= 0) return result;
    const bool withSsid = which == kTrayTextConnected || which == kTrayTextDisconnected;
    CString completed;
    completed.Format(withSsid ? "[Product] %s [SSID]" : "[Product] %s", result.GetString());
    return completed;
}

CString BuildTrayTip(const char* tipTemplate, const char* product, const char* ssid, int osCode)
{
    CString name = ssid;
    if (name == "ANY") name.Empty();
    if (!name.IsEmpty() && osCode >= kOsWin2000) name = DoubleAmpersands(name);
    CString tip = tipTemplate;
    tip.Replace("[Product]", product);
    tip.Replace("[SSID]", name);
    return tip;
}

int TrayTipLimit(int osCode) { return osCode < kOsVistaX86 ? 63 : 127; }

void CopyTrayTip(char (&szTip)[128], const char* tip, int osCode)
{
    // Clearing all 128 bytes also ends a text that was cut, since strncpy then writes no
    // terminator.
    std::memset(szTip, 0, sizeof szTip);
    std::strncpy(szTip, tip ? tip : "", static_cast<size_t>(TrayTipLimit(osCode)));
}
