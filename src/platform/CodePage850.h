#pragma once

#include <QByteArray>
#include <QString>

// The DOS code page of Western Europe (850), in which DOS programs and the "OEM" character set of
// text files keep umlauts. Qt converts it only when built with ICU, so the table is our own.
QString FromCodePage850(const QByteArray& bytes);
