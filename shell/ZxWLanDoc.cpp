/*
 * Registers the program's document for run-time creation; OnNewDocument defers to the base class.
 */
#include "ZxWLanDoc.h"

IMPLEMENT_DYNCREATE(CZxWLanDoc, CDocument)

BOOL CZxWLanDoc::OnNewDocument() { return CDocument::OnNewDocument(); }
