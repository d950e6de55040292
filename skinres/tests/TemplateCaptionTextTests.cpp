// The shipped language file against the dialog templates: where a page gives a control the text
// of a language key, and the template's caption says what that control is, the shipped text says
// the same. The templates are read from KavloIMG.dll and from the two programs' own resources
// (the main window's template 1027), the texts from the program folder's Languages\Lang.ini.
#include <windows.h>

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "DialogTemplateReader.h"
#include "SkinLibrary.h"

namespace {

// Where a template comes from: the skin library, or one of the programs, loaded as data.
enum class Source { Library, MainProgram, XpProgram };

HMODULE ModuleOf(Source source)
{
    if (source == Source::Library) return SkinLibrary();
    return ProgramFolderDataFile(source == Source::MainProgram ? "KVA4410.exe" : "KVA-4410.exe");
}

const char* NameOf(Source source)
{
    return source == Source::Library ? "KavloIMG.dll" : source == Source::MainProgram ? "KVA4410.exe" : "KVA-4410.exe";
}

// The caption of a control of a template; "<no template>" or "<no control>" when it is missing.
std::string Caption(Source source, int templateId, DWORD controlId)
{
    HMODULE module = ModuleOf(source);
    HRSRC found =
        module ? ::FindResourceA(module, MAKEINTRESOURCEA(templateId), reinterpret_cast<LPCSTR>(RT_DIALOG)) : nullptr;
    if (!found) return "<no template>";
    const BYTE* data = static_cast<const BYTE*>(::LockResource(::LoadResource(module, found)));
    const DialogTemplate t = ReadDialogTemplate(data, ::SizeofResource(module, found));
    const DialogItem* item = t.Find(controlId);
    return item ? item->title : "<no control>";
}

// The shipped text of a key as the program reads it (the profile reader takes the blanks around a
// value off, and the quotes around a value that keeps its blanks), from whichever section holds it.
std::string ShippedText(const char* key)
{
    const std::string path = ProgramFolder() + "Languages\\Lang.ini";
    const char kMissing[] = "\x01 missing";
    std::string found = "<missing>";
    for (const char* section : {"Strings", "StringsApAdded"}) {
        char text[512];
        ::GetPrivateProfileStringA(section, key, kMissing, text, sizeof text, path.c_str());
        if (std::string(text) != kMissing) found = text;
    }
    return found;
}

struct CaptionKey {
    Source source;
    int templateId;
    DWORD controlId;
    const char* key;
};

const Source L = Source::Library, M = Source::MainProgram, X = Source::XpProgram;

// Every control that a page gives a language text and whose template caption names what it is.
const CaptionKey kPairs[] = {
    // Adapter page.
    {L, 1001, 1004, "IDS_LAB_ADAPTER_PSM"},
    {L, 1001, 1005, "IDS_LAB_ADAPTER_ADAPTERSETTING"},
    {L, 1001, 1008, "IDS_LAB_ADAPTER_WMMQOS"},
    {L, 1001, 1009, "IDS_VAL_CONTRY_WPS_WIFIPROTECTEDSETUP"},
    {L, 1001, 1010, "IDS_LAB_ADAPTER_RADIOITEM_00"},
    {L, 1001, 1011, "IDS_LAB_ADAPTER_RADIOITEM_01"},
    {L, 1001, 1012, "IDS_LAB_ADAPTER_RADIOITEM_02"},
    // Site survey.
    {L, 1025, 1003, "IDS_LAB_NETWORK_TYPE"},
    {L, 1025, 1004, "IDS_LAB_CHANNEL"},
    {L, 1025, 1005, "IDS_LAB_SECURITY"},
    {L, 1025, 1006, "IDS_LAB_MACADDR"},
    {L, 1025, 1007, "IDS_LAB_SURVEYTIME"},
    {L, 1025, 1013, "IDS_LAB_SITEINFO_PAGE"},
    {L, 1025, 1014, "IDS_LAB_NETLIST_PAGE"},
    // Profile list.
    {L, 1019, 1001, "IDS_LAB_SSID"},
    {L, 1019, 1003, "IDS_LAB_SECURITY"},
    {L, 1019, 1005, "IDS_LAB_NETWORK_TYPE"},
    {L, 1019, 1007, "IDS_LAB_CHANNEL"},
    {L, 1019, 1010, "IDS_LAB_TRANS_RATE"},
    {L, 1019, 1012, "IDS_LAB_PROLIST_PAGE"},
    {L, 1019, 1013, "IDS_LAB_PROINFO_PAGE"},
    // Profile step and the ad hoc wireless step.
    {L, 1003, 1000, "IDS_LAB_ADDPROFILE_PAGE"},
    {L, 1003, 1001, "IDS_LAB_SCANINFO_PAGE"},
    {L, 1003, 1006, "IDS_LAB_PROFILE_NAME"},
    {L, 1003, 1007, "IDS_LAB_SSID"},
    {L, 1003, 1008, "IDS_LAB_NETWORK_TYPE"},
    {L, 1003, 1010, "IDS_LAB_INFRA_TEXT"},
    {L, 1003, 1011, "IDS_LAB_IADHOC_TEXT"},
    {L, 1003, 1016, "IDS_VAL_INFRA"},
    {L, 1003, 1017, "IDS_VAL_ADHOC"},
    {L, 1011, 1002, "IDS_LAB_CHANNEL"},
    {L, 1011, 1004, "IDS_LAB_SECURITY_WIRELESS_SETTING"},
    // Security wizard: type, summary, done.
    {L, 1012, 1004, "IDS_LAB_SECURITY"},
    {L, 1012, 1006, "IDS_LAB_SECSET_PAGE"},
    {L, 1004, 1000, "IDS_LAB_NETWORK_NAME"},
    {L, 1004, 1003, "IDS_LAB_NETWORK_TYPE"},
    {L, 1004, 1006, "IDS_LAB_CHANNEL"},
    {L, 1004, 1009, "IDS_LAB_SECURITY"},
    {L, 1004, 1012, "IDS_LAB_SUMMARY_PAGE"},
    {L, 1015, 1002, "IDS_LAB_CONFIG_OK"},
    // WEP and PSK steps.
    {L, 1008, 1005, "IDS_LAB_WEP"},
    {L, 1008, 1006, "IDS_LAB_AUTHENTICATION"},
    {L, 1008, 1007, "IDS_LAB_PASSPHRASE"},
    {L, 1008, 1008, "IDS_LAB_TRANS_KEY"},
    {L, 1008, 1009, "IDS_LAB_KEY"},
    {L, 1008, 1011, "IDS_LAB_SECURITY_WIRELESS_SETTING"},
    {L, 1006, 1002, "IDS_LAB_ENC_TYPE"},
    {L, 1006, 1004, "IDS_LAB_PRE_KEY"},
    {L, 1006, 1006, "IDS_LAB_SECSET_PAGE"},
    // 802.1X steps.
    {L, 1014, 1005, "IDS_LAB_EAPTYPE"},
    {L, 1014, 1007, "IDS_LAB_LOGINNAME"},
    {L, 1014, 1009, "IDS_LAB_CERTIFICATE"},
    {L, 1014, 1011, "IDS_LAB_SECSET_PAGE"},
    {L, 1014, 1012, "IDS_LAB_ENC_TYPE"},
    {L, 1005, 1006, "IDS_LAB_EAPTYPE"},
    {L, 1005, 1007, "IDS_LAB_LOGINNAME"},
    {L, 1005, 1009, "IDS_LAB_PASSWORD"},
    {L, 1005, 1011, "IDS_LAB_PEAP_INEAP"},
    {L, 1005, 1014, "IDS_LAB_SECSET_PAGE"},
    {L, 1005, 1015, "IDS_LAB_ENC_TYPE"},
    {L, 1013, 1005, "IDS_LAB_EAPTYPE"},
    {L, 1013, 1007, "IDS_LAB_LOGINNAME"},
    {L, 1013, 1009, "IDS_LAB_PASSWORD"},
    {L, 1013, 1011, "IDS_LAB_TTLS_PROTOCOL"},
    {L, 1013, 1012, "IDS_LAB_ENC_TYPE"},
    {L, 1013, 1014, "IDS_LAB_SECSET_PAGE"},
    // WPS popups, status, list and registrar pages.
    {L, 1018, 1000, "IDS_LAB_WPS_PBC_INFO"},
    {L, 1018, 1003, "IDS_LAB_WPS_PBC_TITLE"},
    {L, 1009, 1000, "IDS_LAB_WPS_PINAP_FILLPIN"},
    {L, 1009, 1002, "IDS_LAB_WPS_PINAP_INFO"},
    {L, 1009, 1005, "IDS_LAB_WPS_PINAP_TITLE"},
    {L, 1010, 1000, "IDS_LAB_WPS_DEVICE_INFO"},
    {L, 1010, 1001, "IDS_LAB_WPS_DEVICE_PIN"},
    {L, 1010, 1005, "IDS_LAB_WPS_DEVICE_USEPIN"},
    {L, 1010, 1006, "IDS_LAB_WPS_DEVICE_AUTOSELECT"},
    {L, 1016, 1013, "IDS_LAB_WPS_STATUS_CURRENTPIN"},
    {L, 1017, 1004, "IDS_LAB_WPSLIST_TITLE"},
    {L, 1021, 1006, "IDS_LAB_ENC_TYPE"},
    {L, 1021, 1010, "IDS_LAB_PRE_KEY"},
    {L, 1021, 1017, "IDS_LAB_TRANS_KEY"},
    // Soft-AP configuration (the pass-phrase radio takes IDS_AP_LAB_PASSPHRASE in the XP
    // edition, which also shows the Hide SSID box).
    {L, 1022, 1001, "IDS_AP_HIDE_SSID"},
    {L, 1022, 1004, "IDS_AP_BRIDGE"},
    {L, 1022, 1008, "IDS_LAB_PASSPHRASE"},
    {L, 1022, 1008, "IDS_AP_LAB_PASSPHRASE"},
    {L, 1022, 1011, "IDS_LAB_KEY"},
    {L, 1022, 1015, "IDS_AP_WIRELESS_SETTING"},
    {L, 1022, 1016, "IDS_LAB_SSID"},
    {L, 1022, 1017, "IDS_LAB_TRANS_KEY"},
    {L, 1022, 1018, "IDS_AP_OUTPUT_POWER"},
    {L, 1022, 1019, "IDS_AP_AUTHENTICATION_TYPE"},
    {L, 1022, 1020, "IDS_AP_CHANNEL"},
    {L, 1022, 1026, "IDS_AP_SECURITY_SETTING"},
    {L, 1022, 1027, "IDS_AP_LAB_SECURITY"},
    {L, 1022, 1031, "IDS_AP_LAB_WEP"},
    {L, 1022, 1034, "IDS_AP_PRE_KEY"},
    {L, 1022, 1037, "IDS_LAB_ENC_TYPE"},
    {L, 1022, 1040, "IDS_AP_WIRELESS_MODE"},
    // Soft-AP status and MAC filter.
    {L, 1023, 1002, "IDS_AP_LAB_STATUS"},
    {L, 1023, 1003, "IDS_LAB_SSID"},
    {L, 1023, 1004, "IDS_AP_LAB_MAC"},
    {L, 1023, 1005, "IDS_AP_OUTPUT_POWER"},
    {L, 1023, 1006, "IDS_AP_LAB_TRANSMISSION_RATE"},
    {L, 1023, 1007, "IDS_AP_LAB_SECURITY"},
    {L, 1023, 1008, "IDS_AP_LAB_CURRENT_CHANNEL"},
    {L, 1023, 1021, "IDS_AP_ASSOCIATION_LIST"},
    {L, 1024, 1019, "IDS_AP_FILTER"},
    {L, 1024, 1020, "IDS_AP_FILTER_TYPE"},
    {L, 1024, 1021, "IDS_AP_FILTER_MAC_ADDRESS"},
    // The main window of each program: footer, station tabs, mode radios.
    {M, 1027, 1001, "IDS_LAB_COPYRIGHT"},
    {M, 1027, 1002, "IDS_LAB_LINKINFO_BTN"},
    {M, 1027, 1003, "IDS_LAB_SITESURVEY_BTN"},
    {M, 1027, 1004, "IDS_LAB_PROFILE_BTN"},
    {M, 1027, 1005, "IDS_LAB_ADAPTER_BTN"},
    {M, 1027, 1008, "IDS_AP_AP_MODE"},
    {M, 1027, 1009, "IDS_AP_STATION_MODE"},
    {X, 1027, 1001, "IDS_LAB_COPYRIGHT"},
    {X, 1027, 1002, "IDS_LAB_LINKINFO_BTN"},
    {X, 1027, 1003, "IDS_LAB_SITESURVEY_BTN"},
    {X, 1027, 1004, "IDS_LAB_PROFILE_BTN"},
    {X, 1027, 1005, "IDS_LAB_ADAPTER_BTN"},
    {X, 1027, 1008, "IDS_AP_AP_MODE"},
    {X, 1027, 1009, "IDS_AP_STATION_MODE"},
};

// The deliberate differences: the text that ships, and why it is not the caption.
// A difference of both programs' main window template is listed once, for either program.
enum class Where { Library, MainProgram, XpProgram, EitherProgram };
const Where InL = Where::Library, InM = Where::MainProgram, InX = Where::XpProgram, InP = Where::EitherProgram;

bool IsIn(Where where, Source source)
{
    if (where == Where::EitherProgram) return source != Source::Library;
    return static_cast<int>(where) == static_cast<int>(source);
}

struct Difference {
    Where where;
    int templateId;
    DWORD controlId;
    const char* key;
    const char* shipped;
    const char* reason;
};

const Difference kDifferences[] = {
    {InL, 1008, 1009, "IDS_LAB_KEY", "Key ",
     "the page adds the transmit key's number (\"1:\" directly after the text, so the text keeps its blank)"},
    {InL, 1022, 1011, "IDS_LAB_KEY", "Key ", "the page adds the transmit key's number, as on the WEP step"},
    {InL, 1016, 1013, "IDS_LAB_WPS_STATUS_CURRENTPIN",
     "Current PIN: ", "the page puts the PIN directly after the text, so the text keeps its blank"},
    {InL, 1008, 1011, "IDS_LAB_SECURITY_WIRELESS_SETTING", "Wireless Setting",
     "one key titles both this WEP step and the ad hoc wireless step; it reads as the latter's caption"},
    {InL, 1012, 1004, "IDS_LAB_SECURITY",
     "Security:", "one key labels the security of the survey, profile and summary pages and this step's type list"},
    {InL, 1022, 1027, "IDS_AP_LAB_SECURITY",
     "Security:", "one key labels the status page's security value and this page's security-type list"},
    {InL, 1019, 1010, "IDS_LAB_TRANS_RATE", "Transmit Rate:",
     "the same text names the transmit throughput beside \"Receive Rate:\" on the link information page and "
     "the trend chart"},
    {InL, 1021, 1017, "IDS_LAB_TRANS_KEY", "Transmit Key:",
     "one key labels the transmit-key lists of the WEP step and the soft-AP page; the template's \"Key\" "
     "labels the same list"},
    {InL, 1008, 1006, "IDS_LAB_AUTHENTICATION", "Authentication:",
     "one key also labels the link information page's authentication value, where \"Authentication Type:\" "
     "does not fit"},
    {InL, 1003, 1010, "IDS_LAB_INFRA_TEXT", "Connect to an access point",
     "the template's leading \"- -\" is a dash drawn as two hyphens; the note keeps the caption's words"},
    {InL, 1003, 1011, "IDS_LAB_IADHOC_TEXT", "Connect directly to other computers",
     "the template's leading \"- -\" is a dash drawn as two hyphens; the note keeps the caption's words"},
    {InL, 1022, 1004, "IDS_AP_BRIDGE",
     "Bridge:", "the check box stands before the list of adapters it bridges to, as that list's label"},
    {InM, 1027, 1001, "IDS_LAB_COPYRIGHT", "(C) Kavlo Networks. All rights reserved.",
     "the main window's footer has no template text: it comes from the language file alone"},
    {InX, 1027, 1001, "IDS_LAB_COPYRIGHT", "(C) Kavlo Networks. All rights reserved.",
     "the XP template's own one-line notice; the shipped footer is the main edition's"},
    {InP, 1027, 1002, "IDS_LAB_LINKINFO_BTN", "Link Info", "\"Link Information\" does not fit the tab on one line"},
    {InP, 1027, 1008, "IDS_AP_AP_MODE", "Access Point",
     "the mode box names the modes; \"Access Point Mode\" does not fit beside the radio picture"},
    {InP, 1027, 1009, "IDS_AP_STATION_MODE", "Station", "the mode box names the modes, as for the access point"},
};

const Difference* DifferenceFor(const CaptionKey& pair)
{
    for (const Difference& d : kDifferences)
        if (IsIn(d.where, pair.source) && d.templateId == pair.templateId && d.controlId == pair.controlId &&
            std::string(d.key) == pair.key)
            return &d;
    return nullptr;
}

} // namespace

TEST(TemplateCaptions, TheShippedTextOfEachControlSaysWhatItsCaptionSays)
{
    for (const CaptionKey& pair : kPairs) {
        SCOPED_TRACE(std::string(NameOf(pair.source)) + " template " + std::to_string(pair.templateId) + " control " +
                     std::to_string(pair.controlId) + " " + pair.key);
        const std::string caption = Caption(pair.source, pair.templateId, pair.controlId);
        ASSERT_EQ(caption.find("<no "), std::string::npos) << caption;
        const std::string text = ShippedText(pair.key);
        if (const Difference* difference = DifferenceFor(pair)) {
            EXPECT_EQ(difference->shipped, text) << difference->reason;
            EXPECT_NE(caption, text) << "listed as a difference but equal: drop it from the table";
        } else {
            EXPECT_EQ(caption, text);
        }
    }
}

TEST(TemplateCaptions, EveryDifferenceNamesACheckedPair)
{
    for (const Difference& d : kDifferences) {
        bool listed = false;
        for (const CaptionKey& pair : kPairs) listed = listed || DifferenceFor(pair) == &d;
        EXPECT_TRUE(listed) << d.templateId << "/" << d.controlId << " " << d.key;
    }
}
