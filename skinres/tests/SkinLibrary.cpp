/*
 * Locates the test program's folder, loads modules from it and hands out resource bytes as
 * pointers straight into the loaded library. The handles sit in function-local statics and are not
 * released here, so those pointers stay usable for the rest of the run.
 */
#include "SkinLibrary.h"

#include <map>

std::string ProgramFolder()
{
    char path[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path);
    folder.erase(folder.find_last_of('\\') + 1);
    return folder;
}

HMODULE SkinLibrary()
{
    static HMODULE library = ::LoadLibraryA((ProgramFolder() + "KavloIMG.dll").c_str());
    return library;
}

HMODULE ProgramFolderDataFile(const std::string& fileName)
{
    static std::map<std::string, HMODULE> modules;
    HMODULE& module = modules[fileName];
    // A failed load leaves null in the map, so the next call tries again; SkinLibrary's static
    // keeps even a null result.
    if (!module) module = ::LoadLibraryExA((ProgramFolder() + fileName).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    return module;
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

// FindResourceA takes the name before the type, the reverse of FindResourceExA above.
ResourceBytes FindSkinResource(LPCSTR type, LPCSTR name) { return BytesOf(::FindResourceA(SkinLibrary(), name, type)); }
