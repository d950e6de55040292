#include "CPropertyPage.h"

CPropertyPage::CPropertyPage(UINT templateId, UINT captionId) : CDialog(templateId), m_nCaptionId(captionId) {}

CPropertyPage::CPropertyPage(LPCSTR templateName, UINT captionId) : CDialog(templateName), m_nCaptionId(captionId) {}

BOOL CPropertyPage::CreatePage(CWnd* parent)
{
    if (m_templateIndirect) return CreateIndirect(m_templateIndirect, parent);
    return Create(m_templateName, parent);
}
