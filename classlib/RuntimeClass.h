#pragma once
#include <windows.h>

class CCmdTarget;

// Run-time class records. For dynamic creation a document template or a splitter is given the
// record of a frame, document or view class and creates objects of it by name-free factory: a
// class opts in with DECLARE_DYNCREATE in its body and IMPLEMENT_DYNCREATE in its .cpp (it needs
// a default constructor); RUNTIME_CLASS(CMyView) names its record.
// For class tests a class opts in with DECLARE_DYNAMIC / IMPLEMENT_DYNAMIC: its record names its
// base class's record, and IsKindOf on an object answers whether the object's class is that
// class or derives from it.
struct CRuntimeClass {
    const char* m_lpszClassName;
    CCmdTarget* (*m_pfnCreateObject)();
    const CRuntimeClass* m_pBaseClass; // null for a record made for dynamic creation only

    // A new object of the class (heap-allocated), or null for a class without a factory.
    CCmdTarget* CreateObject() const { return m_pfnCreateObject ? m_pfnCreateObject() : nullptr; }
    // True when this record is `base` or has it among its base records.
    BOOL IsDerivedFrom(const CRuntimeClass* base) const
    {
        for (const CRuntimeClass* at = this; at; at = at->m_pBaseClass)
            if (at == base) return TRUE;
        return FALSE;
    }
};

#define DECLARE_DYNCREATE(theClass)                                                                                    \
public:                                                                                                                \
    static const CRuntimeClass class##theClass;                                                                        \
    static CCmdTarget* CreateObject();

#define IMPLEMENT_DYNCREATE(theClass, baseClass)                                                                       \
    CCmdTarget* theClass::CreateObject() { return new theClass; }                                                      \
    const CRuntimeClass theClass::class##theClass = {#theClass, &theClass::CreateObject, nullptr};

#define DECLARE_DYNAMIC(theClass)                                                                                      \
public:                                                                                                                \
    static const CRuntimeClass class##theClass;                                                                        \
    const CRuntimeClass* GetRuntimeClass() const override;

#define IMPLEMENT_DYNAMIC(theClass, baseClass)                                                                         \
    const CRuntimeClass theClass::class##theClass = {#theClass, nullptr, &baseClass::class##baseClass};               \
    const CRuntimeClass* theClass::GetRuntimeClass() const { return &theClass::class##theClass; }

#define RUNTIME_CLASS(theClass) (&theClass::class##theClass)
