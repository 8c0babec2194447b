/*
 * Builds the label by which a question names a library file: the quoted shown name, then in
 * parentheses what a read-only open of the file yields from its information row and three row
 * counts, and the shown file's last-change day and time. Contents swallows database errors,
 * keeping whatever it had gathered before one.
 */
#include "data/connection/LibraryFileLabel.h"

#include "data/engine/Database.h"
#include "data/engine/DbException.h"
#include "data/engine/Statement.h"

#include <QDateTime>
#include <QFileInfo>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

// What the library in the file is: its school and library and how much it holds; nothing of what
// cannot be read.
QStringList Contents(const QString& path) {
  QStringList about;
  try {
    Database db;
    db.OpenReadOnly(path);
    Statement read(db,
                   u"SELECT Per_Institution, Per_Library, (SELECT count(*) FROM BooksTab), "
                   u"(SELECT count(*) FROM UsersTab), (SELECT count(*) FROM LendsTab) "
                   u"FROM InfoTab"_s,
                   Statement::Dialect::Native);
    // No information row gives an empty list, not an error.
    if (!read.Step()) return about;
    if (const QString school = read.ColumnText(0).trimmed(); !school.isEmpty())
      about << u"Schule: "_s + school;
    if (const QString library = read.ColumnText(1).trimmed(); !library.isEmpty())
      about << u"Bibliothek: "_s + library;
    const int64_t loans = read.ColumnInt64(4);
    // Only loans take the singular: 1 gives "1 Ausleihe", while 0 or 2 give "Ausleihen".
    about << QString::number(read.ColumnInt64(2)) + u" Titel"_s
          << QString::number(read.ColumnInt64(3)) + u" Benutzer"_s
          << QString::number(loans) + (loans == 1 ? u" Ausleihe"_s : u" Ausleihen"_s);
  } catch (const DbException&) {
  }
  return about;
}

} // namespace

QString LibraryFileLabel::Of(const QString& path) { return Of(path, path); }

QString LibraryFileLabel::Of(const QString& path, const QString& shownAs) {
  QStringList about = Contents(path);
  // The day comes from shownAs, not path, so a working copy shows the date of the file staff know.
  if (const QFileInfo file(shownAs); file.exists()) {
    const QDateTime changed = file.lastModified();
    about << u"zuletzt geändert am "_s + changed.date().toString(u"dd.MM.yyyy"_s) + u" um "_s +
                 changed.time().toString(u"HH:mm"_s) + u" Uhr"_s;
  }
  const QString named = u'\'' + shownAs + u'\'';
  // With nothing read and no file at shownAs, the label is just the quoted name.
  return about.isEmpty() ? named : named + u" ("_s + about.join(u", "_s) + u')';
}
