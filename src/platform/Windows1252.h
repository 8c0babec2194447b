#pragma once

#include <QByteArray>
#include <QString>

// The 8-bit code page of the server's wire text (and of older text files). Qt's own converter for
// it exists only when Qt is built with ICU, so the program carries the table itself.

// Bytes 0x80-0x9F map to their Windows-1252 characters; the five bytes the code page leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the control characters of the same value, as
// Windows does, so every byte sequence survives a round trip.
QString FromWindows1252(const QByteArray& bytes);

// Characters the code page cannot hold become "?", one for each character (a surrogate pair is
// one character).
QByteArray ToWindows1252(const QString& text);

// Text files written by other programs: valid UTF-8 is read as UTF-8 (a leading byte-order mark is
// dropped), anything else as Windows-1252.
QString DecodeTextFile(const QByteArray& bytes);
