#pragma once
#include <windows.h>

#include <vector>

#include "CView.h"
#include "RuntimeClass.h"

// A static splitter: a grid of panes (rows x columns) inside a frame, each pane a child
// window whose control id is IdFromRowCol(row, column). Column widths and row heights are
// set by the program (the last column and row take the rest); the panes are separated by a
// thin bar of the window's background. Commands and notifications that reach the splitter go on to its parent.
class CSplitterWnd : public CWnd {
public:
    CSplitterWnd() = default;

    BOOL CreateStatic(CWnd* parent, int rows, int columns, DWORD style = WS_CHILD | WS_VISIBLE,
                      UINT id = AFX_IDW_PANE_FIRST);
    // Creates a view of `viewClass` in pane (row, column).
    virtual BOOL CreateView(int row, int column, const CRuntimeClass* viewClass, SIZE initialSize,
                            CCreateContext* context);

    int GetRowCount() const { return static_cast<int>(m_rows.size()); }
    int GetColumnCount() const { return static_cast<int>(m_columns.size()); }
    int IdFromRowCol(int row, int column) const { return AFX_IDW_PANE_FIRST + row * 16 + column; }
    // The window that fills pane (row, column) now, or null.
    CWnd* GetPane(int row, int column) const;

    void SetColumnInfo(int column, int ideal, int minimum);
    void SetRowInfo(int row, int ideal, int minimum);
    // Places every pane window by the column and row sizes.
    virtual void RecalcLayout();

    enum { kBarSize = 4 };

protected:
    void OnSize(UINT type, int cx, int cy);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

    DECLARE_MESSAGE_MAP()

private:
    struct Track {
        int ideal = 0;
        int minimum = 0;
    };
    // Start and size of each track along a length of `total` pixels.
    static std::vector<std::pair<int, int>> Lay(const std::vector<Track>& tracks, int total);

    std::vector<Track> m_rows, m_columns;
};
