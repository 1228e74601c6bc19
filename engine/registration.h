#pragma once
// Registration of the product: the entry in the system's list of installed
// programs, the vendor key and, when chosen, the start with Windows. Every
// key is written in the 32-bit view.

// Creates the key (with missing parents) under the root named by `rootName`
// ("HKCR", "HKCU", "HKLM", "HKU", "HKCC"; anything else means HKLM) and
// writes a REG_SZ value; logs the outcome. Always returns true.
bool SetRegString(const char* rootName, const wchar_t* subKey, const wchar_t* valueName, const wchar_t* text);

// Writes the ten registration values (eleven with the autorun option).
void RegisterProduct();
