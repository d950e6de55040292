#pragma once
// The library's own XML writer: elements appended to UTF-16 text without line breaks, and the
// escaping of ANSI texts that go into element content.

#include <windows.h>

#include <string>

// "<tag attributes>content</tag>" (no space and no attributes when `attributes` is empty).
void AppendXmlElement(std::wstring& text, const wchar_t* tag, const std::wstring& attributes,
                      const std::wstring& content);
// The element without attributes, only when there is content.
void AppendXmlElementIfText(std::wstring& text, const wchar_t* tag, const std::wstring& content);

// `length` bytes of ANSI text with "&", space, "<", ">", double quote and "'" replaced by their
// references, at most `limit` bytes: a reference or a double-byte character that would not fit
// whole is left out with everything after it.
std::string PelEscapeXmlText(const char* text, size_t length, size_t limit, UINT codePage = CP_ACP);
// The NUL-terminated text of a fixed field (never read past the field).
std::string PelEscapeXmlField(const char* field, size_t fieldSize, size_t limit);

// The first bytes of `text` that fit into `limit` without splitting a double-byte character.
size_t PelCutAnsi(const char* text, size_t length, size_t limit, UINT codePage = CP_ACP);

// ANSI text (system code page) as UTF-16.
std::wstring PelWiden(const std::string& text);

// Two hex digits per byte, lowercase or uppercase.
std::wstring PelHexText(const BYTE* bytes, size_t count, bool upper);

// Overwrites a text that held a secret before it is released.
void PelWipe(std::string& text);
void PelWipe(std::wstring& text);
