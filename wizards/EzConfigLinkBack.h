#pragma once
// Puts the adapter back on its normal network after the VureDerodu wizard: the stored
// default profile, or any open network when there is none.

// Reads the link state and disassociates unless the adapter is already not associated.
void EzDisassociateIfLinked();
// Links the first stored record with the default bit, else any open network.
void EzLinkDefaultOrAny();
