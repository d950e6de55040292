// ZxlLib: Wi-Fi Protected Setup runs (see core/Wps.cpp for how a run proceeds).

#include "../core/Journal.h"
#include "../core/SimCore.h"

#include <bcrypt.h>

#include <cstdio>
#include <cstring>

bool WpsPinIsValid(const std::string& pin);

namespace {
// A fresh 8-digit PIN whose last digit is the WPS checksum of the first seven, drawn from
// the system's random source so that two runs never share a guessable PIN.
std::string MakePin()
{
    unsigned random = 0;
    if (BCryptGenRandom(nullptr, reinterpret_cast<PUCHAR>(&random), sizeof random,
                        BCRYPT_USE_SYSTEM_PREFERRED_RNG) < 0)
        random = static_cast<unsigned>(GetTickCount64() * 2654435761u);
    // The remainder keeps the value within seven digits, and the padded format below restores
    // leading zeros, so the text is always eight characters long.
    unsigned value = random % 10000000u;
    unsigned digits = value;
    unsigned accum = 0;
    for (int i = 0; i < 7; ++i) {
        unsigned d = digits % 10;
        digits /= 10;
        accum += (i % 2 == 0) ? 3 * d : d; // from the seventh digit backwards
    }
    // The check digit brings the weighted sum up to a multiple of ten. For 1234567 the sum is
    // 21+6+15+4+9+2+3 = 60, so the digit is 0 and the PIN 12345670. The outer remainder turns a
    // result of 10 into 0; without it the text would grow to nine characters.
    unsigned check = (10 - accum % 10) % 10;
    char text[16];
    std::snprintf(text, sizeof text, "%07u%u", value, check);
    return text;
}
} // namespace

// The value is stored unchecked and stays until another call replaces it. ZX_GetPIN_WS2 and ZX_WPS
// consult it when they start, so it has to be set before them.
ZXLAPI ZXBOOL ZXLCALL ZX_Debug_Methodflag(int method)
{
    CoreLock core;
    JournalLine("ZX_Debug_Methodflag").Int(method).Write();
    core->wpsMethod = method;
    return 1;
}

// Each call replaces the whole target, so leaving out the SSID or BSSID clears the earlier one. An
// empty SSID without a BSSID means no target, which later makes ZX_WPS choose the method without a
// selected access point. The SSID is read up to 32 bytes and needs no terminator at that length.
ZXLAPI ZXBOOL ZXLCALL ZX_WS2_init(const char* ssid, const unsigned char* bssid)
{
    CoreLock core;
    JournalLine("ZX_WS2_init").Text(ssid, 32).Mac(bssid).Write();
    core->wpsTargetSet = (ssid && *ssid) || bssid;
    core->wpsTargetSsid = ssid ? std::string(ssid, strnlen(ssid, 32)) : std::string();
    core->wpsTargetBssid = MacAddress();
    if (bssid) std::memcpy(core->wpsTargetBssid.bytes, bssid, 6);
    return 1;
}

// Only the flag is dropped; the stored SSID, BSSID and method keep their values.
ZXLAPI ZXBOOL ZXLCALL ZX_WS2_stop(void)
{
    CoreLock core;
    JournalLine("ZX_WS2_stop").Write();
    core->WpsStop();
    core->wpsTargetSet = false;
    return 1;
}

ZXLAPI unsigned char ZXLCALL ZX_GetPIN_WS2(char* pin)
{
    CoreLock core;
    JournalLine("ZX_GetPIN_WS2").Out(pin).Write();
    if (!core->Usable() || core->RadioOff()) return 0;
    std::string own = MakePin();
    // Exactly eight digits are written without a terminator, so the caller must not treat the
    // buffer as a C string unless it adds one.
    if (pin) std::memcpy(pin, own.data(), 8);
    if (core->wpsMethod == 0) core->wpsMethod = WpsMethod::PushButton;
    core->WpsStart(false);
    // The PIN is stored after WpsStart, as in the other start calls, so nothing the start does to
    // the session can overwrite it.
    core->wps.pin = own;
    return 1;
}

ZXLAPI ZXBOOL ZXLCALL ZX_WPS(const char* pin)
{
    CoreLock core;
    JournalLine("ZX_WPS").Hidden(pin ? strnlen(pin, 8) : 0).Write();
    if (!pin || !core->Usable() || core->RadioOff()) return 0;
    // An unset method or push button cannot describe a run with a given PIN, so it is replaced
    // according to whether a target was set. Any other method chosen beforehand is kept.
    if (core->wpsMethod == 0 || core->wpsMethod == WpsMethod::PushButton)
        core->wpsMethod = core->wpsTargetSet ? WpsMethod::PinSelectedAp : WpsMethod::PinNoAp;
    core->WpsStart(false);
    core->wps.pin.assign(pin, strnlen(pin, 8));
    return 1;
}

namespace {

// The two registrar runs differ only in their method: both start with the given PIN.
ZXBOOL StartRegistrarRun(const char* call, int method, const char* pin)
{
    CoreLock core;
    JournalLine(call).Hidden(pin ? strnlen(pin, 8) : 0).Write();
    if (!pin || !core->Usable() || core->RadioOff()) return 0;
    core->wpsMethod = method;
    // The argument true sets registrar runs apart from the two calls above, which pass false.
    core->WpsStart(true);
    core->wps.pin.assign(pin, strnlen(pin, 8));
    return 1;
}

} // namespace

ZXLAPI ZXBOOL ZXLCALL ZX_WPS_External_Registrar(const char* apPin)
{
    return StartRegistrarRun("ZX_WPS_External_Registrar", WpsMethod::ExternalRegistrarConfigAp, apPin);
}

ZXLAPI ZXBOOL ZXLCALL ZX_WPS_External_Registrar_Add_New_Device(const char* devicePin)
{
    return StartRegistrarRun("ZX_WPS_External_Registrar_Add_New_Device", WpsMethod::RegistrarAddDevice, devicePin);
}

// Stores the settings without starting a run. The journal gets the network key's length, never its
// text.
ZXLAPI ZXBOOL ZXLCALL ZX_WPS_Registrar_APConfig(WpsCredential credential)
{
    CoreLock core;
    JournalLine("ZX_WPS_Registrar_APConfig")
        .Raw("{ssid=" + QuoteText(credential.ssid, 32) + " auth=" + std::to_string(credential.authType) +
             " encryption=" + std::to_string(credential.encryptionType) + " key=(hidden " +
             std::to_string(strnlen(credential.networkKey, 64)) + ")}")
        .Write();
    core->registrarConfig = credential;
    core->haveRegistrarConfig = true;
    return 1;
}

// Meant to be polled: status and name are written on each call, so a caller can follow a run, or
// see it fail, while the return value is still 0. The credential is handed out once; after that
// the session is inactive and the next poll reports the initial status and returns 0.
ZXLAPI unsigned char ZXLCALL ZX_WSC_Connect(WpsCredential* credential, int* status, char* apName)
{
    CoreLock core;
    JournalLine("ZX_WSC_Connect").Out(credential).Out(status).Out(apName).Write();
    WpsSession& w = core->wps;
    if (status) *status = w.active ? w.finalStatus : WpsStatus::Initial;
    if (apName) CopyText(apName, 33, w.apName);
    if (!w.active || !w.finished || !w.success) return 0;
    if (credential) *credential = w.credential;
    // A second armed access point showed up while the credential came in: from this poll on
    // the overlap query answers 1.
    if (w.outcome == "success+overlap") w.overlap = true;
    // The run is over once its credential has been handed over.
    w.active = false;
    return 1;
}

ZXLAPI int ZXLCALL ZX_Check_Session_Overlap(void)
{
    CoreLock core;
    JournalLine("ZX_Check_Session_Overlap").Write();
    return core->wps.overlap ? 1 : 0;
}

ZXLAPI unsigned char ZXLCALL ZX_Get_HW_PBCStatus(void)
{
    CoreLock core;
    JournalLine("ZX_Get_HW_PBCStatus").Write();
    return core->present && core->hardwareButtonPressed ? 1 : 0;
}

// Despite its name this clears the pressed state, so that one press is not reported again by
// ZX_Get_HW_PBCStatus.
ZXLAPI ZXBOOL ZXLCALL ZX_Set_HW_PBCStatus(void)
{
    CoreLock core;
    JournalLine("ZX_Set_HW_PBCStatus").Write();
    core->hardwareButtonPressed = false;
    return 1;
}

// Takes no CoreLock because it touches no simulation state; it works without an adapter and starts
// no run. The eight digits are written without a terminator.
ZXLAPI ZXBOOL ZXLCALL ZX_GEN_PIN(char* pin)
{
    JournalLine("ZX_GEN_PIN").Out(pin).Write();
    if (!pin) return 0;
    std::string made = MakePin();
    std::memcpy(pin, made.data(), 8);
    return 1;
}

ZXLAPI ZXBOOL ZXLCALL ZX_VERIFY_PIN(const char* pin)
{
    JournalLine("ZX_VERIFY_PIN").Hidden(pin ? strnlen(pin, 8) : 0).Write();
    if (!pin) return 0;
    return WpsPinIsValid(std::string(pin, strnlen(pin, 8))) ? 1 : 0;
}

ZXLAPI int ZXLCALL ZX_WPSAPSurvey(WpsApRecord* records)
{
    JournalLine("ZX_WPSAPSurvey").Out(records).Write();
    SiteSurveyRecord scan[kMaxSurveyRecords];
    int scanMs = 0;
    {
        // The scan time is read in a scope of its own so that core is released before the sleep;
        // holding it would keep other calls waiting for the whole scan.
        CoreLock core;
        scanMs = core->scenario.adapter.scanMs;
    }
    if (scanMs > 0) SimSleep(static_cast<DWORD>(scanMs));
    CoreLock core;
    int found = core->FillSurvey(scan, kMaxSurveyRecords, nullptr);
    int count = 0;
    // A null array ends the loop at once and gives 0. Records are packed: count advances only for
    // kept entries, so skipped networks leave no gaps.
    for (int i = 0; i < found && records && count < kMaxWpsApRecords; ++i) {
        if (!scan[i].wpsFlag || scan[i].bssType != 1) continue;
        WpsApRecord& r = records[count++];
        std::memset(&r, 0, sizeof r);
        std::memcpy(r.bssid, scan[i].bssid, 6);
        std::memcpy(r.ssid, scan[i].ssid, strnlen(scan[i].ssid, 32));
    }
    return count;
}

// Sleeps without holding core, like the survey above, but returns the records unfiltered. The
// array must have room for kMaxSurveyRecords entries; reserved is only journalled.
ZXLAPI int ZXLCALL ZX_SiteSurvey_WS2(SiteSurveyRecord* records, int reserved)
{
    JournalLine("ZX_SiteSurvey_WS2").Out(records).Int(reserved).Write();
    int scanMs = 0;
    {
        CoreLock core;
        scanMs = core->scenario.adapter.scanMs;
    }
    if (scanMs > 0) SimSleep(static_cast<DWORD>(scanMs));
    CoreLock core;
    return core->FillSurvey(records, kMaxSurveyRecords, nullptr);
}
