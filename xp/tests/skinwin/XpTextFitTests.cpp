// The XP edition's skin on the reference screen with the shipped texts: every label of the main
// window, of every page of both modes (the mode switch shown, the stored layouts replayed) and of
// the popups shows its whole text in the font it is drawn with.
#include "xp/tests/skinwin/XpSkinWindowFixture.h"

#include "skinui/tests/TextFitCheck.h"

namespace {

class XpTextFit : public xpskin::XpSkinWindowTest {};

TEST_F(XpTextFit, EveryShippedTextFitsWhereItIsDrawn)
{
    m_ini.WriteUiConfig("[UI Config]\nHideSoftAP=0\n");
    // As shipped: the stored layouts of the program folder are replayed.
    g_LangTable.IDS_DPI_BE_USED = "1";
    // None today: an entry names a dialog class and a control whose text may be cut, and why.
    const std::vector<textfit::Exception> exceptions = {};
    const std::vector<textfit::CutText> cuts = textfit::CollectEveryCut(
        ProgramFolder() + "Languages\\Lang.ini", [this](const char* mode) { m_registry.Set("nAPtype", mode); },
        [this]() -> CKavloPageMainUIDlg& { return Open(); }, [this] { m_main.reset(); });
    textfit::ExpectOnlyTheExceptions(cuts, exceptions);
}

} // namespace
