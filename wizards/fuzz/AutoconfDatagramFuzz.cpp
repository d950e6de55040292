// libFuzzer target over everything the client does with a received datagram: accepting it,
// finding elements and reading a configuration. Built natively with the address and
// undefined-behaviour sanitizers (tools/fuzz-autoconf); libFuzzer hands over a heap block of
// exactly the datagram's size, so any read past the received bytes is reported.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "wizards/AutoconfDatagram.h"

using namespace autoconf;

namespace {

const uint8_t kOwn[kMacSize] = {0x00, 0x1D, 0x7A, 0x44, 0x10, 0x01};

void Require(bool condition)
{
    if (!condition) __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const Verdict verdict = AcceptDatagram(data, size, kOwn);
    if (verdict != Verdict::Reply && verdict != Verdict::Config) return 0;
    Require(size >= kHeaderSize);

    const uint8_t* area = data + kHeaderSize;
    const size_t length = size - kHeaderSize;
    for (uint16_t type = 0; type <= 7; ++type) {
        const uint8_t* element = FindAutoconfElement(area, length, type);
        if (!element) continue;
        const size_t offset = static_cast<size_t>(element - area);
        const size_t valueLength = static_cast<size_t>(element[2] << 8 | element[3]);
        Require(offset + kElementHeadSize + valueLength <= length);
        Require(offset + kElementHeadSize + 1 <= length);
    }

    uint8_t status = 0xCC;
    char ssid[kSsidFieldSize];
    uint8_t value = 0xCC;
    uint8_t key[kKeySize];
    std::memset(ssid, 0xCC, sizeof ssid);
    std::memset(key, 0xCC, sizeof key);
    const ConfigRead read = ReadConfig(data, size, {&status, ssid, &value, key});
    if (read == ConfigRead::Complete) {
        // A success always carries a non-empty name that ends inside its field.
        Require(status == kStatusSuccess);
        Require(ssid[0] != '\0');
        Require(std::memchr(ssid, '\0', sizeof ssid) != nullptr);
    } else if (read != ConfigRead::Refused) {
        Require(status == kStatusNoMandatoryElement);
    }
    return 0;
}
