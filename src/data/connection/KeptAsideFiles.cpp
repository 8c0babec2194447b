/*
 * Finds, names and remembers answers for the files kept aside next to the database file. Each
 * kind's name is the database's base name, a kind tail, an optional number and the database's
 * suffix. AsideNames both builds the wildcard filters for listing and checks a listed name
 * exactly. An answer is a sibling file holding the kept file's size and modification time, so any
 * change to the file voids it.
 */
#include "data/connection/KeptAsideFiles.h"

#include "common/ConfigStrings.h"
#include "platform/FileMoves.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace {

using Kind = KeptAsideFiles::Kind;

// This order also sets the order of Beside's result: all rescues first, then replaced, not chosen
// and damaged files.
constexpr std::array kKinds{Kind::Rescue, Kind::Replaced, Kind::NotChosen, Kind::Damaged};

QString AsideTail(Kind kind) {
  switch (kind) {
    case Kind::Rescue:
      return u"_gerettet"_s;
    case Kind::Replaced:
      return u"_ersetzt"_s;
    case Kind::NotChosen:
      return u"_nicht_gewaehlt"_s;
    case Kind::Damaged:
      // Damaged has no fixed tail: it is the configured set-aside file's base name minus as many
      // leading characters as the database's base name has.
      break;
  }
  // The name the write-back sets a damaged library aside under, after the database's own.
  return QFileInfo(ConfigString(ConfigRole::SetAsideFile))
      .completeBaseName()
      .mid(QFileInfo(ConfigString(ConfigRole::DatabaseFile)).completeBaseName().size());
}

// "tavik_gerettet" and ".db" of "<folder>/tavik.db": a kept file's name is both with a number
// between them from the second one on.
struct AsideNames {
  AsideNames(const QString& database, Kind kind)
      : stem(QFileInfo(database).completeBaseName() + AsideTail(kind)),
        tail(u'.' + QFileInfo(database).suffix()) {}
  // With stem "tavik_gerettet" and tail ".db", "tavik_gerettet.db" matches with an empty number
  // and "tavik_gerettet12.db" with "12", while "tavik_gerettet_alt.db" fails. The size check keeps
  // the middle's length from going negative when stem and tail overlap.
  bool Match(const QString& name) const {
    if (!name.startsWith(stem) || !name.endsWith(tail) || name.size() < stem.size() + tail.size())
      return false;
    const QString number = name.mid(stem.size(), name.size() - stem.size() - tail.size());
    return std::all_of(number.begin(), number.end(), [](QChar c) { return c.isDigit(); });
  }
  QString stem;
  QString tail;
};

QString AnswerPath(const QString& path) { return path + u".beantwortet"_s; }

// What the file is now, as far as an answer for it holds: its size and time of last change.
QByteArray Fingerprint(const QString& path) {
  const QFileInfo file(path);
  // Both the size and the time must match byte for byte, trailing newline included.
  return QByteArray::number(file.size()) + ' ' +
         QByteArray::number(file.lastModified().toMSecsSinceEpoch()) + '\n';
}

QStringList AsideFilters(const QString& database) {
  QStringList filters;
  for (const Kind kind : kKinds) {
    const AsideNames names(database, kind);
    // The wildcard lets names through that are not kept files; Beside drops them with Match.
    filters << names.stem + u'*' + names.tail;
  }
  return filters;
}

} // namespace

QString KeptAsideFiles::Why(Kind kind) {
  switch (kind) {
    case Kind::Rescue:
      return u"gerettet, als die Datei der Datenbank während der Arbeit gelöscht, umbenannt oder "
             u"ersetzt wurde"_s;
    case Kind::Replaced:
      return u"lag unter dem Namen der Datenbank, als eine andere Datei an ihre Stelle trat"_s;
    case Kind::NotChosen:
      return u"beim Start nicht als Datenbank gewählt"_s;
    case Kind::Damaged:
      break;
  }
  return u"beschädigt gefunden und beiseitegelegt"_s;
}

bool KeptAsideFiles::AnyBeside(const QString& database) {
  QStringList filters = AsideFilters(database);
  const AsideNames rescues(database, Kind::Rescue);
  // This extra pattern, six characters after a rescue's name, is counted here but never listed by
  // Beside. So AnyBeside can be true while Beside returns nothing.
  filters << rescues.stem + u'*' + rescues.tail + u".??????"_s;
  return !QFileInfo(database).dir().entryList(filters, QDir::Files).isEmpty();
}

QList<KeptAsideFiles::File> KeptAsideFiles::Beside(const QString& database) {
  const QDir folder = QFileInfo(database).dir();
  const QStringList found = folder.entryList(AsideFilters(database), QDir::Files, QDir::Name);
  QList<File> kept;
  for (const Kind kind : kKinds) {
    const AsideNames names(database, kind);
    for (const QString& name : found)
      if (names.Match(name)) kept.append({folder.filePath(name), kind});
  }
  return kept;
}

QString KeptAsideFiles::NameFor(const QString& database, Kind kind) {
  const AsideNames names(database, kind);
  return QFileInfo(database).dir().filePath(names.stem + names.tail);
}

QString KeptAsideFiles::FreeName(const QString& database, Kind kind) {
  return FreeAsideName(NameFor(database, kind));
}

bool KeptAsideFiles::IsNamed(const QString& database, Kind kind, const QString& name) {
  return AsideNames(database, kind).Match(name);
}

void KeptAsideFiles::Answer(const QString& path) {
  QFile answer(AnswerPath(path));
  // A lost answer only makes the start offer the file once more.
  if (answer.open(QIODevice::WriteOnly | QIODevice::Truncate)) answer.write(Fingerprint(path));
}

// False when there is no answer file, or when the file's size or time differs from the one noted.
bool KeptAsideFiles::Answered(const QString& path) {
  QFile answer(AnswerPath(path));
  return answer.open(QIODevice::ReadOnly) && answer.readAll() == Fingerprint(path);
}

void KeptAsideFiles::ForgetAnswer(const QString& path) { QFile::remove(AnswerPath(path)); }

bool KeptAsideFiles::Remove(const QString& path) {
  if (!RemoveDatabaseFile(path)) return false;
  // The answer goes only once the file itself is gone. A failed removal keeps both.
  ForgetAnswer(path);
  return true;
}
