#pragma once
#include <windows.h>

#include "classlib/CDocument.h"

// The document of the program's single-document template; it holds no data of its own.
class CZxWLanDoc : public CDocument {
    DECLARE_DYNCREATE(CZxWLanDoc)

public:
    CZxWLanDoc() = default;
    BOOL OnNewDocument() override;
};
