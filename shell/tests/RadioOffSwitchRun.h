#pragma once
// A mode switch made while the radio is off, by the frame's box or by the adapter's switch,
// ends on its mode's view, never on the no-adapter one, and the view stays when the radio is
// back. Both editions run it on their own frame fixture (ModeTestSupport.h and the XP edition's
// XpFrameTestSupport.h, whose start waits for the start's link).
#include <gtest/gtest.h>

#include <functional>

#include "base/Edition.h"
#include "base/OsVersion.h"
#include "shell/tests/ModeTestSupport.h"

namespace frameradiooff {

// The pane the frame shows beside the tree, or -1.
inline int ShownPane(CMainFrame* frame)
{
    for (int pane : {CMainFrame::kNoAdapterView, CMainFrame::kStationView, CMainFrame::kApView, CMainFrame::kMeshView})
        if (HasVisibleStyle(frame->GetView(pane))) return pane;
    return -1;
}

template <class Fixture>
class RadioOffSwitchRun : public Fixture {
protected:
    CMainFrame* OpenFrame()
    {
        if constexpr (kXpEdition)
            return this->OpenXp();
        else
            return this->Open();
    }
    // Ticks of the view's timer (every fourth refreshes the pages and the frame) until the pane
    // is shown, at most two rounds.
    void TickUntilShown(int pane)
    {
        for (int tick = 0; tick < 8 && ShownPane(this->m_frame) != pane; ++tick) {
            this->View()->OnTimer(CZxWLanView::kPollTimerId);
            PumpMessages();
        }
    }

    void Run()
    {
        const auto box = [this](bool off) {
            this->ClickBox(IDC_RADIO_OFF, off);
            return modetest::WaitIdle(RfOffIdleEvent);
        };
        const struct {
            const char* name;
            std::function<bool(bool)> switchOff;
        } radios[] = {
            {"software", box},
            {"hardware", [](bool off) { return SimAir_FireEvent(off ? "radio-off" : "radio-on") != FALSE; }},
        };
        const struct {
            UINT command;
            HANDLE idle;
            int pane;
        } switches[] = {{ID_AP_MODE, SWtoAPIdleEvent, CMainFrame::kApView},
                        {ID_STATION_MODE, SWtoStationIdleEvent, CMainFrame::kStationView}};
        for (const auto& radio : radios) {
            this->StartState();
            if constexpr (kXpEdition) g_nOSVersion = kOsWinXP;
            ASSERT_TRUE(SimAir_LoadScenario(nullptr));
            ASSERT_NE(nullptr, OpenFrame()) << radio.name;
            ASSERT_TRUE(radio.switchOff(true)) << radio.name;
            for (const auto& s : switches) {
                this->Command(s.command);
                ASSERT_TRUE(modetest::WaitIdle(s.idle)) << radio.name;
                TickUntilShown(s.pane);
                EXPECT_EQ(s.pane, ShownPane(this->m_frame)) << radio.name << " radio off, command " << s.command;
            }
            ASSERT_TRUE(radio.switchOff(false)) << radio.name;
            TickUntilShown(-2);
            EXPECT_EQ(CMainFrame::kStationView, ShownPane(this->m_frame)) << radio.name << " radio back on";
            linktest::LinkThreadStops();
            this->Close();
        }
    }
};

} // namespace frameradiooff
