#include "WlanAPWDS.h"

WlanAPWDS::WlanAPWDS(CWnd*) : CPropertyViewPage(static_cast<UINT>(IDD), 0) {}
