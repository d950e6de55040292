#include "WLanAPAdvancedPage.h"

CWLanAPAdvancedPage::CWLanAPAdvancedPage() : CPropertyViewPage(static_cast<UINT>(IDD), 0) {}
