/*
 * Supplies the run-time class by which IsKindOf tells this field from a plain CEdit.
 */
#include "DpiEdit.h"

IMPLEMENT_DYNAMIC(CDpiEdit, CEdit)
