#pragma once
// The dialog font of the program's templates (FONT KVA_DIALOG_FONT): the XP edition's
// templates use Tahoma, the main edition's the shell dialog font. Included by .rc files too,
// so macros only.
#if defined(KVA_XP_EDITION) && KVA_XP_EDITION
#define KVA_DIALOG_FONT 8, "Tahoma"
#else
#define KVA_DIALOG_FONT 8, "MS Shell Dlg"
#endif
