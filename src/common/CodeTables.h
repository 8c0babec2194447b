#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>
#include <span>

// The texts of the small codes stored in the database, indexed by the stored code, and the
// dialog titles by help id. The stored codes are part of the database format.
using CodeTable = std::span<const QStringView>;

// UsersTab.Status: roles are bits of a role mask; 0 and 3 show the digit itself.
inline constexpr QStringView UserRoleNames[] = {u"0", u"Leser", u"Verleiher", u"3",
                                                u"Systembetreuer"};
// InvsTab.Status.
inline constexpr QStringView CopyStatusNames[] = {u"bestellt", u"im Bestand", u"gelöscht"};
// InvsTab.Acquisition.
inline constexpr QStringView AcquisitionNames[] = {u"Kauf", u"Tausch", u"Schenkung", u"Altbestand"};
// InvsTab.Dismission.
inline constexpr QStringView DismissalNames[] = {u"Verkauf", u"Tausch", u"Schenkung",
                                                 u"Vernichtung", u"Verlust"};
// Yes/No columns (0 false, 1 true), also a copy's lendable switch.
inline constexpr QStringView YesNoNames[] = {u"nein", u"ja"};
inline constexpr QStringView SalutationNames[] = {u"Herr", u"Frau"};
// LayoutsTab.FormID.
inline constexpr QStringView LayoutKindNames[] = {u"Medienetikett",
                                                  u"Karteikarte",
                                                  u"Benutzerausweis",
                                                  u"Medientitelliste",
                                                  u"Benutzerliste",
                                                  u"Einzelausleihen",
                                                  u"Gruppenausleihen",
                                                  u"Einzelausleihen-Übersicht",
                                                  u"Gruppenausleihen-Übersicht",
                                                  u"Auswahllisten",
                                                  u"Medienexemplarliste"};
// ElementsTab.FieldID: the kinds of layout elements.
inline constexpr QStringView ElementKindNames[] = {
    u"Papierformat", u"Formularrand", u"Karten", u"Anzahl",      u"Text",
    u"Linie",        u"Rechteck",     u"Liste",  u"Detail-Liste"};
// LayoutsTab.SubtypeID of the loan layouts (kinds 5 and 6).
inline constexpr QStringView LetterKindNames[] = {u"Ausleihquittung", u"Rückgabequittung",
                                                  u"Mahnung",         u"2. Mahnung",
                                                  u"3. Mahnung",      u"Verteilliste"};
// Dialog titles by help id; 23 and 42 belong to no dialog.
inline constexpr QStringView HelpTopicNames[] = {
    u"Adressdaten",              // 0
    u"Alterung",                 // 1
    u"Medien-Recherche",         // 2
    u"Medieneingabe",            // 3
    u"Titeldaten",               // 4
    u"Exemplarerzeugung",        // 5
    u"Benutzerdaten",            // 6
    u"Listenfelder",             // 7
    u"Abstract-Bestätigung",     // 8
    u"Abstracteingabe",          // 9
    u"Notizfeld",                // 10
    u"Hilfstexte",               // 11
    u"Drucklayouts",             // 12
    u"Gruppenausleihe",          // 13
    u"Benutzergruppen",          // 14
    u"Ferienzeitraum",           // 15
    u"Benutzerdaten-Import",     // 16
    u"Duplikatprüfung",          // 17
    u"Exemplardaten",            // 18
    u"Einzelausleihe",           // 19
    u"Ausleihenübersicht",       // 20
    u"Listendruck",              // 21
    u"TAVIK Recherche",          // 22
    u"",                         // 23
    u"Etikettendruck",           // 24
    u"Karteikartendruck",        // 25
    u"Ausweisdruck",             // 26
    u"Paßworteingabe",           // 27
    u"Benutzerauswahl",          // 28
    u"Auswahllisten",            // 29
    u"Suchergebnis",             // 30
    u"Grundeinstellungen",       // 31
    u"TAVIK Systemverwaltung",   // 32
    u"Systemverwaltung",         // 33
    u"Textimport",               // 34
    u"Benutzer-Recherche",       // 35
    u"Benutzereingabe",          // 36
    u"Standort",                 // 37
    u"Exemplarerzeugung",        // 38
    u"Programmstarter",          // 39
    u"Statistik",                // 40
    u"Benutzerdaten-Export",     // 41
    u"",                         // 42
    u"Hilfe",                    // 43
    u"Message",                  // 44
    u"About",                    // 45
    u"Datensicherung",           // 46
    u"Datenbank einlesen",       // 47
    u"Gruppenauswahl",           // 48
    u"Mediendaten-Import",       // 49
    u"Duplikatprüfung",          // 50
    u"Schnellerfassung",         // 51
    u"Layout-Import",            // 52
    u"Mediencode-Nacherfassung", // 53
};

// The text of code in table; "" for a code outside the table.
QString CodeText(CodeTable table, int64_t code);
