#pragma once

#include <QString>
#include <QStringList>

// The first significant word of a title, for sorting and short titles ("Kurztitel"): the title
// without a leading number and without leading stop words (compared without regard to case), cut
// before its first blank. A title that is nothing but stop words keeps its first word.
// Example with the stop words "der", "die": "Die 3 Musketiere" gives "Musketiere".
QString StripStopWords(const QString& title, const QStringList& stopWords);
// The same with the stop words of the program's database (TextTab rows of the stop-word type).
QString StripStopWords(const QString& title);
