#include "WLanEzConfigPage.h"

CWLanEzConfigPage::CWLanEzConfigPage() : CPropertyViewPage(static_cast<UINT>(IDD), 0) {}
