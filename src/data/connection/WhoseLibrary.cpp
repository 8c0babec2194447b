#include "data/connection/WhoseLibrary.h"

#include "data/connection/CopyRecord.h"
#include "data/connection/LibraryStamp.h"
#include "data/engine/Database.h"
#include "data/engine/DbException.h"
#include "data/engine/Statement.h"
#include "platform/FileIdentity.h"

#include <optional>

using namespace Qt::StringLiterals;

namespace {

using Kin = WhoseLibrary::Kin;

uint32_t NumberOf(const std::optional<LibraryStamp>& stamp) { return stamp ? stamp->library : 0; }

// The school and library a file's information row names, trimmed; nothing when they cannot be
// read.
struct LibraryNames {
  QString school;
  QString library;
  bool Given() const { return !school.isEmpty() || !library.isEmpty(); }
  bool operator==(const LibraryNames& other) const {
    return school.compare(other.school, Qt::CaseInsensitive) == 0 &&
           library.compare(other.library, Qt::CaseInsensitive) == 0;
  }
};

std::optional<LibraryNames> NamesOf(const QString& path) {
  try {
    Database db;
    db.OpenReadOnly(path);
    Statement read(db, u"SELECT Per_Institution, Per_Library FROM InfoTab"_s,
                   Statement::Dialect::Native);
    if (!read.Step()) return LibraryNames();
    return LibraryNames{read.ColumnText(0).trimmed(), read.ColumnText(1).trimmed()};
  } catch (const DbException&) {
    return std::nullopt;
  }
}

// The titles and users of two libraries: how many each holds, and how many of them both hold
// under the same number with the same title or surname (a user's code may be renumbered).
struct Holdings {
  int64_t one = 0;
  int64_t other = 0;
  int64_t shared = 0;
};

std::optional<Holdings> HoldingsOf(const QString& one, const QString& other) {
  try {
    Database db;
    db.OpenReadOnly(one);
    db.ExecuteNative(u"ATTACH DATABASE ?1 AS other"_s, {DbValue(other)});
    Statement read(
        db,
        u"SELECT (SELECT count(*) FROM main.BooksTab) + (SELECT count(*) FROM main.UsersTab), "
        u"(SELECT count(*) FROM other.BooksTab) + (SELECT count(*) FROM other.UsersTab), "
        u"(SELECT count(*) FROM main.BooksTab a JOIN other.BooksTab b ON b.BookID = a.BookID "
        u"AND b.Title IS a.Title) + (SELECT count(*) FROM main.UsersTab a JOIN other.UsersTab b "
        u"ON b.UserID = a.UserID AND b.Surname IS a.Surname)"_s,
        Statement::Dialect::Native);
    if (!read.Step()) return std::nullopt;
    return Holdings{read.ColumnInt64(0), read.ColumnInt64(1), read.ColumnInt64(2)};
  } catch (const DbException&) {
    return std::nullopt;
  }
}

// Two libraries without a number between them: the same when they hold mostly the same titles
// and users, other when they hold hardly any of each other's, two empty ones alike.
Kin ByHoldings(const QString& one, const QString& other) {
  const std::optional<Holdings> held = HoldingsOf(one, other);
  if (!held) return Kin::CannotTell;
  if (held->one == 0 && held->other == 0) return Kin::Same;
  const int64_t fewer = std::min(held->one, held->other);
  if (fewer == 0) return Kin::CannotTell;
  if (held->shared * 10 >= fewer * 9) return Kin::Same;
  if (held->shared * 10 <= fewer) return Kin::Other;
  return Kin::CannotTell;
}

// The library the copy belongs to, from the headers of the library and the copy already read.
uint32_t OwnerOf(const QString& copy, const QString& database,
                 const std::optional<LibraryStamp>& library,
                 const std::optional<LibraryStamp>& copied) {
  if (const std::optional<LibraryStamp> recorded = CopyRecord::Recorded(copy)) {
    if ((copied && copied->library == recorded->library) ||
        (library && library->library == recorded->library &&
         FileIdentity::Of(database) == CopyRecord::RecordedFile(copy)))
      return recorded->library;
  }
  return NumberOf(copied);
}

// Whether the library at database is an older state of the one the record last saw (the same
// library, its change counter behind the record's) while the copy still holds that state.
// Whatever the program itself puts under the name continues the record (CopyRecord::CarryOn).
bool OlderThanTheRecord(const std::optional<LibraryStamp>& library,
                        const std::optional<LibraryStamp>& copied, const QString& copy) {
  const std::optional<LibraryStamp> seen = CopyRecord::Recorded(copy);
  return seen && library && copied && copied->library == seen->library &&
         copied->changes == seen->changes && library->library == seen->library &&
         !library->Continues(*seen);
}

} // namespace

Kin WhoseLibrary::Between(const QString& one, const QString& other) {
  const uint32_t first = NumberOf(LibraryStamp::OfFile(one));
  const uint32_t second = NumberOf(LibraryStamp::OfFile(other));
  if (first != 0 && second != 0) return first == second ? Kin::Same : Kin::Other;
  const std::optional<LibraryNames> named = NamesOf(one);
  const std::optional<LibraryNames> otherNamed = NamesOf(other);
  if (named && otherNamed && named->Given() && otherNamed->Given())
    return *named == *otherNamed ? Kin::Same : Kin::Other;
  return ByHoldings(one, other);
}

WhoseLibrary::Name WhoseLibrary::UnderTheName(const QString& database, const QString& copy) {
  const std::optional<LibraryStamp> library = LibraryStamp::OfFile(database);
  const std::optional<LibraryStamp> copied = LibraryStamp::OfFile(copy);
  // A name without a readable library, and a copy of none, are the open's business.
  if (!library || !copied) return Name::Its;
  if (OlderThanTheRecord(library, copied, copy)) return Name::OlderState;
  const uint32_t owner = OwnerOf(copy, database, library, copied);
  if (owner != 0 && library->library != 0)
    return owner == library->library ? Name::Its : Name::Another;
  // A file without a number whose information row cannot be read is no library of the program:
  // the open judges it (damage, another program's file).
  if (library->library == 0 && !NamesOf(database)) return Name::Its;
  // A copy that holds nothing keeps nothing the file under the name could lose.
  if (HoldsNothing(copy)) return Name::Its;
  switch (Between(database, copy)) {
    case Kin::Same:
      return Name::Its;
    case Kin::Other:
      return Name::Another;
    case Kin::CannotTell:
      break;
  }
  return Name::CannotTell;
}

uint32_t WhoseLibrary::CopyOwner(const QString& copy, const QString& database) {
  return OwnerOf(copy, database, LibraryStamp::OfFile(database), LibraryStamp::OfFile(copy));
}

Kin WhoseLibrary::OfCopyForDamaged(const QString& copy, const QString& database) {
  const std::optional<LibraryStamp> copied = LibraryStamp::OfFile(copy);
  if (!copied) return Kin::Same;
  const Kin kin = Between(copy, database);
  if (kin != Kin::CannotTell) return kin;
  // Nothing the damaged file still shows tells. Neither numbered: a library an earlier version
  // wrote and its copy, as the program has always taken them.
  const std::optional<LibraryStamp> damaged = LibraryStamp::OfFile(database);
  if (copied->library == 0 && damaged && damaged->library == 0) return Kin::Same;
  // The library the record names was the last one closed under the name, and every copy of a
  // numbered library carries its number.
  const uint32_t recorded = NumberOf(CopyRecord::Recorded(copy));
  if (recorded == 0 || copied->library == recorded) return Kin::Same;
  return copied->library != 0 ? Kin::Other : Kin::CannotTell;
}

bool WhoseLibrary::HoldsNothing(const QString& path) {
  const std::optional<Holdings> held = HoldingsOf(path, path);
  return held && held->one == 0;
}

QString WhoseLibrary::AnotherLibrary(Kin kin) {
  return kin == Kin::CannotTell ? u"vielleicht eine andere Datenbank"_s
                                : u"eine andere Datenbank"_s;
}
