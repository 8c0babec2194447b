#pragma once

#include <QByteArray>
#include <QString>

// The 8-bit code pages that dBASE and FoxPro language drivers name and the program reads: Windows
// 1250 to 1257 and the DOS pages 437, 850, 852 and 866. Qt converts them only when built with
// ICU, so the tables are our own. A byte a code page leaves undefined maps to the control
// character of the same value, as Windows does, so every byte sequence survives.

// Decodes bytes written in codePage; a code page it does not know reads as Windows-1252.
QString FromCodePage(int codePage, const QByteArray& bytes);
