#pragma once
// What the simulated Native Wi-Fi service (api/WlanService.cpp) learns from the adapter: the
// core calls these with its lock held; the service queues a notification for its own thread.

#include <cstdint>

enum class ServiceEvent {
    ConnectionComplete, // reason 0: linked
    AttemptFail,
    Disconnected,
    InterfaceArrival,
    InterfaceRemoval,
    RadioStateChange,
    RoamingEnd,
    Reset, // a scenario was loaded: the service forgets its profiles and connection
};

// Failure reasons of a connect, as the service reports them.
constexpr uint32_t kServiceReasonNetworkNotAvailable = 0x00030002; // association failure
constexpr uint32_t kServiceReasonSecurityMismatch = 0x00028001; // profile does not fit the network
constexpr uint32_t kServiceReasonKeyMismatch = 0x0004801A; // pre-shared key mismatch suspected
constexpr uint32_t kServiceReasonAuthFailed = 0x00048008; // 802.1X authentication failed

void ServiceNotifyCore(ServiceEvent event, uint32_t reason = 0);
