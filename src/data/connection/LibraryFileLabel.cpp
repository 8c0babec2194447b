#include "data/connection/LibraryFileLabel.h"

#include "data/engine/Database.h"
#include "data/engine/DbException.h"
#include "data/engine/Statement.h"

#include <QDateTime>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

// The school of the library in the file; nothing when it holds none that can be read.
QString SchoolOf(const QString& path) {
  try {
    Database db;
    db.OpenReadOnly(path);
    Statement read(db, u"SELECT Per_Institution FROM InfoTab"_s, Statement::Dialect::Native);
    return read.Step() ? read.ColumnText(0).trimmed() : QString();
  } catch (const DbException&) {
    return QString();
  }
}

} // namespace

QString LibraryFileLabel::Of(const QString& path) {
  const QFileInfo file(path);
  QStringList about;
  if (const QString school = SchoolOf(path); !school.isEmpty()) about << u"Schule: "_s + school;
  if (file.exists())
    about << u"zuletzt geändert am "_s + file.lastModified().date().toString(u"dd.MM.yyyy"_s);
  const QString named = u'\'' + path + u'\'';
  return about.isEmpty() ? named : named + u" ("_s + about.join(u", "_s) + u')';
}
