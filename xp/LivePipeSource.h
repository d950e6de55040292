#pragma once
// The pipe server's data from the running program: the driver library, the address library and
// the profile store. What the frame keeps (its driver-event queue, the authentication state and
// the driver text) comes from a subclass that knows the frame.
#include "xp/MessageLinkThread.h"

class LivePipeSource : public MessageLinkThread::Source {
public:
    bool DriverInitialised() override;
    uint8_t MediaStatus() override;
    bool SsoDisabled() override;
    bool DefaultProfile(ProfileRecord* out) override;
    void AddressText(char* out, size_t size) override;
    void FirstPresentAdapterDescription(char* out, size_t size) override;
    void LinkDefaultProfile() override;
    void Disassociate() override;
};
