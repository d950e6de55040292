// Addresses of the adapter: DHCP lease, static settings and refused input.

#include "SimLibraries.h"

#include <cstring>

namespace {
// Sets the adapter's address by GUID and reads it back by MAC address through the address library.
// First() joins the two: it asks for the MAC, then returns the first record of that MAC's block.
// The tests call StartAdapter first, then compare that record's strings before and after a
// setting.
const char kGuid[] = "{6B3D2A10-4410-4C1E-9A7B-0D1E2F304410}";

IpAdapterRecord First()
{
    unsigned char mac[6] = {};
    ZXL(ZX_GetMacAddress)(mac);
    IpInformationBlock block;
    // The 0xCC fill makes a field the library leaves unwritten differ from an empty string or
    // zero.
    std::memset(&block, 0xCC, sizeof block);
    EXPECT_TRUE(NETADDR(GetIpInformation)(mac, &block));
    return block.adapter[0];
}
} // namespace

TEST_F(SimTest, StaticAddressAndBackToDhcp)
{
    StartAdapter();
    IpAdapterRecord r = First();
    EXPECT_STREQ(r.address, "0.0.0.0") << "no lease without a link";
    EXPECT_STREQ(r.name, kGuid);
    EXPECT_STREQ(r.description, "KVA-4410 Wireless LAN USB Adapter");

    ASSERT_TRUE(ZXL(ZX_SetNicTcpipAddr)(kGuid, 0, "169.254.123.1", "255.255.255.0", "", ""));
    r = First();
    EXPECT_STREQ(r.address, "169.254.123.1");
    EXPECT_STREQ(r.mask, "255.255.255.0");
    EXPECT_STREQ(r.gateway, "");

    ASSERT_TRUE(ZXL(ZX_SetNicTcpipAddr)(kGuid, 1, "", "", "", ""));
    EXPECT_STREQ(First().address, "0.0.0.0");
}

TEST_F(SimTest, BadAddressSettingsAreRefusedAndChangeNothing)
{
    StartAdapter();
    ASSERT_TRUE(ZXL(ZX_SetNicTcpipAddr)(kGuid, 0, "10.0.0.5", "255.0.0.0", "10.0.0.1", "10.0.0.1"));
    struct Case {
        const char* label;
        const char* adapter;
        const char* address;
        const char* mask;
    } const cases[] = {
        {"unknown adapter", "{00000000-0000-0000-0000-000000000000}", "10.0.0.6", "255.0.0.0"},
        {"address out of range", kGuid, "10.0.0.256", "255.0.0.0"},
        {"three parts", kGuid, "10.0.6", "255.0.0.0"},
        {"empty address", kGuid, "", "255.0.0.0"},
        {"letters", kGuid, "ten.0.0.6", "255.0.0.0"},
        {"null mask", kGuid, "10.0.0.6", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_FALSE(ZXL(ZX_SetNicTcpipAddr)(c.adapter, 0, c.address, c.mask, "", ""));
        EXPECT_STREQ(First().address, "10.0.0.5");
    }
    EXPECT_FALSE(ZXL(ZX_SetVWiFi_TcpIpAddress)("192.168.100", "255.255.255.0"));
}

TEST_F(SimTest, UnknownMacLeavesTheBlockAlone)
{
    StartAdapter();
    const unsigned char other[6] = {0x00, 0x11, 0x22, 0x33, 0x44, 0x55};
    IpInformationBlock block;
    std::memset(&block, 0xCC, sizeof block);
    EXPECT_FALSE(NETADDR(GetIpInformation)(other, &block));
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&block);
    for (size_t i = 0; i < sizeof block; ++i) ASSERT_EQ(bytes[i], 0xCC) << "byte " << i;
}

TEST_F(SimTest, ReenabledAdapterComesBackStarted)
{
    StartAdapter();
    ASSERT_TRUE(ZXL(ZX_NicChangeState)(kGuid, 0));
    int state = 0;
    EXPECT_FALSE(ZXL(ZX_SetNetworkType)(1)) << "a disabled adapter takes no settings";
    ASSERT_TRUE(ZXL(ZX_NicChangeState)(kGuid, 1));
    // Nothing calls StartAdapter again after the enabling, so this success shows that the adapter
    // restarted by itself.
    EXPECT_TRUE(ZXL(ZX_SetNetworkType)(1));
    ZXL(ZX_GetStatusLinkInfo)(&state, nullptr, nullptr, nullptr);
    EXPECT_EQ(state, ZxLinkState::NotAssociated);
}
