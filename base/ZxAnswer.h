#pragma once

// The driver-access library answers its yes/no questions in the low byte of its result; the
// bytes above are not defined.
inline bool IsZxTrue(int answer) { return (answer & 0xFF) != 0; }
