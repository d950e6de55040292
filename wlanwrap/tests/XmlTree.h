#pragma once
// A profile document read back by the platform's XML reader (xmllite, loaded by its system
// path): the tests judge what a parser sees, not the text the writer meant to produce.

#include <windows.h>

#include <initguid.h>
#include <objidl.h>
#include <xmllite.h>

#include <string>
#include <vector>

struct XmlNode {
    std::wstring path; // local names from the root, joined by "/"
    std::wstring ns; // namespace URI
    std::wstring text; // text and CDATA directly inside
};

struct XmlTree {
    bool ok = false;
    std::vector<XmlNode> nodes; // in document order

    // Elements whose path ends with "/" + tail (or is tail).
    std::vector<const XmlNode*> All(const std::wstring& tail) const
    {
        std::vector<const XmlNode*> found;
        for (const XmlNode& n : nodes) {
            const std::wstring end = L"/" + tail;
            if (n.path == tail ||
                (n.path.size() > end.size() && n.path.compare(n.path.size() - end.size(), end.size(), end) == 0))
                found.push_back(&n);
        }
        return found;
    }
    size_t Count(const std::wstring& tail) const { return All(tail).size(); }
    std::wstring Text(const std::wstring& tail) const
    {
        auto found = All(tail);
        return found.empty() ? L"<absent>" : found.front()->text;
    }
    // The local names of the children of the first element at `tail`, in order.
    std::vector<std::wstring> Children(const std::wstring& tail) const
    {
        std::vector<std::wstring> names;
        auto found = All(tail);
        if (found.empty()) return names;
        const std::wstring prefix = found.front()->path + L"/";
        for (const XmlNode& n : nodes)
            if (n.path.compare(0, prefix.size(), prefix) == 0 && n.path.find(L'/', prefix.size()) == std::wstring::npos)
                names.push_back(n.path.substr(prefix.size()));
        return names;
    }
};

inline XmlTree ParseXml(const std::wstring& document)
{
    XmlTree tree;
    using CreateFn = HRESULT(WINAPI*)(REFIID, void**, IMalloc*);
    static HMODULE module = LoadLibraryExA("xmllite.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    auto create = reinterpret_cast<CreateFn>(reinterpret_cast<void*>(GetProcAddress(module, "CreateXmlReader")));
    if (!create) return tree;
    IXmlReader* reader = nullptr;
    if (FAILED(create(IID_IXmlReader, reinterpret_cast<void**>(&reader), nullptr))) return tree;
    const size_t bytes = document.size() * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes + 2);
    void* data = GlobalLock(memory);
    static const BYTE bom[2] = {0xFF, 0xFE};
    memcpy(data, bom, 2);
    memcpy(static_cast<BYTE*>(data) + 2, document.data(), bytes);
    GlobalUnlock(memory);
    IStream* stream = nullptr;
    CreateStreamOnHGlobal(memory, TRUE, &stream);
    reader->SetInput(stream);
    std::vector<size_t> open; // indexes into nodes
    std::vector<std::wstring> names;
    XmlNodeType type;
    HRESULT hr;
    while ((hr = reader->Read(&type)) == S_OK) {
        const WCHAR* value = nullptr;
        if (type == XmlNodeType_Element) {
            const WCHAR* local = nullptr;
            const WCHAR* uri = nullptr;
            reader->GetLocalName(&local, nullptr);
            reader->GetNamespaceUri(&uri, nullptr);
            names.push_back(local);
            std::wstring path;
            for (const auto& n : names) path += (path.empty() ? L"" : L"/") + n;
            tree.nodes.push_back({path, uri ? uri : L"", L""});
            if (reader->IsEmptyElement())
                names.pop_back();
            else
                open.push_back(tree.nodes.size() - 1);
        } else if (type == XmlNodeType_EndElement) {
            names.pop_back();
            open.pop_back();
        } else if ((type == XmlNodeType_Text || type == XmlNodeType_CDATA || type == XmlNodeType_Whitespace) &&
                   !open.empty()) {
            reader->GetValue(&value, nullptr);
            tree.nodes[open.back()].text += value;
        }
    }
    tree.ok = hr == S_FALSE && names.empty();
    reader->Release();
    stream->Release();
    return tree;
}
