// The connect exports: an 802.1X profile from the program's plain values, a caller's PelProfile,
// and the bare connect request.

#include <windows.h>
#include <wlanapi.h>

#include <cstring>

#include "PelBssidImage.h"
#include "PelCertList.h"
#include "PelConnectPath.h"
#include "PelProfile.h"
#include "PelSession.h"
#include "PelXmlText.h"
#include "PellumExports.h"

namespace {

// The size includes the terminating NUL, so CopyText keeps at most 55 bytes of a name.
constexpr size_t kProfileNameField = 56;
// Starts out empty and changes only in PelLink802_1xProfile, so a PelConnect call runs under the
// name the last such call left here.
char g_profileName[kProfileNameField]; // the last name PelLink802_1xProfile was given

// The context borrows its pointers rather than copying what they point to, so it is built afresh
// for each connect and should not be kept across calls.
PelConnectContext Context()
{
    return PelConnectContext{g_profileName, static_cast<const BYTE*>(PelBssidImageBlock()), kPelBssidImageSize};
}

// Copies text into a fixed field that always ends in a NUL. The text must not be null and the
// field needs at least one byte, since a size of 0 would wrap in the subtraction.
void CopyText(char* field, size_t fieldSize, const char* text)
{
    // The scan stops at the field's size, so a long text is not read to its end. The limit of one
    // less than the size keeps the last byte free for the NUL.
    const size_t length = PelCutAnsi(text, strnlen(text, fieldSize), fieldSize - 1);
    std::memcpy(field, text, length);
    field[length] = '\0';
}

// Fill8021x calls this for ciphers 0, 1 and 2 only, so there the last line answers for cipher 2
// alone.
int EncryptionFor(int cipher)
{
    if (cipher == 0) return kPelTkipEnabled;
    if (cipher == 1) return kPelAesEnabled;
    return kPelWepEnabled;
}

int AuthFor(int auth)
{
    if (auth == 0) return kPelAuthWpa;
    if (auth == 1) return kPelAuthWpa2;
    return kPelAuthOpen;
}

// Expects a zeroed record: what is not set here, such as the identity for a null argument, keeps
// its zero.
void Fill8021x(PelProfile& p, int cipher, int outerEap, int innerEap, int auth, const char* identity,
               const char* password, int certIndex, const char* ssid)
{
    p.infrastructureMode = kPelInfrastructure;
    p.ieee8021x = 1;
    p.authMode = AuthFor(auth);
    p.outerEap = outerEap == 0 ? kPelOuterEapTls : kPelOuterPeap;
    p.innerEap = innerEap == 0 ? kPelInnerTls : innerEap == 1 ? kPelInnerMsChapV2 : kPelInnerNone;
    // Either TLS choice needs the user's certificate. With outerEap 0 the first test is enough,
    // whatever innerEap says.
    if (p.outerEap == kPelOuterEapTls || p.innerEap == kPelInnerTls) {
        p.tlsInUse = 1;
        // The list an index was picked from exists only once built; a fresh process builds it.
        if (!PelCertListBuilt()) PelInitCertList(nullptr);
        const auto& certificates = PelCertList();
        // An index that is negative or past the end leaves the hash and its length at zero, and
        // the connect goes on without a certificate.
        if (certIndex >= 0 && static_cast<size_t>(certIndex) < certificates.size()) {
            const CertDesc& desc = certificates[static_cast<size_t>(certIndex)];
            const DWORD length = desc.hashLength < sizeof p.userCertHash ? desc.hashLength : sizeof p.userCertHash;
            if (desc.hash) std::memcpy(p.userCertHash, desc.hash, length);
            p.userCertHashLength = desc.hash ? length : 0;
        }
    }
    if (identity) {
        CopyText(p.identity, sizeof p.identity, identity);
        CopyText(p.userName, sizeof p.userName, identity);
    }
    // An empty password still counts as present; only a null one leaves the flag at 0.
    if (password) {
        CopyText(p.password, sizeof p.password, password);
        CopyText(p.credentialPassword, sizeof p.credentialPassword, password);
        p.passwordPresent = 1;
    }
    // A cipher outside 0 to 2 gives status 0 here instead of falling through to WEP.
    p.encryptionStatus = cipher == 0 || cipher == 1 || cipher == 2 ? EncryptionFor(cipher) : 0;
    const char* name = ssid ? ssid : "";
    // The SSID is counted, not terminated: a name that fills all kPelSsidBytes has no NUL after
    // it, so readers must go by ssidLength.
    p.ssidLength = static_cast<DWORD>(strnlen(name, kPelSsidBytes));
    std::memcpy(p.ssid, name, p.ssidLength);
}

} // namespace

// Returns 0 on every path. A connect that the service refuses shows only as the
// WM_PEL_CONNECT_ERROR message posted by the connect path. The profile name is stored even when no
// interface is selected.
extern "C" int PelLink802_1xProfile(int cipher, int outerEap, int innerEap, int auth, const char* identity,
                                    const char* password, int certIndex, const char* profileName, const char* ssid)
{
    std::memset(g_profileName, 0, sizeof g_profileName);
    if (profileName) CopyText(g_profileName, sizeof g_profileName, profileName);
    // Zeroed memory is what Fill8021x relies on, and a movable block has no usable address until
    // it is locked.
    HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(PelProfile));
    if (!memory) return 0;
    auto* profile = static_cast<PelProfile*>(::GlobalLock(memory));
    if (profile) {
        Fill8021x(*profile, cipher, outerEap, innerEap, auth, identity, password, certIndex, ssid);
        if (PelHasSelection() && g_pPelSession->connector)
            ConnectWithProfile(*g_pPelSession->connector, 0, *profile, 0, Context());
        // Nothing reads the record afterwards; its identity and passwords do not stay behind.
        ::SecureZeroMemory(profile, sizeof *profile);
        ::GlobalUnlock(memory);
    }
    ::GlobalFree(memory);
    return 0;
}

// Works on the caller's own record, which ConnectWithProfile may change (driverNetworkValue), and
// leaves wiping its passwords to the caller.
extern "C" DWORD PelConnect(int mode, PelProfile* profile, int adhocJoinOnly)
{
    if (!profile) return ERROR_INVALID_PARAMETER;
    if (!PelHasSelection() || !g_pPelSession->connector) return ERROR_INVALID_HANDLE;
    return ConnectWithProfile(*g_pPelSession->connector, mode, *profile, adhocJoinOnly, Context());
}

extern "C" DWORD PelExecConnect(const wchar_t* profileName, const wchar_t* profileXml, DWORD bssType, DWORD ssid0,
                                DWORD ssid1, DWORD ssid2, DWORD ssid3, DWORD ssid4, DWORD ssid5, DWORD ssid6,
                                DWORD ssid7, DWORD ssid8, DWORD mode, DWORD list0, DWORD list1, DWORD list2,
                                DWORD list3, DWORD list4, DWORD useList, DWORD hidden, DWORD adhocJoinOnly)
{
    if (!PelHasSelection() || !g_pPelSession->connector) return ERROR_INVALID_HANDLE;
    PelConnectRequest request;
    request.profileName = profileName ? profileName : L"";
    request.profileXml = profileXml ? profileXml : L"";
    request.bssType = bssType;
    // The first word is the SSID's length and the other eight hold its 32 bytes. "ABC" arrives as
    // ssid0 = 3 and ssid1 = 0x00434241, low byte first.
    const DWORD ssidWords[9] = {ssid0, ssid1, ssid2, ssid3, ssid4, ssid5, ssid6, ssid7, ssid8};
    static_assert(sizeof ssidWords == sizeof(DOT11_SSID), "a DOT11_SSID in nine words");
    std::memcpy(&request.ssid, ssidWords, sizeof request.ssid);
    request.mode = mode;
    const DWORD listWords[5] = {list0, list1, list2, list3, list4};
    std::memcpy(request.bssidList.bytes, listWords, sizeof request.bssidList.bytes);
    // Only exactly 1 switches the list or the hidden flag on, while any nonzero adhocJoinOnly
    // counts.
    request.useList = useList == 1;
    request.hidden = hidden == 1;
    request.adhocJoinOnly = adhocJoinOnly != 0;
    return ExecWlanConnect(*g_pPelSession->connector, request);
}
