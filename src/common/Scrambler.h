#pragma once

#include <QString>

#include <cstdint>

// The scrambler of the texts the program keeps only in scrambled form (configuration strings,
// the password in the settings file). Each character of the table is moved along the table by
// the text's length plus its position; characters outside the table stay as they are.
inline constexpr uint8_t SCRAMBLE = 0;
inline constexpr uint8_t DESCRAMBLE = 1;

// direction 1 (DESCRAMBLE) turns a stored text back into plain text, 0 (SCRAMBLE) makes the
// stored form of a plain text. The result has the text's length.
QString DescrambleString(const QString& text, uint8_t direction);
