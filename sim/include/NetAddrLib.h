#pragma once
// NetAddrLib: the adapter maker's IP-information library.

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
struct IpAdapterRecord {
    char address[20]; //   0 "0.0.0.0" when there is none
    char gateway[20]; //  20
    char mask[20]; //  40
    char name[260]; //  60 "{GUID}" interface name
    char description[132]; // 320
};
// Two adapters: the one whose MAC address was asked for, then its partner (the hosted
// network's virtual adapter for the physical adapter, and the other way round); the partner
// record is all zero when there is none.
struct IpInformationBlock {
    IpAdapterRecord adapter[2];
};
#pragma pack(pop)
static_assert(sizeof(IpAdapterRecord) == 452, "IpAdapterRecord is 452 bytes");
static_assert(sizeof(IpInformationBlock) == 904, "IpInformationBlock is 904 bytes");
static_assert(offsetof(IpInformationBlock, adapter[0].address) == 0, "layout");
static_assert(offsetof(IpInformationBlock, adapter[0].gateway) == 20, "layout");
static_assert(offsetof(IpInformationBlock, adapter[0].mask) == 40, "layout");
static_assert(offsetof(IpInformationBlock, adapter[0].name) == 60, "layout");
static_assert(offsetof(IpInformationBlock, adapter[0].description) == 320, "layout");
static_assert(offsetof(IpInformationBlock, adapter[1].address) == 452, "layout");
static_assert(offsetof(IpInformationBlock, adapter[1].description) == 772, "layout");

#ifdef SIMAIR_BUILD
#define NETADDRAPI extern "C" __declspec(dllexport)
#else
#define NETADDRAPI extern "C" __declspec(dllimport)
#endif

// mac: the 6 raw bytes as ZX_GetMacAddress (or ZX_ACM_SoftAP_GetMacAddress) writes them
// (settled here: the callers pass that buffer straight on). Fills the whole block and
// answers TRUE for a known adapter; FALSE and an untouched block otherwise.
NETADDRAPI int __cdecl GetIpInformation(const unsigned char* mac, IpInformationBlock* block);
