#pragma once

class CDialog;

// The skin's About box (modeless), built by the skin subsystem.
class CKavloPageAboutDlg;

// The skin's adapter page (template 1001): the modeless popups it may have open.
class CKavloPageAdapterDlg {
public:
    enum { IDD = 1001, kPopupCount = 3 };
    // Each empty while its popup is closed.
    CDialog* m_pPopups[kPopupCount] = {nullptr, nullptr, nullptr};
    bool AnyPopupOpen() const { return m_pPopups[0] || m_pPopups[1] || m_pPopups[2]; }
};

// The skin's link-information page (template 1000): its one modeless popup.
class CKavloPageLinkInfoDlg {
public:
    enum { IDD = 1000 };
    CDialog* m_pPopup = nullptr; // empty while closed
};
