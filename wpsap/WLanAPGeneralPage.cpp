#include "WLanAPGeneralPage.h"

CWLanAPGeneralPage::CWLanAPGeneralPage() : CPropertyViewPage(static_cast<UINT>(IDD), 0) {}
