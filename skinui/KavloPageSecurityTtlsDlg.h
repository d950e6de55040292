#pragma once
#include <windows.h>

#include "skinkit/SkinPage.h"

// The security wizard's TTLS step (template 1013 of the skin library). It is built with the other
// station pages but no step leads to it: its template's controls stay as they stand, unfilled.
class CKavloPageSecurityTtlsDlg : public CSkinPage {
    DECLARE_DYNCREATE(CKavloPageSecurityTtlsDlg)

public:
    enum { IDD = 1013 };
    CKavloPageSecurityTtlsDlg() : CSkinPage(IDD) {}

    void OnBack();
    void OnNext();
    void OnExit();
    void OnSelchangeEapType() {}
    BOOL CheckInput() { return TRUE; }

protected:
    DECLARE_MESSAGE_MAP()
};

// The Next and Exit of the two pages no step shows: Next pushes `page` and shows the summary
// step; Exit empties the history and shows its bottom page on the background as it is.
void UnreachedStepNext(CWnd* page);
void UnreachedStepExit();
