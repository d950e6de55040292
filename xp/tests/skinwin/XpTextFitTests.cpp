// The XP edition's skin on the reference screen with the shipped texts: every label of the main
// window, of every page of both modes (the mode switch shown) and of the popups shows its whole
// text in the font it is drawn with.
#include "xp/tests/skinwin/XpSkinWindowFixture.h"

#include "skinui/tests/TextFitCheck.h"

namespace {

class XpTextFit : public xpskin::XpSkinWindowTest {};

TEST_F(XpTextFit, EveryShippedTextFitsWhereItIsDrawn)
{
    const CLanguageTable saved = g_LangTable;
    g_LangTable.LoadFrom((ProgramFolder() + "Languages\\Lang.ini").c_str());
    m_ini.WriteUiConfig("[UI Config]\nHideSoftAP=0\n");
    // None today: an entry names a dialog class and a control whose text may be cut, and why.
    const std::vector<textfit::Exception> exceptions = {};
    std::vector<textfit::CutText> cuts;
    for (const char* mode : {"0", "1"}) {
        m_registry.Set("nAPtype", mode);
        textfit::CollectWindowCuts(Open(), cuts);
        m_main.reset();
    }
    textfit::CollectPopupsCuts(cuts);
    g_LangTable = saved;
    textfit::ExpectOnlyTheExceptions(cuts, exceptions);
}

} // namespace
