/*
 * Implements the formatting, slicing, searching and editing of a byte string held in m_text.
 * Format and AppendFormat both rest on FormatV, which measures the output before writing it.
 * Slices clamp their arguments instead of failing, and the editing calls change the string in
 * place. GetBuffer and GetBufferSetLength expose the storage for outside writing, and
 * ReleaseBuffer must follow to set the length again.
 */
#include "CString.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

void CString::FormatV(const char* format, va_list args)
{
    va_list copy;
    // Measuring consumes an argument list, so it runs on a copy and leaves args for the real
    // write.
    va_copy(copy, args);
    int needed = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (needed < 0) {
        m_text.clear();
        return;
    }
    // The result is built aside and swapped in last, so an argument may point into this string's
    // own text. The extra character holds the terminator and is cut off afterwards.
    std::string text(static_cast<size_t>(needed) + 1, '\0');
    std::vsnprintf(&text[0], text.size(), format, args);
    text.resize(static_cast<size_t>(needed));
    m_text.swap(text);
}

void CString::Format(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    FormatV(format, args);
    va_end(args);
}

void CString::AppendFormat(const char* format, ...)
{
    // A separate tail keeps the present text intact while it is formatted; if formatting fails,
    // nothing is appended.
    CString tail;
    va_list args;
    va_start(args, format);
    tail.FormatV(format, args);
    va_end(args);
    m_text += tail.m_text;
}

CString CString::Left(int count) const
{
    // For "abc", a count of 10 gives the whole text and -1 gives an empty one.
    count = std::max(0, std::min(count, GetLength()));
    return CString(m_text.substr(0, static_cast<size_t>(count)));
}

CString CString::Right(int count) const
{
    count = std::max(0, std::min(count, GetLength()));
    return CString(m_text.substr(m_text.size() - static_cast<size_t>(count)));
}

CString CString::Mid(int first) const { return Mid(first, GetLength()); }

CString CString::Mid(int first, int count) const
{
    // A negative start becomes 0 without shortening count: Mid(-2, 3) of "abcdef" is "abc".
    first = std::max(0, first);
    if (first >= GetLength() || count <= 0) return CString();
    return CString(m_text.substr(static_cast<size_t>(first), static_cast<size_t>(count)));
}

int CString::Find(char ch, int start) const
{
    if (start < 0 || start > GetLength()) return -1;
    size_t at = m_text.find(ch, static_cast<size_t>(start));
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

int CString::Find(const char* text, int start) const
{
    // A start equal to the length is allowed; only an empty text can be found there.
    if (!text || start < 0 || start > GetLength()) return -1;
    size_t at = m_text.find(text, static_cast<size_t>(start));
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

int CString::ReverseFind(char ch) const
{
    size_t at = m_text.rfind(ch);
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

CString& CString::MakeUpper()
{
    // The cast matters: characters above 127 may be negative as char, which toupper does not
    // accept.
    for (char& c : m_text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return *this;
}

CString& CString::MakeLower()
{
    for (char& c : m_text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return *this;
}

CString& CString::TrimLeft()
{
    size_t first = m_text.find_first_not_of(" \t\r\n");
    m_text.erase(0, first == std::string::npos ? m_text.size() : first);
    return *this;
}

CString& CString::TrimRight()
{
    size_t last = m_text.find_last_not_of(" \t\r\n");
    m_text.erase(last == std::string::npos ? 0 : last + 1);
    return *this;
}

int CString::Replace(const char* from, const char* to)
{
    // An empty target matches at every position, so the loop below could not end.
    if (!from || !*from) return 0;
    const std::string target(from), replacement(to ? to : "");
    int count = 0;
    // The search resumes behind the inserted text, so replacing "a" by "aa" in "aba" gives "aabaa"
    // and a count of 2.
    for (size_t at = m_text.find(target); at != std::string::npos; at = m_text.find(target, at + replacement.size())) {
        m_text.replace(at, target.size(), replacement);
        ++count;
    }
    return count;
}

int CString::Remove(char ch)
{
    size_t before = m_text.size();
    m_text.erase(std::remove(m_text.begin(), m_text.end(), ch), m_text.end());
    return static_cast<int>(before - m_text.size());
}

char* CString::GetBuffer(int minLength)
{
    // Growth fills with NULs, which count in GetLength until ReleaseBuffer cuts at the first one.
    // The pointer holds only until the string is next resized.
    if (minLength > GetLength()) m_text.resize(static_cast<size_t>(minLength));
    return &m_text[0];
}

char* CString::GetBufferSetLength(int length)
{
    m_text.resize(static_cast<size_t>(std::max(0, length)));
    return &m_text[0];
}

void CString::ReleaseBuffer(int newLength)
{
    if (newLength < 0)
        m_text.resize(std::strlen(m_text.c_str()));
    else
        m_text.resize(static_cast<size_t>(newLength));
}
