#pragma once
#include <windows.h>

#include <vector>

#include "base/PropertyViewPage.h"
#include "classlib/CString.h"
#include "classlib/Controls.h"
#include "classlib/RuntimeClass.h"
#include "sim/include/ProfileRecord.h"
#include "station/HexEdit.h"
#include "station/NetworkPropertyIds.h"

struct EditedProfile;
struct EditedKeys;

// The profile editor, "Wireless Network Properties": one ProfileRecord with its name, SSID,
// network type, channel, security, keys and 802.1X settings. Three uses:
//  - a page (default constructor): the last page of the station and the soft-AP views;
//    other pages load a record into it with LoadProfile and show its tab; its OK button stores
//    the record in the station view's profile list and shows that list with the record
//    selected (in soft-AP form it stores into the skin's access-point configuration page and
//    goes back to the tab the editor was opened from); its Cancel button puts back the record
//    last loaded or stored, dropping what was typed, and goes back to that tab;
//  - modal (record constructor + DoModal): opens on the caller's record; an OK that passes
//    every check writes the result back into that record and ends with IDOK, Cancel ends with
//    IDCANCEL and leaves it as it was; the caller stores the result;
//  - the engine of the skinned security pages, which set its controls and call its handlers.
// So every handler, control and the key state below is public: their effects are the
// interface those pages rely on.
//
// g_bProfileEditorOpen means "an editor is in use" (the link thread then does not relink):
// set for a modal run and while the page is the active tab, cleared by Cancel, Close and
// leaving the tab.
class CNetworkProperty : public CPropertyViewPage {
    DECLARE_DYNCREATE(CNetworkProperty)

public:
    enum { IDD = IDD_NETWORK_PROPERTY };
    enum { kMaxChannels = 64, kKeyTextSize = 100 };

    CNetworkProperty();
    CNetworkProperty(ProfileRecord* record, BOOL apMode, BOOL nameEditable, BOOL ssidEditable, CWnd* parent);
    ~CNetworkProperty() override;

    // Runs the editor as a dialog of its own (the template is made a captioned popup).
    INT_PTR DoModal() override;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL OnSetActive() override;
    BOOL OnKillActive() override;

    // Shows a copy of `record` (the editor then works on m_Profile) with the given form.
    void LoadProfile(const ProfileRecord* record, BOOL apMode, BOOL nameEditable, BOOL ssidEditable);
    // Says that the record just loaded is the stored one of its name at that twin place
    // (station/ProfileList.h), so that a save replaces that record where names repeat.
    void SetStoredTwin(int place);
    // A zeroed infrastructure record, station form, name and SSID editable.
    void LoadBlankProfile();
    // Closes the editor (unplug, suspend, hide and exit): a modal run ends as Cancel ends it; a
    // page is no longer in use and stays as it is.
    void Close();
    // First position of `channel` in the channel list; 0 when it is not there.
    int FindChannelIndex(int channel) const;

    // ---- Handlers (template 138) ----
    void OnClickedAdHoc();
    void OnClickedAutoChannel();
    void OnClickedAsterisked();
    // Security and keys.
    void OnSelchangeAuthentication();
    void OnSelchangeEncryption();
    void UpdateSecurityControls();
    void OnClickedAscii();
    void OnClickedPassphrase();
    void OnChangePassphrase();
    void OnSelchangeKeyLength();
    void OnSelchangeKeyIndex();
    void OnSetfocusKey();
    // 802.1X.
    void OnSelchangeEapType();
    void OnSelchangeTunnel();
    void OnSelchangeCertificate();
    void OnClickedUseCertificate();
    void FillCertificateList();
    // Selects dwCertificateIndex in the certificate list; none when the list has no such entry.
    void SelectStoredCertificate();

    // ---- What only one edition's editor has (its own controls, their loading and storing) ----
    // The main edition's are empty (NetworkPropertyEdition.cpp); the XP edition's are in xp/.
    void InitEditionControls(); // OnInitDialog, after the shared lists
    void LoadEditionFields(); // LoadProfile, after the shared fields
    bool OnEditionCommand(UINT id, UINT code); // true: handled
    void ReleaseEditionParts();
    void ReadEditionControls(EditedProfile& edited); // OK, after the shared controls
    void OnEditionSaved(const EditedProfile& edited); // OK, once the record is assembled
    // How the record's WEP key was typed: 0 as characters, 1 as hexadecimal digits, -1 unknown.
    // The XP record keeps it in the first byte of its key text; the main edition's record keeps
    // no such byte (the driver library and earlier stores read that layout): always -1 there,
    // and SetKeyFormat changes nothing.
    int GetKeyFormat() const;
    void SetKeyFormat(char value);

#if defined(KVA_XP_EDITION) && KVA_XP_EDITION
    // The XP edition's 802.1X/CCX client and mesh controls (xp/XpNetworkProperty.cpp).
    void OnSelchangeCredentialSource();
    void OnSelchangeProvisionMode();
    void OnSelchangePac();
    void OnClickedAutoSelectPac();
    void OnClickedCertificateSettings();
    void FillPacList();
    void FillUserCertList();
    struct XpParts; // its controls and lists (xp/XpNetworkPropertyParts.h)
    XpParts* m_pXp = nullptr;
    char m_szUserCertReference[256] = {}; // copied to the record's certificate text on OK
#endif

    // ---- State ----
    ProfileRecord m_Profile; // the editor's own copy
    std::vector<HWND> m_StartLists; // the lists filled when the window was made (LoadProfile keeps their entries)
    int m_nChannelCount = 0;
    BYTE m_bKeyValid = 0; // last key check: 1 accepted, 0 rejected
    // The last OnOK passed every check and its record was stored (or handed to the modal
    // caller or the access-point page); callers that link the profile next look at it.
    bool m_bLastOkStored = false;
    // The stored record the station form shows: the name it was stored under and its twin place
    // (SetStoredTwin); an empty name for a record the list does not hold. LoadProfile forgets it,
    // and each save makes it the record saved.
    CString m_strStoredName;
    int m_nStoredTwin = 0;
    // The twin place of the stored record when `name` is the name it was stored under; else 0,
    // the first record of that name.
    int StoredTwinOf(const char* name) const { return m_strStoredName == name ? m_nStoredTwin : 0; }
    int m_nKeyIndex = 0; // key whose text the two hex key edits show
    char m_szKeyTable[4][kKeyTextSize]; // hexadecimal WEP keys 1-4 while editing
    BYTE m_Channels[kMaxChannels];
    ProfileRecord* m_pProfile; // the record the handlers read and write
    BYTE m_bNameEditable = 1, m_bSsidEditable = 1, m_bApMode = 0;
    CHexEdit m_HexKeyEdit; // 11047
    CHexEdit m_HexConfirmEdit; // 11048
    CString m_szCertificateName;
    // The XP edition knows its authentication entries by position: the kind of each entry of
    // the authentication combo, in list order (the main edition reads the entries' texts).
    enum { kMaxAuthEntries = 16 };
    int m_AuthEntryKinds[kMaxAuthEntries] = {};
    int m_nAuthEntries = 0;

    // ---- Controls ----
    CStatic m_NameLabel;
    CEdit m_NameEdit;
    CEdit m_SsidEdit;
    CButton m_AdHocCheck;
    CStatic m_ChannelLabel;
    CComboBox m_ChannelCombo;
    CButton m_AutoChannelCheck;
    CComboBox m_AuthCombo;
    CComboBox m_EncryptionCombo;
    CButton m_AsciiCheck;
    CButton m_PassphraseCheck;
    CEdit m_KeyTextEdit;
    CStatic m_KeyLengthLabel;
    CComboBox m_KeyLengthCombo;
    CStatic m_KeyIndexLabel;
    CComboBox m_KeyIndexCombo;
    CButton m_AsteriskCheck;
    CEdit m_WpaKeyEdit; // 11057
    CEdit m_WpaConfirmEdit; // 11058
    CComboBox m_EapCombo;
    CComboBox m_TunnelCombo;
    CEdit m_UserNameEdit;
    CEdit m_IdentityEdit;
    CEdit m_PasswordEdit;
    CComboBox m_CertificateCombo;
    CButton m_UseCertificateCheck;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnDestroy();

    DECLARE_MESSAGE_MAP()

private:
    void SetCaptions();
    void FillChannelList();
    void ShowAsteriskBox();
    void LoadNameAndSsid();
    void LoadChannel();
    void LoadWepKeys();
    void BuildAuthenticationList();
    void SelectAuthenticationForSurveyRecord();
    void SelectAuthenticationForStoredRecord();
    void Load8021xFields();
    void LoadTypedTexts(); // the WPA key and the 802.1X texts
    void LoadCertificateChoice();
    void ApplyHostedNetworkForm(bool hosted);
    void FillAuthenticationListForAdHocBox(bool adHoc);
    // "TKIP" (0) or "AES" (1) for a personal WPA entry: a scanned network's cipher (which the
    // record then takes), else the record's pairwise cipher.
    int PersonalCipherPosition(bool wpa2);
    void DisableWepKeyControls();
    void Enable8021xForNonStationWpa2(int kind);
    void ShowHexKeys(const char* text);
    bool SelectText(CComboBox& combo, const char* text);
    bool AdapterInApMode() const;
    int SelectedKind(bool adHoc) const;
    uint32_t Flag(uint32_t mask, int shift) const;
    void SetFlag(uint32_t mask, int shift, uint32_t value);
    // The text cut to size - 1 characters, the rest of the field zeroed.
    static void CopyField(char* field, size_t size, const char* text);
    // ---- OK's steps: read the controls, check them, then the record is assembled ----
    void ReadEditedControls(EditedProfile& edited);
    bool PassesOkChecks(const EditedProfile& edited, const EditedKeys& keys);
    bool HasProfileName(const EditedProfile& edited);
    bool HasUsableSsid(const EditedProfile& edited);
    bool HasSecurityEntry(const EditedProfile& edited);
    // The key shown passes the key index check and the key table's key to use has a savable length.
    bool WepKeysSavable(const EditedProfile& edited);
    bool PassphraseSavable(const EditedProfile& edited);
    void HandOff();

    ProfileRecord* m_pCallerProfile = nullptr; // modal form: the caller's record
    bool m_bModalForm = false;
    BYTE m_bHostedForm = 0;

    // ---- The page form's OK and Cancel buttons ----
    void OnPageOk();
    void OnPageCancel();
    // Shows the tab the editor was opened from again (the first tab when it is gone).
    void ReturnToOpener();
    ProfileRecord m_LoadedProfile; // the record last loaded or stored, which Cancel puts back
    CPropertyViewPage* m_pOpenerPage = nullptr; // the tab active before this one
};
