#pragma once
#include <windows.h>

#include <memory>
#include <vector>

#include "CString.h"
#include "MessageMap.h"
#include "RuntimeClass.h"

class CDocument;
class CFrameWnd;

// How a document, its frame and its views are made: the template holds their run-time
// classes and the frame's resource id (menu and icon).
class CDocTemplate : public CCmdTarget {
public:
    CDocTemplate(UINT resourceId, const CRuntimeClass* docClass, const CRuntimeClass* frameClass,
                 const CRuntimeClass* viewClass);
    ~CDocTemplate() override = default;

    // Opens a document (a new one for a null path) in a frame; null when that fails.
    virtual CDocument* OpenDocumentFile(LPCSTR path, BOOL makeVisible = TRUE) = 0;

    CDocument* CreateNewDocument();
    // A new frame for `doc` with its views; null when the frame cannot be made.
    CFrameWnd* CreateNewFrame(CDocument* doc);
    void InitialUpdateFrame(CFrameWnd* frame, CDocument* doc, BOOL makeVisible = TRUE);

    UINT m_nIDResource;
    const CRuntimeClass* m_pDocClass;
    const CRuntimeClass* m_pFrameClass;
    const CRuntimeClass* m_pViewClass;
};

// A template with one document and one frame for the program's whole run.
class CSingleDocTemplate : public CDocTemplate {
public:
    using CDocTemplate::CDocTemplate;
    ~CSingleDocTemplate() override;

    CDocument* OpenDocumentFile(LPCSTR path, BOOL makeVisible = TRUE) override;
    CDocument* GetOnlyDocument() const { return m_pOnlyDoc; }

private:
    CDocument* m_pOnlyDoc = nullptr;
};

// What the command line asks of the document templates at start-up: a plain argument names
// a file to open; switches (starting with '/' or '-') are left to the program.
class CCommandLineInfo {
public:
    enum Shell { FileNew, FileOpen, FileNothing };
    Shell m_nShellCommand = FileNew;
    CString m_strFileName;

    // Fills the record from the program's arguments.
    void ParseCommandLine();
    // One argument (without its '/' or '-' when `isFlag`).
    virtual void ParseParam(const char* param, BOOL isFlag, BOOL isLast);
    virtual ~CCommandLineInfo() = default;
};

// The application's document templates (owned here) and the start-up commands over them.
class CDocManager {
public:
    static CDocManager& Instance();

    void AddDocTemplate(CDocTemplate* docTemplate);
    const std::vector<std::unique_ptr<CDocTemplate>>& Templates() const { return m_templates; }
    // A new document from the first template. FALSE when none could be made.
    BOOL OnFileNew();
    // FileNew and FileOpen open a document (the program's documents hold no file data, so
    // FileOpen is FileNew with a title); FALSE when that fails.
    BOOL ProcessShellCommand(const CCommandLineInfo& info);
    // Deletes every template with its document (at the application's end, or in tests).
    void RemoveAll();

private:
    std::vector<std::unique_ptr<CDocTemplate>> m_templates;
};
