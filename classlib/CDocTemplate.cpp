/*
 * Builds the document, frame and view of an application from runtime class information and starts
 * them from the command line. CCommandLineInfo turns the arguments into a command, CDocManager
 * passes it to the first registered template, and OpenDocumentFile creates the document and then a
 * frame around it. The single-document template keeps its document and uses it again for later
 * requests.
 */
#include "CDocTemplate.h"

#include <cstdlib>
#include <cstring>

#include "CDocument.h"
#include "CFrameWnd.h"
#include "CWinApp.h"

CDocTemplate::CDocTemplate(UINT resourceId, const CRuntimeClass* docClass, const CRuntimeClass* frameClass,
                           const CRuntimeClass* viewClass)
    : m_nIDResource(resourceId), m_pDocClass(docClass), m_pFrameClass(frameClass), m_pViewClass(viewClass)
{}

CDocument* CDocTemplate::CreateNewDocument()
{
    // The cast is unchecked, so the runtime class must describe a class derived from CDocument. A
    // missing class and a failed creation both give null.
    auto* doc = m_pDocClass ? static_cast<CDocument*>(m_pDocClass->CreateObject()) : nullptr;
    if (doc) doc->m_pDocTemplate = this;
    return doc;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* doc)
{
    auto* frame = m_pFrameClass ? static_cast<CFrameWnd*>(m_pFrameClass->CreateObject()) : nullptr;
    if (!frame) return nullptr;
    // Carries the view class and the document into LoadFrame, so that they are at hand while the
    // frame's contents are being made.
    CCreateContext context;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pCurrentDoc = doc;
    context.m_pNewDocTemplate = this;
    if (!frame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context)) {
        delete frame;
        return nullptr;
    }
    return frame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* frame, CDocument* doc, BOOL makeVisible)
{
    if (frame) frame->InitialUpdateFrame(doc, makeVisible);
}

// The template owns its document; deleting null is harmless if none was ever opened.
CSingleDocTemplate::~CSingleDocTemplate() { delete m_pOnlyDoc; }

// `path` serves only as the title here; the document is started by OnNewDocument with or without
// it. Null leaves the title as OnNewDocument set it.
CDocument* CSingleDocTemplate::OpenDocumentFile(LPCSTR path, BOOL makeVisible)
{
    if (m_pOnlyDoc) {
        // One document per run: a second request starts it afresh in its frame.
        if (!m_pOnlyDoc->OnNewDocument()) return nullptr;
        if (path) m_pOnlyDoc->SetTitle(path);
        m_pOnlyDoc->UpdateAllViews(nullptr);
        return m_pOnlyDoc;
    }
    CDocument* doc = CreateNewDocument();
    if (!doc) return nullptr;
    CFrameWnd* frame = CreateNewFrame(doc);
    if (!frame || !doc->OnNewDocument()) {
        // The frame goes first, because it was created around the document that is deleted next.
        if (frame) frame->DestroyWindow();
        delete doc;
        return nullptr;
    }
    if (path) doc->SetTitle(path);
    // Recorded only once both document and frame stand, so after a failure the next call starts
    // from nothing.
    m_pOnlyDoc = doc;
    // The new frame is the main window before its views' initial update: windows they make
    // then (the skin window, its stored layout) already find it.
    CWinThread* thread = AfxGetThread();
    if (thread && !thread->m_pMainWnd) thread->m_pMainWnd = frame;
    InitialUpdateFrame(frame, doc, makeVisible);
    return doc;
}

void CCommandLineInfo::ParseParam(const char* param, BOOL isFlag, BOOL)
{
    // Flags are ignored and the first file name wins: for "/x a.txt b.txt" the command becomes
    // FileOpen with a.txt, and b.txt is dropped.
    if (isFlag || m_nShellCommand == FileOpen) return;
    m_nShellCommand = FileOpen;
    m_strFileName = param;
}

void CCommandLineInfo::ParseCommandLine()
{
    // Starts at 1 because argument 0 is the program itself. Flags lose their leading mark, so "/x"
    // arrives as "x" with isFlag TRUE.
    for (int i = 1; i < __argc; ++i) {
        const char* arg = __argv[i];
        const BOOL isFlag = arg[0] == '/' || arg[0] == '-';
        ParseParam(isFlag ? arg + 1 : arg, isFlag, i + 1 == __argc);
    }
}

CDocManager& CDocManager::Instance()
{
    static CDocManager manager;
    return manager;
}

void CDocManager::AddDocTemplate(CDocTemplate* docTemplate)
{
    // Null is ignored. The order of registration matters, since the first template serves both new
    // and open requests.
    if (docTemplate) m_templates.emplace_back(docTemplate);
}

BOOL CDocManager::OnFileNew()
{
    if (m_templates.empty()) return FALSE;
    return m_templates.front()->OpenDocumentFile(nullptr) != nullptr;
}

BOOL CDocManager::ProcessShellCommand(const CCommandLineInfo& info)
{
    switch (info.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
        return OnFileNew();
    case CCommandLineInfo::FileOpen:
        return !m_templates.empty() && m_templates.front()->OpenDocumentFile(info.m_strFileName) != nullptr;
    // Other commands need no document here, so they count as success rather than as a failed
    // start.
    default:
        return TRUE;
    }
}

void CDocManager::RemoveAll() { m_templates.clear(); }
