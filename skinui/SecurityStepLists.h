#pragma once
#include <windows.h>

class CComboBox;

// What the 802.1X steps copy from the type step and the profile editor into their own lists.

// Fills `list` with the encryption entries of the kind chosen on the type step and selects the
// index the editor's encryption list has selected.
void FillWizardCipherList(CComboBox& list);

// Makes `list` a copy of the editor's certificate list with the editor's selection; answers
// the selected index (-1 for none).
int CopyEditorCertificates(CComboBox& list);

// In add mode the steps show no stored user name or password.
bool WizardInAddMode();
