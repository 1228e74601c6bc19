#pragma once
// Hand-overs to programs of the product right after installation.

// Encodes the sales id from this installer's file name with the product's
// codec.dll into "<folder>\config\subSalesID.txt". Returns 1 when the codec
// succeeded (the file step was reached), 0 otherwise.
int WriteSalesIdFile(const wchar_t* folder);

// Starts MVQuick.exe (MVQuick64.exe on 64-bit Windows) with the shortcut
// name and waits at most 3000 ms.
void StartIconAnimation();
