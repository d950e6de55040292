#include "skinui/ApModeNetworkSharing.h"

void ApplyApModeNetworkSharing(int) {}
