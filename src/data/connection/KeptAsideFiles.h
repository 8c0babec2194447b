#pragma once

#include <QList>
#include <QString>

// The files the program keeps aside beside the database that may hold rows no other file holds:
// the library saved while its file left its name (a rescue, "tavik_gerettet.db"), what the name
// held when another file took its place by staff's choice ("tavik_ersetzt.db"), and the file not
// chosen when staff chose between the library and its hard-disk copy ("tavik_nicht_gewaehlt.db"),
// and a library found damaged and set aside ("tavik_defekt.db"); each numbered before its
// extension from the second on ("tavik_gerettet2.db"). Nothing here is ever removed by the program
// unasked: the start offers one that holds rows the library lacks until staff have answered for it
// (FoundRescue; never a damaged one), and the system administration lists them all.
class KeptAsideFiles {
public:
  enum class Kind { Rescue, Replaced, NotChosen, Damaged };
  struct File {
    QString path;
    Kind kind;
  };
  // Why a file of that kind was kept, as the list of kept files says it.
  static QString Why(Kind kind);
  // Every such file beside the database, by kind and then by name, read with one look at the
  // folder.
  static QList<File> Beside(const QString& database);
  // Whether any such file, or what the writing of one left when its program was killed
  // ("tavik_gerettet.db.XXXXXX"), lies beside the database: one look at the folder.
  static bool AnyBeside(const QString& database);
  // The name of the first of a kind beside database, before it is numbered.
  static QString NameFor(const QString& database, Kind kind);
  // The first free name of a kind beside database (the name itself, then numbered).
  static QString FreeName(const QString& database, Kind kind);
  // Whether name (a file name without folder) is one of kind's names beside database.
  static bool IsNamed(const QString& database, Kind kind, const QString& name);

  // Staff have answered for the kept file at path as it is now (they chose the step that kept it,
  // or left it aside when it was offered): the start offers it again only once it changes. The
  // answer lies beside it ("<file>.beantwortet").
  static void Answer(const QString& path);
  static bool Answered(const QString& path);
  // After the kept file took the database's name: its answer goes with it.
  static void ForgetAnswer(const QString& path);
  // Removes a kept file with its answer; false (nothing removed) when the file could not go.
  static bool Remove(const QString& path);
};
