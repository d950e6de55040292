#include "WLanSimpleConfigPage.h"

CWLanSimpleConfigPage::CWLanSimpleConfigPage() : CPropertyViewPage(static_cast<UINT>(IDD), 0) {}
