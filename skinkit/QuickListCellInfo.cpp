/*
 * Gives every field of a cell record its default. The constructor relies on this, since the plain
 * fields have no initialisers of their own, so a field added to the class needs a line here too.
 */
#include "QuickListCellInfo.h"

void CQuickListCellInfo::Reset()
{
    m_strText.Empty();
    m_strTooltip.Empty();
    m_bNoSelection = false;
    m_bBold = false;
    m_bItalic = false;
    m_nFormat = DT_END_ELLIPSIS | DT_SINGLELINE | DT_VCENTER;
    m_nImage = -1;
    m_pImageList = nullptr;
    m_bImageNoSelection = true;
    m_bImageCentered = false;
    m_nImageBlendStyle = ILD_BLEND50;
    m_nCheckState = 0;
    m_bCheckBox = false;
    m_bCheckCentered = false;
    m_bCheckNoSelection = true;
    m_nProgressMax = -1;
    m_nProgressPos = 0;
    m_crProgressText = CLR_DEFAULT;
    m_nProgressEdge = EDGE_SUNKEN;
    m_crText = CLR_DEFAULT;
    m_crBack = CLR_DEFAULT;
    m_crHotText = CLR_DEFAULT;
    m_crSelText = CLR_DEFAULT;
    m_crSelBack = CLR_DEFAULT;
    m_crSelBackNoFocus = CLR_DEFAULT;
    m_crFocusText = CLR_DEFAULT;
    m_crFocusBack = CLR_DEFAULT;
    m_nItem = 0;
    m_nSubItem = 0;
    m_bSelected = false;
    m_bHot = false;
}
