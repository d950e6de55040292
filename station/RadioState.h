#pragma once
// The adapter's radio as the driver reports it at the moment of asking: on, off by the
// program's software switch, or held off by the adapter's hardware switch.

enum class RadioState { On, SoftwareOff, HardwareOff };

// The hardware switch is read first: while it holds the radio off, the software switch's
// state changes nothing for the user.
RadioState ReadRadioState();
inline bool IsRadioOff(RadioState state) { return state != RadioState::On; }
inline bool IsRadioOff() { return IsRadioOff(ReadRadioState()); }
