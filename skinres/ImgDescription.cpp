#include <windows.h>

// The skin's product code, for whoever asks the library which art it carries. Exported at
// ordinal 1 by KavloIMG.def under its decorated name; the caller owns the buffer (8 bytes).
void GetImgDescription(char** description)
{
    if (*description == nullptr) return;
    lstrcpyA(*description, "H480-V3");
}
