/*
 * Maps driver numbers to text identifiers or finished strings, with a default for values the
 * switches do not name. The link state yields more than a text: its `connected` and `networkType`
 * results are the inputs that the network-type and SSID rules take. kStatusTextCount stands for no
 * table text.
 */
#include "station/StatusPageText.h"

namespace {

CString HalfMbpsText(unsigned rate)
{
    // Counts half megabits, each 5000 units of 100 bit/s. A rate of 55000 gives 11, printed as 5
    // and ".5"; 72000 gives 14, so 7.2 is cut to "7".
    const unsigned half = rate / 5000;
    CString text;
    text.Format("%u%s", half / 2, (half & 1) ? ".5" : "");
    return text;
}

} // namespace

int AssignStatusRows(DWORD mask, int rows[kStatusItemCount])
{
    int next = 0;
    // Rows have no gaps because `next` moves on only for a set bit: mask 0x5 puts item 0 in row 0
    // and item 2 in row 1, and returns 2.
    for (int item = 0; item < kStatusItemCount; ++item) rows[item] = (mask >> item) & 1 ? next++ : -1;
    return next;
}

bool StatusShowsOneRate(int chipType)
{
    switch (chipType) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 7:
        return true;
    default:
        return false;
    }
}

CString FormatStatusRate(int chipType, unsigned txRate, unsigned rxRate)
{
    if (StatusShowsOneRate(chipType)) return HalfMbpsText(txRate) + " Mbps";
    return "Tx:" + HalfMbpsText(txRate) + " Mbps Rx:" + HalfMbpsText(rxRate) + " Mbps";
}

StatusTextId StatusEncryptionText(int encryptionStatus)
{
    switch (encryptionStatus) {
    case 0:
        return kStatusWep;
    case 4:
    case 5:
        return kStatusTkip;
    case 6:
    case 7:
        return kStatusAes;
    default:
        return kStatusDisabled;
    }
}

StatusTextId StatusAuthenticationText(int authenticationMode, bool defaultProfileUses8021x, const char** fixedText)
{
    *fixedText = nullptr;
    switch (authenticationMode) {
    case 0:
        return kStatusOpen;
    case 1:
        return kStatusShared;
    // The flag alone picks the suffix; modes 3 and 4 are not told apart.
    case 3:
    case 4:
        *fixedText = defaultProfileUses8021x ? "WPA-802.1x" : "WPA-PSK";
        return kStatusTextCount;
    case 6:
    case 7:
        *fixedText = defaultProfileUses8021x ? "WPA2-802.1x" : "WPA2-PSK";
        return kStatusTextCount;
    case 5:
        *fixedText = "WPA";
        return kStatusTextCount;
    default:
        return kStatusAutoSwitch;
    }
}

StatusLinkChoice ChooseStatusLinkText(const StatusLinkFacts& facts, const std::function<bool()>& askMediaStatus)
{
    StatusLinkChoice choice;
    choice.connected = facts.connected;
    choice.networkType = facts.networkType;
    // The order is a priority: a radio that is off hides a key mismatch, and a mismatch hides the
    // association state.
    if (facts.hardwareRadioOff) {
        choice.text = kStatusRadioSwitchingOff;
    } else if (facts.radioOff) {
        choice.text = kStatusRadioOff;
    } else if (facts.wepKeyMismatch && facts.connected) {
        choice.text = kStatusWepKeyMismatch;
    } else if (facts.state == 0) {
        choice.text = kStatusChecking;
        // With -1, StatusNetworkTypeText answers kStatusTextCount, so the type stays empty during
        // the check.
        choice.networkType = -1;
    } else if (facts.state == 1 && facts.connected) {
        choice.text = kStatusAssociated;
    } else if (facts.state == 2 && facts.connected) {
        if (askMediaStatus()) {
            choice.text = kStatusAdHocMode;
            choice.connected = true;
        } else {
            choice.text = kStatusAdHocNoLink;
        }
    } else {
        // States 1 and 2 also end here when `connected` is false.
        choice.text = kStatusNotAssociated;
    }
    return choice;
}

StatusTextId StatusNetworkTypeText(int networkType)
{
    switch (networkType) {
    case 0:
        return kStatusIbss;
    case 1:
        return kStatusInfrastructure;
    default:
        return kStatusTextCount;
    }
}

bool StatusHidesSsidAndType(int networkType, bool connected) { return networkType == 1 && !connected; }

StatusTextId StatusPowerSaveText(int powerMode)
{
    switch (powerMode) {
    case 0:
        return kStatusNone;
    case 1:
        return kStatusMax;
    default:
        return kStatusMin;
    }
}
