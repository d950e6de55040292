// The XP profile editor's "802.1x configure" group: EAP type (with EAP-FAST), inner method,
// EAP-FAST provisioning and PAC, the credentials and the user certificate from the driver
// library, and the dwFlags bits they set.
#include <cstring>

#include "station/NetworkProperty.h"
#include "station/ProfileEditorTables.h"
#include "xp/XpNetworkPropertyParts.h"

namespace {

// Position is meaning here: OnSelchangeEapType selects the entry at the stored FastInner value,
// and OnSelchangeTunnel stores the chosen position back. Reordering the names would change what
// saved records mean.
const char* const kFastInnerNames[] = {"Auto", "GTC", "TLS", "MSCHAP-V2"};
const char* const kProvisioningNames[] = {"Auto", "Auth-TLS-Server", "Unauth-TLS-Server", "Anonymous"};

} // namespace

// EAP-FAST takes a user certificate with the TLS inner method and with authenticated or
// unauthenticated TLS-server provisioning.
static bool FastWantsCertificate(uint32_t flags)
{
    // Reads the flags it is given, so a caller that changes the inner method or provisioning must
    // store that in dwFlags first.
    const uint32_t inner = GetProfileFlagField(flags, ProfileFlags::FastInnerMask, ProfileFlags::FastInnerShift);
    const uint32_t provisioning =
        GetProfileFlagField(flags, ProfileFlags::FastProvisioningMask, ProfileFlags::FastProvisioningShift);
    return inner == ProfileFastInner::Tls || provisioning == ProfileFastProvisioning::AuthTlsServer ||
           provisioning == ProfileFastProvisioning::UnauthTlsServer;
}

void CNetworkProperty::Load8021xFields()
{
    // The combo has no entry for type 0, so positions run one below the stored type: type 1
    // selects position 0, and type 0 gives -1, which selects nothing. OnSelchangeEapType adds the
    // 1 back.
    m_EapCombo.SetCurSel(static_cast<int>(Flag(ProfileFlags::EapTypeMask, ProfileFlags::EapTypeShift)) - 1);
}

// Brings the whole group in line with the chosen method. OnSelchangeAuthentication and
// OnSelchangeTunnel also call it after changing the record. The blocks go from general to special
// and later ones override earlier ones, so their order matters.
void CNetworkProperty::OnSelchangeEapType()
{
    // OnSelchangeAuthentication must set the 802.1X bit before it calls here, or nothing is
    // refreshed.
    if (!(m_pProfile->dwFlags & ProfileFlags::Ieee8021x)) return;
    const uint32_t eap = static_cast<uint32_t>(m_EapCombo.GetCurSel() + 1);
    // The PAC handlers below read the method from the record.
    SetFlag(ProfileFlags::EapTypeMask, ProfileFlags::EapTypeShift, eap);
    const bool fast = eap == ProfileEapType::Fast;
    const bool certificate = eap == ProfileEapType::Tls || eap == ProfileEapType::Ttls || eap == ProfileEapType::Peap;
    const bool tunnel = eap == ProfileEapType::Ttls || eap == ProfileEapType::Peap || fast;

    m_CertificateCombo.EnableWindow(certificate);
    m_IdentityEdit.EnableWindow(TRUE);
    // TLS identifies the user by certificate alone, so it is the one method that takes no
    // password.
    m_PasswordEdit.EnableWindow(eap != ProfileEapType::Tls);
    m_UserNameEdit.EnableWindow(tunnel);
    m_UseCertificateCheck.EnableWindow(tunnel);
    // Checking the box here leaves dwUseCertificate alone; only its handler changes it.
    m_UseCertificateCheck.SetCheck(tunnel ? BST_CHECKED : BST_UNCHECKED);
    m_TunnelCombo.EnableWindow(tunnel);
    XpParts* xp = m_pXp;
    if (xp) {
        xp->domain.EnableWindow(TRUE);
        xp->provision.EnableWindow(fast);
        xp->pac.EnableWindow(fast);
        xp->autoPac.EnableWindow(fast);
    }
    if (tunnel) {
        const char* const* names = eap == ProfileEapType::Ttls   ? TtlsInnerNames
                                   : eap == ProfileEapType::Peap ? PeapInnerNames
                                                                 : kFastInnerNames;
        // Each tunnel method has its own inner field, so switching from PEAP to TTLS and back
        // finds the PEAP choice unchanged.
        const uint32_t inner =
            eap == ProfileEapType::Ttls   ? Flag(ProfileFlags::TtlsInnerMask, ProfileFlags::TtlsInnerShift)
            : eap == ProfileEapType::Peap ? Flag(ProfileFlags::PeapInnerMask, ProfileFlags::PeapInnerShift)
                                          : Flag(ProfileFlags::FastInnerMask, ProfileFlags::FastInnerShift);
        m_TunnelCombo.ResetContent();
        for (int i = 0; i < 4; ++i) m_TunnelCombo.AddString(names[i]);
        // The stored value is used directly as the position: 2 selects the third name.
        m_TunnelCombo.SetCurSel(static_cast<int>(inner));
    }
    if (certificate) {
        // FillCertificateList preselects the first entry, SelectStoredCertificate then looks for
        // the record's own, and the handler copies whatever is selected into the record. Swapping
        // the first two would lose the stored choice.
        FillCertificateList();
        SelectStoredCertificate();
        OnSelchangeCertificate();
    }
    // PEAP with inner TLS needs neither password nor checkbox. This undoes what the tunnel
    // settings above enabled, so it has to follow them; the certificate list stays enabled.
    if (eap == ProfileEapType::Peap &&
        Flag(ProfileFlags::PeapInnerMask, ProfileFlags::PeapInnerShift) == ProfilePeapInner::Tls) {
        m_UseCertificateCheck.SetCheck(BST_UNCHECKED);
        m_UseCertificateCheck.EnableWindow(FALSE);
        m_PasswordEdit.EnableWindow(FALSE);
    }
    if (fast && xp) {
        xp->provision.ResetContent();
        for (int i = 0; i < 4; ++i) {
            const int position = xp->provision.AddString(kProvisioningNames[i]);
            if (position >= 0) xp->provision.SetItemData(position, static_cast<DWORD_PTR>(i));
        }
        // Uses the stored value as a position, which holds only while the list keeps the order of
        // kProvisioningNames.
        xp->provision.SetCurSel(
            static_cast<int>(Flag(ProfileFlags::FastProvisioningMask, ProfileFlags::FastProvisioningShift)));
        m_PasswordEdit.EnableWindow(TRUE);
        // Here the record changes along with the box, because these FAST settings require a
        // certificate. OnClickedUseCertificate applies the same test when the user tries to clear
        // the box.
        if (FastWantsCertificate(m_pProfile->dwFlags)) {
            m_pProfile->dwUseCertificate = 1;
            m_UseCertificateCheck.SetCheck(BST_CHECKED);
        }
        FillPacList();
        // The stored position refers to the list FillPacList has just built, so it can be selected
        // only afterwards.
        xp->pac.SetCurSel(static_cast<int>(m_pProfile->dwPacListPosition));
        // The box shows the record's choice before its handler acts on it.
        xp->autoPac.SetCheck(m_pProfile->dwPacAutomatic ? BST_CHECKED : BST_UNCHECKED);
        OnClickedAutoSelectPac();
    }
    // Windows logon or prompted credentials: the saved ones are not typed here.
    if (xp && xp->credentialSourceShown && xp->credentialSource.GetSelectedIndex() > 0) {
        // Stays last, since the code above enables the identity and domain fields on every pass
        // and would undo this.
        CWnd* credentials[] = {&m_IdentityEdit, &m_PasswordEdit, &m_UserNameEdit, &xp->domain};
        for (CWnd* control : credentials) control->EnableWindow(FALSE);
    }
}

void CNetworkProperty::OnSelchangeTunnel()
{
    const int position = m_TunnelCombo.GetCurSel();
    if (position < 0) return;
    // The lists hold four entries, so positions 0 to 3 pass the mask unchanged.
    const uint32_t inner = static_cast<uint32_t>(position) & 0x0F;
    switch (Flag(ProfileFlags::EapTypeMask, ProfileFlags::EapTypeShift)) {
    case ProfileEapType::Ttls:
        SetFlag(ProfileFlags::TtlsInnerMask, ProfileFlags::TtlsInnerShift, inner);
        break;
    case ProfileEapType::Fast:
        SetFlag(ProfileFlags::FastInnerMask, ProfileFlags::FastInnerShift, inner);
        OnSelchangeProvisionMode();
        break;
    // The inner list is enabled for TTLS, PEAP and FAST only, which leaves PEAP for this case.
    default:
        SetFlag(ProfileFlags::PeapInnerMask, ProfileFlags::PeapInnerShift, inner);
        break;
    }
    // Rebuilds the inner list from the value just stored and reapplies the rules that depend on
    // it, such as PEAP with TLS disabling the password.
    OnSelchangeEapType();
}

void CNetworkProperty::OnClickedUseCertificate()
{
    if (!(m_pProfile->dwFlags & ProfileFlags::Ieee8021x)) return;
    const uint32_t eap = Flag(ProfileFlags::EapTypeMask, ProfileFlags::EapTypeShift);
    if (eap == ProfileEapType::Tls) return;
    if (eap == ProfileEapType::Peap &&
        Flag(ProfileFlags::PeapInnerMask, ProfileFlags::PeapInnerShift) == ProfilePeapInner::Tls)
        return;
    // A click that cleared the box is reversed here, so the test below takes the checked branch
    // and dwUseCertificate stays 1.
    if (eap == ProfileEapType::Fast && FastWantsCertificate(m_pProfile->dwFlags))
        m_UseCertificateCheck.SetCheck(BST_CHECKED);
    if (m_UseCertificateCheck.GetCheck() == BST_CHECKED) {
        m_CertificateCombo.EnableWindow(TRUE);
        // Unlike FillCertificateList, this does not preselect the first entry, so a certificate
        // the user has not chosen is not offered as the choice.
        FillUserCertList();
        SelectStoredCertificate();
        m_pProfile->dwUseCertificate = 1;
    } else {
        m_CertificateCombo.EnableWindow(FALSE);
        m_pProfile->dwUseCertificate = 0;
    }
}

void CNetworkProperty::OnSelchangeCertificate()
{
    const int position = m_CertificateCombo.GetCurSel();
    // Without a chosen certificate the record keeps the one it names.
    if (position < 0 || !m_pXp) return;
    ProfileRecord& r = *m_pProfile;
    r.dwCertificateIndex = static_cast<uint32_t>(position);
    const ZxUserCertEntry* entry = m_pXp->userCertHead;
    // Walks the library's linked list in step with the combo: position 2 takes two steps to the
    // third entry. Both must therefore have the same order.
    for (int i = 0; entry && i < position; ++i) entry = entry->next;
    if (!entry) return;
    // The extra zeroed byte terminates the text even when issuedTo fills its whole field without a
    // NUL.
    char text[sizeof entry->issuedTo + 1] = {};
    std::memcpy(text, entry->issuedTo, sizeof entry->issuedTo);
    CopyField(r.szCertEntryText1, sizeof r.szCertEntryText1, text);
    std::memcpy(text, entry->issuedBy, sizeof entry->issuedBy);
    CopyField(r.szCertEntryText2, sizeof r.szCertEntryText2, text);
    char reference[sizeof m_szUserCertReference] = {};
    // The member changes only when the conversion succeeds. ReadEditionControls later hands it to
    // the edited profile as the certificate name.
    if (ZX_CertUrlWin32String(entry, reference, sizeof reference))
        CopyField(m_szUserCertReference, sizeof m_szUserCertReference, reference);
}

void CNetworkProperty::FillCertificateList()
{
    FillUserCertList();
    // With an empty list nothing is selected, and OnSelchangeCertificate then leaves the record as
    // it is.
    if (m_CertificateCombo.GetCount() > 0) m_CertificateCombo.SetCurSel(0);
}
