// The profile editor's OK, both editions: it reads the controls into plain fields, checks them
// in a fixed order (the first failure shows one box and the record stays as it was), assembles
// the record from the fields and the record being edited (station/EditedProfile.h), and hands it
// on.
#include "NetworkProperty.h"

#include <cstring>

#include "base/TraceLog.h"
#include "station/EditedProfile.h"

void CNetworkProperty::OnOK()
{
    m_bLastOkStored = false;
    if (!m_pProfile) return;
    EditedProfile edited;
    ReadEditedControls(edited);
    if (!PassesOkChecks(edited, KeysToSave(edited, *m_pProfile))) return;
    // The WEP check has taken the key shown into the key table.
    std::memcpy(edited.wepKeys, m_szKeyTable, sizeof edited.wepKeys);

    ProfileRecord assembled = AssembleEditedProfile(edited, *m_pProfile);
    std::memcpy(m_pProfile, &assembled, sizeof assembled);
    SecureZeroMemory(&assembled, sizeof assembled);
    OnEditionSaved(edited);
    DbgLogValue("Profile editor saves", m_pProfile->szProfileName);
    HandOff();
}

void CNetworkProperty::ReadEditedControls(EditedProfile& edited)
{
    m_NameEdit.GetWindowText(edited.name, sizeof edited.name);
    m_SsidEdit.GetWindowText(edited.ssid, sizeof edited.ssid);
    edited.adHoc = m_AdHocCheck.GetCheck() == BST_CHECKED;
    edited.autoChannel = m_AutoChannelCheck.GetCheck() == BST_CHECKED;
    // Without a channel list the record keeps its channel.
    const int channel = m_ChannelCombo.GetCurSel();
    edited.channel = channel >= 0 && channel < m_nChannelCount ? m_Channels[channel] : -1;
    edited.keyIndexPosition = m_KeyIndexCombo.GetCurSel();
    edited.authPosition = m_AuthCombo.GetCurSel();
    edited.kind = SelectedKind(edited.adHoc);
    edited.encryptionPosition = m_EncryptionCombo.GetCurSel();
    std::memcpy(edited.wepKeys, m_szKeyTable, sizeof edited.wepKeys);
    m_WpaKeyEdit.GetWindowText(edited.passphrase, sizeof edited.passphrase);
    m_WpaConfirmEdit.GetWindowText(edited.passphraseConfirm, sizeof edited.passphraseConfirm);
    m_IdentityEdit.GetWindowText(edited.identity, sizeof edited.identity);
    m_PasswordEdit.GetWindowText(edited.password, sizeof edited.password);
    m_UserNameEdit.GetWindowText(edited.userName, sizeof edited.userName);
    CopyTextField(edited.certificateName, sizeof edited.certificateName, m_szCertificateName);
    ReadEditionControls(edited);
}
