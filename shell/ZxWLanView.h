#pragma once
#include <windows.h>

#include "CTreeView.h"

// The left pane of the hidden frame: the tree of wireless adapters under one root item. It
// chooses and starts the adapter the program works with.
class CZxWLanView : public CTreeView {
    DECLARE_DYNCREATE(CZxWLanView)

public:
    CZxWLanView() = default;
    ~CZxWLanView() override = default;

    void OnInitialUpdate() override;
    void OnDraw(CDC*) override {}

protected:
    DECLARE_MESSAGE_MAP()
};

extern BYTE g_bAdapterPresent;   // the tree lists at least one adapter
