#include "WLanSoft.h"

WLanSoft::WLanSoft() : CPropertyViewPage(static_cast<UINT>(IDD), 0) {}
