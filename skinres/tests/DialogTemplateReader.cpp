/*
 * Decodes the bytes of a dialog template, in its classic or extended form, into plain structures
 * that tests can compare. ReadDialogTemplate settles the form from the first two words, then reads
 * the header, the optional font and the controls in stored order through one shared cursor. Fields
 * have no offsets of their own, so a read that is skipped or has the wrong width shifts everything
 * after it. Running past the end yields zeros instead of failing, and the control loop stops once
 * that has happened.
 */
#include "DialogTemplateReader.h"

namespace {

// Borrows the bytes, which must outlive it, and moves forward with each read.
class TemplateCursor {
public:
    TemplateCursor(const BYTE* data, DWORD size) : m_data(data), m_size(size) {}

    WORD Word() { return Read<WORD>(); }
    DWORD Dword() { return Read<DWORD>(); }
    short Short() { return Read<short>(); }
    BYTE Byte() { return Read<BYTE>(); }

    std::string Text()
    {
        std::string text;
        for (WORD ch = Word(); ch != 0 && m_pos < m_size; ch = Word()) text += static_cast<char>(ch < 0x80 ? ch : '?');
        return text;
    }

    // sz_Or_Ord: empty, an ordinal after 0xFFFF, or a string.
    std::string TextOrOrdinal(bool predefinedClass)
    {
        if (m_pos + 2 > m_size) return std::string();
        // Looks at the first word without moving, because for a string it is already the first
        // character and Text must read it again.
        WORD first = *reinterpret_cast<const WORD*>(m_data + m_pos);
        if (first == 0) {
            m_pos += 2;
            return std::string();
        }
        if (first != 0xFFFF) return Text();
        m_pos += 2;
        WORD ordinal = Word();
        if (predefinedClass) {
            static const char* const kNames[] = {"Button", "Edit", "Static", "ListBox", "ScrollBar", "ComboBox"};
            // Ordinal 0x82 gives index 2, "Static"; 0x86 is outside the table and comes back as
            // "#134".
            if (ordinal >= 0x80 && ordinal <= 0x85) return kNames[ordinal - 0x80];
        }
        return "#" + std::to_string(ordinal);
    }

    // Rounds up to a multiple of four counted from the template's start: 18 becomes 20, and 20
    // stays.
    void AlignDword() { m_pos = (m_pos + 3) & ~static_cast<DWORD>(3); }
    void Skip(DWORD bytes) { m_pos += bytes; }
    bool Overrun() const { return m_pos > m_size; }

private:
    template <typename T>
    T Read()
    {
        T value{};
        if (m_pos + sizeof(T) <= m_size) value = *reinterpret_cast<const T*>(m_data + m_pos);
        // Moves on even when the value did not fit, which is how Overrun learns of a truncated
        // template.
        m_pos += sizeof(T);
        return value;
    }

    const BYTE* m_data;
    DWORD m_size;
    DWORD m_pos = 0;
};

} // namespace

const DialogItem* DialogTemplate::Find(DWORD id) const
{
    // When several controls share an id, the first in template order wins. The pointer refers into
    // items and lasts only while that vector is unchanged.
    for (const DialogItem& item : items)
        if (item.id == id) return &item;
    return nullptr;
}

namespace {

// The font of a template with DS_SETFONT: the extended form adds weight, italic and character set.
void ReadFont(TemplateCursor& in, bool extended, DialogTemplate& result)
{
    // Without a font style the template stores no font fields, and reading them would consume the
    // first control.
    if (!(result.style & (DS_SETFONT | DS_SHELLFONT))) return;
    result.pointSize = in.Word();
    if (extended) {
        result.weight = in.Word();
        in.Byte(); // italic
        in.Byte(); // character set
    }
    result.typeface = in.Text();
}

// One control; the extended form starts with a help id and ends its head with a DWORD id.
DialogItem ReadItem(TemplateCursor& in, bool extended)
{
    in.AlignDword();
    DialogItem item;
    if (extended) {
        in.Dword(); // help id
        item.exStyle = in.Dword();
        item.style = in.Dword();
    } else {
        item.style = in.Dword();
        item.exStyle = in.Dword();
    }
    item.x = in.Short();
    item.y = in.Short();
    item.cx = in.Short();
    item.cy = in.Short();
    item.id = extended ? in.Dword() : in.Word();
    item.windowClass = in.TextOrOrdinal(true);
    item.title = in.TextOrOrdinal(false);
    in.Skip(in.Word()); // creation data
    return item;
}

} // namespace

DialogTemplate ReadDialogTemplate(const BYTE* data, DWORD size)
{
    DialogTemplate result;
    if (data == nullptr || size < 4) return result;
    TemplateCursor in(data, size);
    const WORD version = in.Word();
    const WORD signature = in.Word();
    result.extended = version == 1 && signature == 0xFFFF;
    result.read = true;
    if (result.extended) {
        in.Dword(); // help id
        result.exStyle = in.Dword();
        result.style = in.Dword();
    } else {
        // The classic form has no version or signature: the two words already read are the halves
        // of its style. 0x0000 and 0x8000 join to 0x80000000, WS_POPUP.
        result.style = MAKELONG(version, signature);
        result.exStyle = in.Dword();
    }
    const WORD count = in.Word();
    result.x = in.Short();
    result.y = in.Short();
    result.cx = in.Short();
    result.cy = in.Short();
    in.TextOrOrdinal(false); // menu
    in.TextOrOrdinal(false); // window class
    result.caption = in.Text();
    ReadFont(in, result.extended, result);
    // The control during which the data ran out is still added, with zeros for what was not there;
    // no further one is read.
    for (WORD i = 0; i < count && !in.Overrun(); ++i) result.items.push_back(ReadItem(in, result.extended));
    return result;
}
