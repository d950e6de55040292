/*
 * Builds the EAP parts of a WLAN profile as XML text: the method configuration and the separate
 * document with the user's credentials. Both start from the same PelEapKind, which decides the
 * outer method, the inner one and the namespaces to declare, so the two stay in step only when
 * called with the same kind. The values in PelEapTexts are inserted as they are and must already
 * be valid as XML text. An empty string means that there is nothing to send.
 */
#include "PelEapXml.h"

namespace {

// Adjacent literals are joined by the compiler, so each name below becomes one complete namespace
// URI.
#define PEL_NS_PROVISIONING L"http://www.microsoft.com/provisioning/"

const wchar_t kEapHostConfig[] = PEL_NS_PROVISIONING L"EapHostConfig";
const wchar_t kEapCommon[] = PEL_NS_PROVISIONING L"EapCommon";
const wchar_t kBaseEapConnection[] = PEL_NS_PROVISIONING L"BaseEapConnectionPropertiesV1";
const wchar_t kMsPeapConnection[] = PEL_NS_PROVISIONING L"MsPeapConnectionPropertiesV1";
const wchar_t kEapTlsConnection[] = PEL_NS_PROVISIONING L"EapTlsConnectionPropertiesV1";
const wchar_t kMsChapV2Connection[] = PEL_NS_PROVISIONING L"MsChapV2ConnectionPropertiesV1";
const wchar_t kMsChapV3Connection[] = PEL_NS_PROVISIONING L"MsChapV3ConnectionPropertiesV1";
// Bound to the prefix baseEap just as kBaseEapConnection is, but at another level of the EAP-TLS
// document; swapping the two changes the meaning of the elements.
const wchar_t kBaseEapMethodConfig[] = PEL_NS_PROVISIONING L"BaseEapMethodConfig";
const wchar_t kEapHostUserCredentials[] = PEL_NS_PROVISIONING L"EapHostUserCredentials";
const wchar_t kBaseEapMethodUserCredentials[] = PEL_NS_PROVISIONING L"BaseEapMethodUserCredentials";
const wchar_t kEapUserProperties[] = PEL_NS_PROVISIONING L"EapUserPropertiesV1";
const wchar_t kXmlSchemaInstance[] = L"http://www.w3.org/2001/XMLSchema-instance";
const wchar_t kBaseEapUserProperties[] = PEL_NS_PROVISIONING L"BaseEapUserPropertiesV1";
const wchar_t kMsPeapUserProperties[] = PEL_NS_PROVISIONING L"MsPeapUserPropertiesV1";
const wchar_t kMsChapV2UserProperties[] = PEL_NS_PROVISIONING L"MsChapV2UserPropertiesV1";
const wchar_t kEapTlsUserProperties[] = PEL_NS_PROVISIONING L"EapTlsUserPropertiesV1";

// Holds borrowed pointers; the ones used here are literals and file constants, which live as long
// as the program.
struct Namespace {
    const wchar_t* prefix; // null: the default namespace
    const wchar_t* uri;
};

// "<tag " and the declarations, separated by spaces, then ">".
std::wstring StartTag(const wchar_t* tag, std::initializer_list<Namespace> declarations)
{
    std::wstring text = L"<";
    text += tag;
    text += L" ";
    bool first = true;
    for (const Namespace& ns : declarations) {
        if (!first) text += L" ";
        first = false;
        // A null prefix gives xmlns="uri" and the prefix eapTls gives xmlns:eapTls="uri". StartTag
        // for Config with that one entry returns <Config xmlns:eapTls="uri">.
        text += ns.prefix ? std::wstring(L"xmlns:") + ns.prefix : std::wstring(L"xmlns");
        text += L"=\"";
        text += ns.uri;
        text += L"\"";
    }
    return text + L">";
}

// Shared by plain EAP-TLS and by TLS inside PEAP. It uses the eapTls prefix, which the surrounding
// start tag must declare.
std::wstring TlsCredentialsSource(bool smartCard)
{
    std::wstring text = L"<eapTls:CredentialsSource>";
    if (smartCard)
        text += L"<eapTls:SmartCard></eapTls:SmartCard>";
    else
        text += L"<eapTls:CertificateStore><eapTls:SimpleCertSelection>false</eapTls:SimpleCertSelection>"
                L"</eapTls:CertificateStore>";
    return text + L"</eapTls:CredentialsSource>";
}

// Nests two methods: PEAP, type 25, on the outside and either MS-CHAP v2, type 26, or TLS, type
// 13, inside its tunnel.
std::wstring PeapConfig(PelEapKind kind, const PelEapTexts& t)
{
    std::wstring x = L"<authMode>user</authMode><EAPConfig>";
    // Only the TLS variant writes eapTls elements, so only it declares that prefix; using an
    // undeclared prefix would make the document invalid.
    if (kind == PelEapKind::PeapTls)
        x += StartTag(L"EapHostConfig", {{nullptr, kEapHostConfig},
                                         {L"baseEap", kBaseEapConnection},
                                         {L"msPeap", kMsPeapConnection},
                                         {L"eapTls", kEapTlsConnection},
                                         {L"msChapV2", kMsChapV2Connection},
                                         {L"msChapV3", kMsChapV3Connection}});
    else
        x += StartTag(L"EapHostConfig", {{nullptr, kEapHostConfig},
                                         {L"baseEap", kBaseEapConnection},
                                         {L"msPeap", kMsPeapConnection},
                                         {L"msChapV2", kMsChapV2Connection},
                                         {L"msChapV3", kMsChapV3Connection}});
    // Finishes a start tag that was left open: "<Type" plus this plus "25</Type>" gives a Type
    // element in the EapCommon namespace. Each of the four elements needs it, since their default
    // would otherwise be the EapHostConfig namespace.
    const std::wstring common = std::wstring(L" xmlns=\"") + kEapCommon + L"\">";
    x += L"<EapMethod>";
    x += L"<Type" + common + L"25</Type>";
    x += L"<VendorId" + common + L"0</VendorId>";
    x += L"<VendorType" + common + L"0</VendorType>";
    x += L"<AuthorId" + common + L"0</AuthorId>";
    x += L"</EapMethod>";
    x += L"<Config><baseEap:Eap><baseEap:Type>25</baseEap:Type><msPeap:EapType>";
    // With validation off the whole element is left out, so the server names and the root hash are
    // not used.
    if (t.serverValidation)
        x += L"<msPeap:ServerValidation><msPeap:DisableUserPromptForServerValidation>true"
             L"</msPeap:DisableUserPromptForServerValidation><msPeap:ServerNames>" +
             t.serverNames + L"</msPeap:ServerNames><msPeap:TrustedRootCA>" + t.trustedRootHash +
             L"</msPeap:TrustedRootCA></msPeap:ServerValidation>";
    x += t.fastReconnect ? L"<msPeap:FastReconnect>true</msPeap:FastReconnect>"
                         : L"<msPeap:FastReconnect>false</msPeap:FastReconnect>";
    x += L"<msPeap:InnerEapOptional>0</msPeap:InnerEapOptional>";
    // Windows logon credentials are turned off because the name and password come from the
    // credentials document.
    if (kind == PelEapKind::PeapMsChapV2)
        x += L"<baseEap:Eap><baseEap:Type>26</baseEap:Type><msChapV2:EapType>"
             L"<msChapV2:UseWinLogonCredentials>false</msChapV2:UseWinLogonCredentials></msChapV2:EapType>"
             L"</baseEap:Eap>";
    else
        x += L"<baseEap:Eap><baseEap:Type>13</baseEap:Type><eapTls:EapType>" + TlsCredentialsSource(t.smartCard) +
             L"<eapTls:DifferentUsername>false</eapTls:DifferentUsername></eapTls:EapType></baseEap:Eap>";
    // Closes the outer elements from the inside out, down to the EAPConfig opened at the top; the
    // inner Eap element is already closed.
    x += L"</msPeap:EapType></baseEap:Eap></Config></EapHostConfig></EAPConfig>";
    return x;
}

// TLS is the only method here, so the Eap element stands directly in Config without a tunnel
// around it.
std::wstring EapTlsConfig(const PelEapTexts& t)
{
    std::wstring x = L"<authMode>user</authMode><EAPConfig>";
    x += StartTag(L"EapHostConfig",
                  {{nullptr, kEapHostConfig}, {L"eapCommon", kEapCommon}, {L"baseEap", kBaseEapMethodConfig}});
    // Names the method through the eapCommon prefix where PeapConfig redeclares the default
    // namespace; for a namespace-aware reader both put the elements in EapCommon.
    x += L"<EapMethod><eapCommon:Type>13</eapCommon:Type><eapCommon:AuthorId>0</eapCommon:AuthorId></EapMethod>";
    // Binds baseEap again, now to the connection properties, for everything inside Config. The
    // elements below depend on this inner binding, not on the one from EapHostConfig.
    x += StartTag(L"Config", {{L"baseEap", kBaseEapConnection}, {L"eapTls", kEapTlsConnection}});
    x += L"<baseEap:Eap><baseEap:Type>13</baseEap:Type><eapTls:EapType>" + TlsCredentialsSource(t.smartCard);
    // Stands between the credentials source and DifferentUsername; the schema fixes the order of
    // these elements, so the block cannot simply be moved.
    if (t.serverValidation)
        x += L"<eapTls:ServerValidation> <eapTls:DisableUserPromptForServerValidation>true"
             L"</eapTls:DisableUserPromptForServerValidation><eapTls:ServerNames>" +
             t.serverNames + L"</eapTls:ServerNames><eapTls:TrustedRootCA>" + t.trustedRootHash +
             L"</eapTls:TrustedRootCA></eapTls:ServerValidation>";
    x += L"<eapTls:DifferentUsername>false</eapTls:DifferentUsername></eapTls:EapType></baseEap:Eap></Config>"
         L"</EapHostConfig></EAPConfig>";
    return x;
}

// Names the user's certificate by its hash. It serves as the whole credential for EAP-TLS and as
// the inner one for PEAP with TLS, and relies on the baseEap and eapTls prefixes declared on
// Credentials.
std::wstring TlsUserPart(const PelEapTexts& t)
{
    return L"<baseEap:Eap><baseEap:Type>13</baseEap:Type><eapTls:EapType><eapTls:Username>" + t.userName +
           L"</eapTls:Username><eapTls:UserCert>" + t.userCertHash +
           L"</eapTls:UserCert></eapTls:EapType></baseEap:Eap>";
}

} // namespace

const wchar_t kPelXmlDeclaration[] = L"<?xml version=\"1.0\"?>";

// Returns a fragment without an XML declaration, meant to be placed inside a larger document. A
// kind without a method gives an empty string.
std::wstring PelEapConfigXml(PelEapKind kind, const PelEapTexts& texts)
{
    switch (kind) {
    case PelEapKind::PeapMsChapV2:
    case PelEapKind::PeapTls:
        return PeapConfig(kind, texts);
    case PelEapKind::EapTls:
        return EapTlsConfig(texts);
    default:
        return std::wstring();
    }
}

// Builds a complete document of its own, which is why it begins with the XML declaration that
// PelEapConfigXml leaves out.
std::wstring PelEapUserCredentialsXml(PelEapKind kind, const PelEapTexts& t)
{
    if (kind == PelEapKind::None) return std::wstring();
    const bool peap = kind != PelEapKind::EapTls;
    // With a smart card the certificate comes from the card, so there is no hash to send. MS-CHAP
    // v2 logs on with a password and ignores the flag.
    if (kind != PelEapKind::PeapMsChapV2 && t.smartCard) return std::wstring();
    std::wstring x = kPelXmlDeclaration;
    x += StartTag(
        L"EapHostUserCredentials",
        {{nullptr, kEapHostUserCredentials}, {L"eapCommon", kEapCommon}, {L"baseEap", kBaseEapMethodUserCredentials}});
    // States the outer method only; an inner one appears further down, within the PEAP element.
    x += peap ? L"<EapMethod><eapCommon:Type>25</eapCommon:Type>" : L"<EapMethod><eapCommon:Type>13</eapCommon:Type>";
    x += L"<eapCommon:AuthorId>0</eapCommon:AuthorId></EapMethod>";
    // Each kind declares just the prefixes for its own methods; PEAP with TLS needs both the PEAP
    // and the eapTls ones. Prefixes are case-sensitive, so MsPeap here must be spelled the same in
    // the elements below, although the configuration document uses msPeap.
    if (kind == PelEapKind::PeapMsChapV2)
        x += StartTag(L"Credentials", {{L"eapUser", kEapUserProperties},
                                       {L"xsi", kXmlSchemaInstance},
                                       {L"baseEap", kBaseEapUserProperties},
                                       {L"MsPeap", kMsPeapUserProperties},
                                       {L"MsChapV2", kMsChapV2UserProperties}});
    else if (kind == PelEapKind::PeapTls)
        x += StartTag(L"Credentials", {{L"eapUser", kEapUserProperties},
                                       {L"xsi", kXmlSchemaInstance},
                                       {L"baseEap", kBaseEapUserProperties},
                                       {L"MsPeap", kMsPeapUserProperties},
                                       {L"MsChapV2", kMsChapV2UserProperties},
                                       {L"eapTls", kEapTlsUserProperties}});
    else
        x += StartTag(L"Credentials", {{L"eapUser", kEapUserProperties},
                                       {L"xsi", kXmlSchemaInstance},
                                       {L"baseEap", kBaseEapUserProperties},
                                       {L"eapTls", kEapTlsUserProperties}});
    if (peap) {
        // The routing identity is what PEAP shows outside the tunnel, while the user name below
        // travels inside it. They come from separate fields and may differ.
        x += L"<baseEap:Eap><baseEap:Type>25</baseEap:Type><MsPeap:EapType><MsPeap:RoutingIdentity>" + t.identity +
             L"</MsPeap:RoutingIdentity>";
        if (kind == PelEapKind::PeapMsChapV2)
            x += L"<baseEap:Eap><baseEap:Type>26</baseEap:Type><MsChapV2:EapType><MsChapV2:Username>" + t.userName +
                 L"</MsChapV2:Username><MsChapV2:Password>" + t.password +
                 L"</MsChapV2:Password><MsChapV2:LogonDomain></MsChapV2:LogonDomain></MsChapV2:EapType>"
                 L"</baseEap:Eap>";
        else
            x += TlsUserPart(t);
        // Closes the PEAP wrapper around either inner method; plain EAP-TLS has no wrapper and
        // goes straight to the shared ending.
        x += L"</MsPeap:EapType></baseEap:Eap>";
    } else {
        x += TlsUserPart(t);
    }
    x += L"</Credentials></EapHostUserCredentials>";
    return x;
}
