#include "SkinLibrary.h"

HMODULE SkinLibrary()
{
    static HMODULE library = [] {
        char path[MAX_PATH] = {};
        ::GetModuleFileNameA(nullptr, path, MAX_PATH);
        std::string folder(path);
        folder.erase(folder.find_last_of('\\') + 1);
        return ::LoadLibraryA((folder + "KavloIMG.dll").c_str());
    }();
    return library;
}

static ResourceBytes BytesOf(HRSRC found)
{
    ResourceBytes bytes;
    if (found == nullptr) return bytes;
    HGLOBAL loaded = ::LoadResource(SkinLibrary(), found);
    bytes.data = static_cast<const BYTE*>(::LockResource(loaded));
    bytes.size = ::SizeofResource(SkinLibrary(), found);
    return bytes;
}

ResourceBytes FindSkinResource(LPCSTR type, LPCSTR name, WORD language)
{
    return BytesOf(::FindResourceExA(SkinLibrary(), type, name, language));
}

ResourceBytes FindSkinResource(LPCSTR type, LPCSTR name) { return BytesOf(::FindResourceA(SkinLibrary(), name, type)); }
