// The main edition's "802.1x configure" group: EAP type, inner method, the credentials and
// the client certificate from the wrapper library, and the dwFlags bits they set. (The XP
// edition's group, with EAP-FAST and the driver library's certificates, is in xp/.)
#include "NetworkProperty.h"

#include <cstring>
#include <vector>

#include "base/PellumBinding.h"
#include "station/ProfileEditorTables.h"

namespace {

// Keeps the 802.1X controls and the record's flag bits in step. Load8021xFields puts the stored
// bits into the combos; OnSelchangeEapType goes the other way, enabling what the chosen EAP type
// needs, refilling the dependent lists and writing the type back. OnSelchangeTunnel stores its
// choice and then runs that same method. OnSelchangeEapType and OnClickedUseCertificate do nothing
// without the Ieee8021x flag, so a caller sets it first.
enum { kCertificateSlots = 64, kCertificateSlotSize = 128 };

} // namespace

void CNetworkProperty::Load8021xFields()
{
    // The record counts types from 1 and the combo from 0: type 1 selects position 0, and a stored
    // 0 gives -1, which clears the selection.
    m_EapCombo.SetCurSel(static_cast<int>(Flag(ProfileFlags::EapTypeMask, ProfileFlags::EapTypeShift)) - 1);
    // For TTLS the EAP handler reselects the inner method from its own bits.
    m_TunnelCombo.SetCurSel(static_cast<int>(Flag(ProfileFlags::PeapInnerMask, ProfileFlags::PeapInnerShift)));
}

void CNetworkProperty::OnSelchangeEapType()
{
    if (!(m_pProfile->dwFlags & ProfileFlags::Ieee8021x)) return;
    const uint32_t eap = static_cast<uint32_t>(m_EapCombo.GetCurSel() + 1);
    const bool certificate = eap == ProfileEapType::Tls || eap == ProfileEapType::Ttls || eap == ProfileEapType::Peap;
    const bool tunnel = eap == ProfileEapType::Ttls || eap == ProfileEapType::Peap;

    m_CertificateCombo.EnableWindow(certificate);
    m_IdentityEdit.EnableWindow(TRUE);
    m_PasswordEdit.EnableWindow(eap != ProfileEapType::Tls);
    m_UserNameEdit.EnableWindow(tunnel);
    m_UseCertificateCheck.EnableWindow(tunnel);
    // Checking the box here leaves dwUseCertificate alone; only a click changes it.
    m_UseCertificateCheck.SetCheck(tunnel ? BST_CHECKED : BST_UNCHECKED);
    m_TunnelCombo.EnableWindow(tunnel);
    if (tunnel) {
        const bool ttls = eap == ProfileEapType::Ttls;
        const char* const* names = ttls ? TtlsInnerNames : PeapInnerNames;
        // Emptying the list drops the selection, so it is restored from the bits of the type in
        // hand.
        m_TunnelCombo.ResetContent();
        for (int i = 0; i < 4; ++i) m_TunnelCombo.AddString(names[i]);
        m_TunnelCombo.SetCurSel(
            static_cast<int>(ttls ? Flag(ProfileFlags::TtlsInnerMask, ProfileFlags::TtlsInnerShift)
                                  : Flag(ProfileFlags::PeapInnerMask, ProfileFlags::PeapInnerShift)));
    }
    if (certificate) {
        // Filling selects the first certificate, so the stored one is looked up afterwards.
        // SetCurSel sends no change notice, hence the direct call that records the position.
        FillCertificateList();
        SelectStoredCertificate();
        OnSelchangeCertificate();
    }
    // A TLS inner method takes no password. This has to follow the general enabling above, which
    // it partly undoes.
    if (eap == ProfileEapType::Peap &&
        Flag(ProfileFlags::PeapInnerMask, ProfileFlags::PeapInnerShift) == ProfilePeapInner::Tls) {
        m_UseCertificateCheck.SetCheck(BST_UNCHECKED);
        m_UseCertificateCheck.EnableWindow(FALSE);
        m_PasswordEdit.EnableWindow(FALSE);
    }
    SetFlag(ProfileFlags::EapTypeMask, ProfileFlags::EapTypeShift, eap);
}

void CNetworkProperty::OnSelchangeTunnel()
{
    const uint32_t inner = static_cast<uint32_t>(m_TunnelCombo.GetCurSel()) & 0x0F;
    if (Flag(ProfileFlags::EapTypeMask, ProfileFlags::EapTypeShift) == ProfileEapType::Ttls)
        SetFlag(ProfileFlags::TtlsInnerMask, ProfileFlags::TtlsInnerShift, inner);
    else
        SetFlag(ProfileFlags::PeapInnerMask, ProfileFlags::PeapInnerShift, inner);
    // PEAP's inner method decides whether the password is usable. The bits must be stored first,
    // because this call rebuilds the combo from them.
    OnSelchangeEapType();
}

void CNetworkProperty::OnSelchangeCertificate()
{
    m_pProfile->dwCertificateIndex = static_cast<uint32_t>(m_CertificateCombo.GetCurSel());
}

void CNetworkProperty::OnClickedUseCertificate()
{
    if (!(m_pProfile->dwFlags & ProfileFlags::Ieee8021x)) return;
    if (Flag(ProfileFlags::EapTypeMask, ProfileFlags::EapTypeShift) == ProfileEapType::Tls) return;
    if (Flag(ProfileFlags::PeapInnerMask, ProfileFlags::PeapInnerShift) == ProfilePeapInner::Tls) return;
    if (m_UseCertificateCheck.GetCheck() == BST_CHECKED) {
        m_CertificateCombo.EnableWindow(TRUE);
        FillCertificateList();
        SelectStoredCertificate();
        m_pProfile->dwUseCertificate = 1;
    } else {
        m_CertificateCombo.EnableWindow(FALSE);
        m_pProfile->dwUseCertificate = 0;
    }
}

void CNetworkProperty::FillCertificateList()
{
    std::vector<char> table(kCertificateSlots * kCertificateSlotSize, '\0');
    int count = 0;
    // Before the wrapper library is bound there are no certificates to offer.
    if (g_pfnPelInitCertList)
        count = g_pfnPelInitCertList(reinterpret_cast<char(*)[kCertificateSlotSize]>(table.data()));
    // The count comes from the library and bounds the loop below, so it is held to 0 to 64, the
    // slots the table has.
    if (count < 0) count = 0;
    if (count > kCertificateSlots) count = kCertificateSlots;
    m_CertificateCombo.ResetContent();
    for (int i = 0; i < count; ++i) {
        char* slot = table.data() + i * kCertificateSlotSize;
        // A name that fills all 128 bytes would otherwise run on into the next slot, or past the
        // table from the last one.
        slot[kCertificateSlotSize - 1] = '\0';
        m_CertificateCombo.AddString(slot);
    }
    if (count > 0) m_CertificateCombo.SetCurSel(0);
}
