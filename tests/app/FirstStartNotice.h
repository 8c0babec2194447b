#pragma once

#include <QString>

// The notice of an account's first start, naming the folder the demo database went into.
inline QString FirstStartNotice(const QString& folder) {
  using namespace Qt::StringLiterals;
  return u"Sie starten TAVIK zum ersten Mal. Die 'Demo-Datenbank' wurde im Ordner '"_s + folder +
         u"' installiert, welche bereits einige Demo-Daten enthält, so daß Sie TAVIK auf bequeme "
         u"Weise kennenlernen können. Wenn Sie anfangen möchten, Ihre eigenen Daten einzugeben "
         u"oder eine gesicherte Datenbank einlesen möchten, rufen Sie im Dialog 'Systemverwaltung' "
         u"die Funktion 'Datenbank einlesen' auf, dort finden Sie weitere Erläuterungen."_s;
}
