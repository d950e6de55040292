#pragma once
#include <windows.h>

#include "CView.h"
#include "CommonControls.h"

// A view that is a tree control. The control paints itself; GetTreeCtrl gives the tree
// operations on the view's own window.
class CTreeView : public CView {
public:
    CTreeView() = default;

    CTreeCtrl& GetTreeCtrl() const;

    BOOL Create(LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                LPVOID context = nullptr) override;

protected:
    void OnPaint();

    DECLARE_MESSAGE_MAP()

private:
    mutable CTreeCtrl m_tree; // a plain wrapper of m_hWnd (no second binding)
};
