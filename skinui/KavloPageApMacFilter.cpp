#include "skinui/KavloPageApMacFilter.h"

IMPLEMENT_DYNCREATE(CKavloPageApMacFilter, CSkinPage)
