#pragma once
#include <windows.h>

#include <vector>

#include "CString.h"
#include "MessageMap.h"
#include "RuntimeClass.h"

class CView;
class CDocTemplate;

// The data behind a frame's views. The program's document holds nothing of its own; the
// class keeps the view list, the modified flag and the notification of all views.
class CDocument : public CCmdTarget {
public:
    CDocument() = default;
    ~CDocument() override;
    CDocument(const CDocument&) = delete;
    CDocument& operator=(const CDocument&) = delete;

    // Called by the template for a new (empty) document; FALSE stops the creation.
    virtual BOOL OnNewDocument();

    void SetModifiedFlag(BOOL modified = TRUE) { m_bModified = modified; }
    BOOL IsModified() const { return m_bModified; }

    void SetTitle(const char* title) { m_strTitle = title; }
    const CString& GetTitle() const { return m_strTitle; }

    void AddView(CView* view);
    void RemoveView(CView* view);
    const std::vector<CView*>& GetViews() const { return m_views; }
    // Calls OnUpdate of every view except `sender`.
    void UpdateAllViews(CView* sender, LPARAM hint = 0, CCmdTarget* hintObject = nullptr);

    CDocTemplate* m_pDocTemplate = nullptr;

private:
    std::vector<CView*> m_views;
    BOOL m_bModified = FALSE;
    CString m_strTitle;
};
