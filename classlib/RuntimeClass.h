#pragma once
#include <windows.h>

class CCmdTarget;

// Run-time class records for dynamic creation: a document template or a splitter is given
// the record of a frame, document or view class and creates objects of it by name-free
// factory. A class opts in with DECLARE_DYNCREATE in its body and IMPLEMENT_DYNCREATE in
// its .cpp (it needs a default constructor); RUNTIME_CLASS(CMyView) names its record.
struct CRuntimeClass {
    const char* m_lpszClassName;
    CCmdTarget* (*m_pfnCreateObject)();

    // A new object of the class (heap-allocated), or null for a class without a factory.
    CCmdTarget* CreateObject() const { return m_pfnCreateObject ? m_pfnCreateObject() : nullptr; }
};

#define DECLARE_DYNCREATE(theClass)                                                                                    \
public:                                                                                                                \
    static const CRuntimeClass class##theClass;                                                                        \
    static CCmdTarget* CreateObject();

#define IMPLEMENT_DYNCREATE(theClass, baseClass)                                                                       \
    CCmdTarget* theClass::CreateObject() { return new theClass; }                                                      \
    const CRuntimeClass theClass::class##theClass = {#theClass, &theClass::CreateObject};

#define RUNTIME_CLASS(theClass) (&theClass::class##theClass)
