// Every auto radio button of every dialog template the program ships shares its group with
// other radios and with nothing else: a radio alone in its group stays checked when the user
// clicks another, and a label, edit or other control inside a group of radios is where the arrow
// keys go instead of the next radio (the dialog manager walks the whole group, any control that
// is shown and enabled). The groups are read as the dialog manager reads them: a control with
// WS_GROUP starts a group (the first control starts one in any case), and the group runs to the
// next control with WS_GROUP, whatever kind of control that is. The templates are read, in every
// language, from KavloIMG.dll and the two programs, loaded from the program folder as data.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DialogTemplateReader.h"
#include "SkinLibrary.h"

namespace {

bool IsAutoRadio(const DialogItem& item)
{
    return ::lstrcmpiA(item.windowClass.c_str(), "Button") == 0 && (item.style & BS_TYPEMASK) == BS_AUTORADIOBUTTON;
}

// What is wrong with the radio groups of a template, each list in template order: the auto
// radios that have no other auto radio in their group, and the controls other than auto radios
// in a group that holds one.
struct RadioGroupFaults {
    std::vector<DWORD> lonely;
    std::vector<DWORD> strangers;
};

RadioGroupFaults RadioGroupFaultsOf(const DialogTemplate& dialog)
{
    RadioGroupFaults faults;
    std::vector<const DialogItem*> group;
    auto closeGroup = [&] {
        std::vector<DWORD> radios, others;
        for (const DialogItem* item : group) (IsAutoRadio(*item) ? radios : others).push_back(item->id);
        if (radios.size() == 1) faults.lonely.push_back(radios.front());
        if (!radios.empty()) faults.strangers.insert(faults.strangers.end(), others.begin(), others.end());
        group.clear();
    };
    for (const DialogItem& item : dialog.items) {
        if (item.style & WS_GROUP) closeGroup();
        group.push_back(&item);
    }
    closeGroup();
    return faults;
}

// A template in memory, in either form, of controls given as class ordinal, style and id.
struct MemoryControl {
    WORD classOrdinal;
    DWORD style;
    WORD id;
};

class MemoryTemplate {
public:
    MemoryTemplate(bool extended, const std::vector<MemoryControl>& controls) : m_extended(extended)
    {
        if (extended) {
            Word(1);
            Word(0xFFFF);
            Dword(0); // help id
            Dword(0); // extended style
            Dword(WS_POPUP);
        } else {
            Dword(WS_POPUP);
            Dword(0); // extended style
        }
        Word(static_cast<WORD>(controls.size()));
        for (int i = 0; i < 4; ++i) Word(0); // position and size
        for (int i = 0; i < 3; ++i) Word(0); // no menu, the dialog class, no caption
        for (const MemoryControl& control : controls) Control(control);
    }
    const BYTE* Data() const { return m_bytes.data(); }
    DWORD Size() const { return static_cast<DWORD>(m_bytes.size()); }

private:
    void Word(WORD value)
    {
        m_bytes.push_back(LOBYTE(value));
        m_bytes.push_back(HIBYTE(value));
    }
    void Dword(DWORD value)
    {
        Word(LOWORD(value));
        Word(HIWORD(value));
    }
    void Control(const MemoryControl& control)
    {
        while (m_bytes.size() % 4) m_bytes.push_back(0);
        if (m_extended) {
            Dword(0); // help id
            Dword(0); // extended style
            Dword(control.style);
        } else {
            Dword(control.style);
            Dword(0);
        }
        for (int i = 0; i < 4; ++i) Word(10);
        if (m_extended)
            Dword(control.id);
        else
            Word(control.id);
        Word(0xFFFF);
        Word(control.classOrdinal);
        Word(0); // no title
        Word(0); // no creation data
    }

    bool m_extended;
    std::vector<BYTE> m_bytes;
};

constexpr WORD kButton = 0x80, kEdit = 0x81, kStatic = 0x82;
constexpr DWORD kRadio = BS_AUTORADIOBUTTON | WS_CHILD | WS_VISIBLE;
constexpr DWORD kText = SS_LEFT | WS_CHILD | WS_VISIBLE;
constexpr DWORD kEditBox = ES_AUTOHSCROLL | WS_CHILD | WS_VISIBLE | WS_TABSTOP;
constexpr DWORD kFrame = BS_GROUPBOX | WS_CHILD | WS_VISIBLE;

// Where the shipped templates are: the skin library and the two programs.
struct Binary {
    const char* name;
    HMODULE module;
};

std::vector<Binary> ShippedBinaries()
{
    return {{"KavloIMG.dll", SkinLibrary()},
            {"KVA4410.exe", ProgramFolderDataFile("KVA4410.exe")},
            {"KVA-4410.exe", ProgramFolderDataFile("KVA-4410.exe")}};
}

// One dialog template of a binary: its name ("#150" or the name's text), language and bytes.
struct ShippedTemplate {
    std::string name;
    WORD language;
    DialogTemplate dialog;
};

std::string ResourceName(LPCSTR name)
{
    return IS_INTRESOURCE(name) ? "#" + std::to_string(reinterpret_cast<ULONG_PTR>(name)) : std::string(name);
}

BOOL CALLBACK TakeLanguage(HMODULE module, LPCSTR type, LPCSTR name, WORD language, LONG_PTR param)
{
    auto* out = reinterpret_cast<std::vector<ShippedTemplate>*>(param);
    HRSRC found = ::FindResourceExA(module, type, name, language);
    const BYTE* data = found ? static_cast<const BYTE*>(::LockResource(::LoadResource(module, found))) : nullptr;
    out->push_back(
        {ResourceName(name), language, ReadDialogTemplate(data, found ? ::SizeofResource(module, found) : 0)});
    return TRUE;
}

BOOL CALLBACK TakeName(HMODULE module, LPCSTR type, LPSTR name, LONG_PTR param)
{
    ::EnumResourceLanguagesA(module, type, name, TakeLanguage, param);
    return TRUE;
}

std::vector<ShippedTemplate> TemplatesOf(HMODULE module)
{
    std::vector<ShippedTemplate> templates;
    ::EnumResourceNamesA(module, reinterpret_cast<LPCSTR>(RT_DIALOG), TakeName, reinterpret_cast<LONG_PTR>(&templates));
    return templates;
}

} // namespace

// The rule itself, on templates of both forms: a label between radios starts a group unless it
// says NOT WS_GROUP, and then stands in the radios' group; a group with one radio among other
// controls leaves that radio alone; whatever is not an auto radio in a group of radios, before,
// between or after them, is a stranger there.
TEST(RadioGroupTemplates, TheGroupRuleFindsARadioAloneOrAStrangerInEitherTemplateForm)
{
    const struct {
        const char* what;
        std::vector<MemoryControl> controls;
        std::vector<DWORD> lonely;
        std::vector<DWORD> strangers;
    } cases[] = {
        {"radios side by side", {{kButton, kRadio | WS_GROUP, 1}, {kButton, kRadio, 2}, {kButton, kRadio, 3}}, {}, {}},
        {"a label with its default group style between them",
         {{kButton, kRadio | WS_GROUP, 1}, {kStatic, kText | WS_GROUP, 10}, {kButton, kRadio, 2}},
         {1, 2},
         {10}},
        {"a label without it", {{kButton, kRadio | WS_GROUP, 1}, {kStatic, kText, 10}, {kButton, kRadio, 2}}, {}, {10}},
        {"a first radio without WS_GROUP", {{kButton, kRadio, 1}, {kButton, kRadio, 2}}, {}, {}},
        {"one radio among other controls",
         {{kStatic, kText | WS_GROUP, 10}, {kButton, kRadio, 1}, {kButton, BS_AUTOCHECKBOX | WS_CHILD, 11}},
         {1},
         {10, 11}},
        {"a plain radio does not count",
         {{kButton, kRadio | WS_GROUP, 1}, {kButton, BS_RADIOBUTTON | WS_CHILD, 2}},
         {1},
         {2}},
        {"an edit after the radios, in their group",
         {{kButton, kRadio | WS_GROUP, 1}, {kButton, kRadio, 2}, {kEdit, kEditBox, 20}, {kEdit, kEditBox, 21}},
         {},
         {20, 21}},
        {"an edit after the radios that starts a group",
         {{kButton, kRadio | WS_GROUP, 1},
          {kButton, kRadio, 2},
          {kEdit, kEditBox | WS_GROUP, 20},
          {kEdit, kEditBox, 21}},
         {},
         {}},
        {"a frame before the radios, in their group",
         {{kButton, kFrame | WS_GROUP, 30}, {kButton, kRadio, 1}, {kButton, kRadio, 2}},
         {},
         {30}},
        {"a frame before the radios' group",
         {{kButton, kFrame, 30}, {kButton, kRadio | WS_GROUP, 1}, {kButton, kRadio, 2}},
         {},
         {}},
    };
    for (const auto& c : cases) {
        for (bool extended : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (extended ? ", extended" : ", classic"));
            const MemoryTemplate bytes(extended, c.controls);
            const DialogTemplate dialog = ReadDialogTemplate(bytes.Data(), bytes.Size());
            ASSERT_TRUE(dialog.read);
            EXPECT_EQ(extended, dialog.extended);
            ASSERT_EQ(c.controls.size(), dialog.items.size());
            EXPECT_EQ(c.controls.back().id, dialog.items.back().id);
            EXPECT_EQ(c.controls.back().style, dialog.items.back().style);
            const RadioGroupFaults faults = RadioGroupFaultsOf(dialog);
            EXPECT_EQ(c.lonely, faults.lonely);
            EXPECT_EQ(c.strangers, faults.strangers);
        }
    }
}

TEST(RadioGroupTemplates, EveryShippedAutoRadioSharesItsGroupWithRadiosOnly)
{
    size_t radios = 0;
    for (const Binary& binary : ShippedBinaries()) {
        SCOPED_TRACE(binary.name);
        ASSERT_NE(nullptr, binary.module);
        const std::vector<ShippedTemplate> templates = TemplatesOf(binary.module);
        EXPECT_GT(templates.size(), 10u) << "dialog templates found";
        for (const ShippedTemplate& t : templates) {
            ASSERT_TRUE(t.dialog.read) << t.name;
            for (const DialogItem& item : t.dialog.items) radios += IsAutoRadio(item) ? 1 : 0;
            const RadioGroupFaults faults = RadioGroupFaultsOf(t.dialog);
            const std::string where = std::string(binary.name) + " template " + t.name + " (language " +
                                      std::to_string(t.language) + "): the ";
            for (DWORD id : faults.lonely) {
                const DialogItem* radio = t.dialog.Find(id);
                ADD_FAILURE() << where << "auto radio " << id << " \"" << (radio ? radio->title : "") << "\""
                              << " shares its group with no other radio";
            }
            for (DWORD id : faults.strangers) {
                const DialogItem* stranger = t.dialog.Find(id);
                ADD_FAILURE() << where << (stranger ? stranger->windowClass : "") << " " << id << " \""
                              << (stranger ? stranger->title : "") << "\" stands in a group of auto radios";
            }
        }
    }
    // Each binary's templates hold radios: the enumeration reached them.
    EXPECT_GT(radios, 30u) << "auto radios read";
}
