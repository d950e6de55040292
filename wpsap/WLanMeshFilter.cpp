#include "WLanMeshFilter.h"

CWLanMeshFilter::CWLanMeshFilter() : CPropertyViewPage(static_cast<UINT>(IDD), 0) {}
