#include "WLanNormalSCPage.h"

CWLanNormalSCPage::CWLanNormalSCPage() : CPropertyViewPage(static_cast<UINT>(IDD), 0) {}
