// Which WM_PEL_* message a Native Wi-Fi notification becomes, and the subscriber table's rules.

#include "wlanwrap/PelMessages.h"
#include "wlanwrap/PelSubscriberTable.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

const GUID kOurs = {0x6B3D2A10, 0x4410, 0x4C1E, {0x9A, 0x7B, 0x0D, 0x1E, 0x2F, 0x30, 0x44, 0x10}};
const GUID kOther = {0x11111111, 0x2222, 0x3333, {0x44, 0x44, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55}};

// One notification and the message expected from it; message 0 means nothing is posted. Mode, BSS
// type and reason reach only the ACM rows, and the radio state only the MSM rows.
struct RuleCase {
    const char* what;
    DWORD source;
    DWORD code;
    bool ours;
    WLAN_CONNECTION_MODE mode;
    DOT11_BSS_TYPE bssType;
    DWORD reason;
    DOT11_RADIO_STATE software;
    UINT message;
    WPARAM wParam;
};

constexpr DWORD kAcm = WLAN_NOTIFICATION_SOURCE_ACM;
constexpr DWORD kMsm = WLAN_NOTIFICATION_SOURCE_MSM;
constexpr auto kProfile = wlan_connection_mode_profile;
constexpr auto kDiscovery = wlan_connection_mode_discovery_unsecure;
constexpr auto kEss = dot11_BSS_type_infrastructure;
constexpr auto kIbss = dot11_BSS_type_independent;
constexpr auto kOn = dot11_radio_state_on;
constexpr auto kOff = dot11_radio_state_off;
constexpr auto kUnknown = dot11_radio_state_unknown;

// Messages are written as numbers, so a changed constant fails the test: WM_USER is 1024, so 1028
// is WM_PEL_SCAN_COMPLETE. A wParam of 1 marks a connection made by profile. A failed completion
// is reported just for an ad hoc profile (1034), while interface arrival is reported for a foreign
// interface too.
const RuleCase kCases[] = {
    {"scan complete", kAcm, wlan_notification_acm_scan_complete, true, kProfile, kEss, 0, kOn, 1028, 0},
    {"scan complete elsewhere", kAcm, wlan_notification_acm_scan_complete, false, kProfile, kEss, 0, kOn, 0, 0},
    {"scan fail", kAcm, wlan_notification_acm_scan_fail, true, kProfile, kEss, 0, kOn, 1030, 0},
    {"connecting by profile", kAcm, wlan_notification_acm_connection_start, true, kProfile, kEss, 0, kOn, 1036, 0},
    {"connecting by discovery", kAcm, wlan_notification_acm_connection_start, true, kDiscovery, kEss, 0, kOn, 0, 0},
    {"connected by profile", kAcm, wlan_notification_acm_connection_complete, true, kProfile, kEss, 0, kOn, 1025, 1},
    {"connected by discovery", kAcm, wlan_notification_acm_connection_complete, true, kDiscovery, kEss, 0, kOn, 1025,
     0},
    {"failed infrastructure", kAcm, wlan_notification_acm_connection_complete, true, kProfile, kEss, 0x4801A, kOn, 0,
     0},
    {"failed ad hoc profile", kAcm, wlan_notification_acm_connection_complete, true, kProfile, kIbss, 0x4801A, kOn,
     1034, 1},
    {"failed ad hoc discovery", kAcm, wlan_notification_acm_connection_complete, true, kDiscovery, kIbss, 0x4801A, kOn,
     0, 0},
    {"attempt fail", kAcm, wlan_notification_acm_connection_attempt_fail, true, kProfile, kEss, 1, kOn, 1035, 0},
    {"disconnected", kAcm, wlan_notification_acm_disconnected, true, kProfile, kEss, 0, kOn, 1029, 0},
    {"arrival elsewhere", kAcm, wlan_notification_acm_interface_arrival, false, kProfile, kEss, 0, kOn, 1027, 0},
    {"removal", kAcm, wlan_notification_acm_interface_removal, true, kProfile, kEss, 0, kOn, 0, 0},
    {"roaming end", kMsm, kPelMsmRoamingEnd, true, kProfile, kEss, 0, kOn, 1026, 0},
    {"radio on", kMsm, kPelMsmRadioStateChange, true, kProfile, kEss, 0, kOn, 1032, 0},
    {"radio off", kMsm, kPelMsmRadioStateChange, true, kProfile, kEss, 0, kOff, 1033, 0},
    {"radio unknown", kMsm, kPelMsmRadioStateChange, true, kProfile, kEss, 0, kUnknown, 0, 0},
    {"radio off elsewhere", kMsm, kPelMsmRadioStateChange, false, kProfile, kEss, 0, kOff, 0, 0},
};

TEST(PelMessageRule, EachNotificationBecomesItsMessage)
{
    for (const RuleCase& c : kCases) {
        // Names the table row in a failure message.
        SCOPED_TRACE(c.what);
        WLAN_CONNECTION_NOTIFICATION_DATA connection = {};
        connection.wlanConnectionMode = c.mode;
        connection.dot11BssType = c.bssType;
        connection.wlanReasonCode = c.reason;
        WLAN_PHY_RADIO_STATE radio = {};
        radio.dot11SoftwareRadioState = c.software;
        WLAN_NOTIFICATION_DATA data = {};
        data.NotificationSource = c.source;
        data.NotificationCode = c.code;
        data.InterfaceGuid = c.ours ? kOurs : kOther;
        // The source decides which structure pData points to. Both structures are locals of this
        // pass, so the notification must be evaluated before the pass ends.
        if (c.source == kMsm) {
            data.pData = &radio;
            data.dwDataSize = sizeof radio;
        } else {
            data.pData = &connection;
            data.dwDataSize = sizeof connection;
        }
        PelNotice notice = PelNoticeFor(data, kOurs);
        EXPECT_EQ(c.message, notice.message);
        EXPECT_EQ(c.wParam, notice.wParam);
    }
}

TEST(PelMessageRule, ConnectionCompleteWithoutItsDataPostsNothing)
{
    // pData stays null and the size zero. The same code gives 1025 in the table above, but without
    // the data there is no reason or mode to judge by, so the result is 0 even for our own
    // interface.
    WLAN_NOTIFICATION_DATA data = {};
    data.NotificationSource = kAcm;
    data.NotificationCode = wlan_notification_acm_connection_complete;
    data.InterfaceGuid = kOurs;
    EXPECT_EQ(0u, PelNoticeFor(data, kOurs).message);
}

// A message-only window whose queue the test reads.
class QueueWindow {
public:
    // The window is never shown but still receives posted messages. They go to the queue of the
    // thread that created it, so Take has to run on that thread.
    QueueWindow() { m_window = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr); }
    ~QueueWindow() { DestroyWindow(m_window); }
    HWND Get() const { return m_window; }
    // Empties the window's queue, so a second call returns only what was posted since. The range
    // 1024 to 1124 covers the WM_PEL_* values, the highest of which is 1036.
    std::vector<MSG> Take() const
    {
        std::vector<MSG> messages;
        MSG msg;
        while (PeekMessageA(&msg, m_window, WM_USER, WM_USER + 100, PM_REMOVE)) messages.push_back(msg);
        return messages;
    }

private:
    HWND m_window;
};

// Runs the table without a session or a service handle. Three windows stand for the notification
// target and two independent subscribers, so a post to the wrong one shows up.
class SubscriberTableTest : public ::testing::Test {
protected:
    HANDLE m_client = nullptr;
    WLAN_INTERFACE_INFO m_selected = {};
    QueueWindow m_notify, m_subscriber, m_other;
    // Declared last because its initializer reads m_notify's window and the table keeps references
    // to m_client and m_selected.
    PelSubscriberTable m_table{nullptr, m_client, m_selected, m_notify.Get()};

    // Goes through every slot, so it also finds duplicates the table should not hold.
    int UsedSlots(HWND window) const
    {
        int used = 0;
        for (int i = 0; i < PelSubscriberTable::kSlotCount; ++i)
            if (m_table.Slot(i).window == window) ++used;
        return used;
    }
};

TEST_F(SubscriberTableTest, AllMessagesReplacesTheWindowsSingleSubscriptions)
{
    HWND w = m_subscriber.Get();
    ASSERT_EQ(0, m_table.Add(w, WM_PEL_SCAN_COMPLETE));
    ASSERT_EQ(0, m_table.Add(w, kPelAllMessages));
    EXPECT_EQ(1, UsedSlots(w));
    m_table.PostToSubscribers(WM_PEL_SCAN_COMPLETE);
    std::vector<MSG> got = m_subscriber.Take();
    // Exactly one post: the earlier single subscription is gone and does not deliver the message a
    // second time.
    ASSERT_EQ(1u, got.size());
    EXPECT_EQ(WM_PEL_SCAN_COMPLETE, got[0].message);
    EXPECT_EQ(0u, got[0].wParam);
}

TEST_F(SubscriberTableTest, SamePairTwiceUsesOneSlotAndTheThirtyThirdPairIsRefused)
{
    HWND w = m_subscriber.Get();
    ASSERT_EQ(0, m_table.Add(w, 1028));
    ASSERT_EQ(0, m_table.Add(w, 1028));
    EXPECT_EQ(1, UsedSlots(w));
    // 31 further pairs, 2000 to 2030, join the one already held and fill all 32 slots.
    for (UINT m = 2000; m < 2031; ++m) ASSERT_EQ(0, m_table.Add(w, m)) << m;
    EXPECT_EQ(32, UsedSlots(w));
    EXPECT_EQ(-1, m_table.Add(w, 3000));
    // Subscribing to all messages needs a free slot too when the window has no single
    // subscriptions to replace.
    EXPECT_EQ(-1, m_table.Add(m_other.Get(), kPelAllMessages));
    EXPECT_EQ(0, UsedSlots(m_other.Get()));
}

TEST_F(SubscriberTableTest, UnregisterRules)
{
    HWND w = m_subscriber.Get();
    // Removing a single pair that is not there fails, while removing all of a window's
    // subscriptions succeeds even when it has none.
    EXPECT_EQ(-1, m_table.Remove(w, 1029));
    EXPECT_EQ(0, m_table.Remove(w, kPelAllMessages));
    ASSERT_EQ(0, m_table.Add(w, 1029));
    ASSERT_EQ(0, m_table.Add(m_other.Get(), 1029));
    // Window and message must both match, so the other window keeps its subscription to 1029 and
    // gets the post below.
    EXPECT_EQ(0, m_table.Remove(w, 1029));
    EXPECT_EQ(-1, m_table.Remove(w, 1029));
    m_table.PostToSubscribers(1029);
    EXPECT_TRUE(m_subscriber.Take().empty());
    EXPECT_EQ(1u, m_other.Take().size());
}

TEST_F(SubscriberTableTest, NotificationGoesToTheWindowWithItsWParamAndToSubscribersWithZero)
{
    ASSERT_EQ(0, m_table.Add(m_subscriber.Get(), WM_PEL_CONNECTED));
    ASSERT_EQ(0, m_table.Add(m_other.Get(), WM_PEL_DISCONNECTED));
    // The zeroed reason code means success. The interface GUIDs on both sides are
    // zero-initialized, so the notification counts as ours.
    WLAN_CONNECTION_NOTIFICATION_DATA connection = {};
    connection.wlanConnectionMode = wlan_connection_mode_profile;
    WLAN_NOTIFICATION_DATA data = {};
    data.NotificationSource = WLAN_NOTIFICATION_SOURCE_ACM;
    data.NotificationCode = wlan_notification_acm_connection_complete;
    data.pData = &connection;
    data.dwDataSize = sizeof connection;
    PelNotificationCallback(&data, &m_table);
    // A null notification is ignored; the single message counted below shows that it posts
    // nothing.
    PelNotificationCallback(nullptr, &m_table);
    std::vector<MSG> toWindow = m_notify.Take();
    ASSERT_EQ(1u, toWindow.size());
    EXPECT_EQ(WM_PEL_CONNECTED, toWindow[0].message);
    // The window learns that the connection was made by profile; the subscriber gets the same
    // message with wParam 0.
    EXPECT_EQ(1u, toWindow[0].wParam);
    EXPECT_EQ(0, toWindow[0].lParam);
    std::vector<MSG> toSubscriber = m_subscriber.Take();
    ASSERT_EQ(1u, toSubscriber.size());
    EXPECT_EQ(0u, toSubscriber[0].wParam);
    // It subscribed to another message, so the connect does not reach it.
    EXPECT_TRUE(m_other.Take().empty());
}

} // namespace
