#include "data/connection/WhoseLibrary.h"

#include "data/connection/CopyRecord.h"
#include "data/connection/LibraryHistory.h"
#include "data/connection/LibraryStamp.h"
#include "data/engine/Database.h"
#include "data/engine/DbException.h"
#include "data/engine/Statement.h"
#include "platform/FileIdentity.h"

#include <QFileInfo>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

using Kin = WhoseLibrary::Kin;
using Loss = WhoseLibrary::Loss;

uint32_t NumberOf(const std::optional<LibraryStamp>& stamp) { return stamp ? stamp->library : 0; }

bool BothRecorded(const std::optional<LibraryHistory>& one,
                  const std::optional<LibraryHistory>& other) {
  return one && other && one->Recorded() && other->Recorded();
}

// The fact an earlier version's close left: it copied the library, the very file now under the
// name, to the copy at the state the record names. The file goes on from there while it is that
// file at that library's count or later, and the copy still holds that state.
bool ContinuesByTheRecord(const QString& copy, const QString& library) {
  const std::optional<LibraryStamp> recorded = CopyRecord::Recorded(copy);
  const std::optional<LibraryStamp> copied = LibraryStamp::OfFile(copy);
  const std::optional<LibraryStamp> now = LibraryStamp::OfFile(library);
  return recorded && copied && now && recorded->library != 0 &&
         copied->library == recorded->library && copied->changes == recorded->changes &&
         FileIdentity::Of(library) == CopyRecord::RecordedFile(copy) && now->Continues(*recorded);
}

// What a file without a history loses to another, as an earlier version told it: the same number
// at the same count or later holds it, at an earlier count is an older state of it.
Loss ByNumbers(const QString& goes, const QString& comes) {
  const std::optional<LibraryStamp> gone = LibraryStamp::OfFile(goes);
  const std::optional<LibraryStamp> coming = LibraryStamp::OfFile(comes);
  if (!gone || !coming || gone->library == 0 || coming->library == 0) return Loss::Unknown;
  if (gone->library != coming->library) return Loss::OtherLibrary;
  return coming->Continues(*gone) ? Loss::Nothing : Loss::OlderState;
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

} // namespace

Kin WhoseLibrary::Between(const QString& one, const QString& other) {
  const std::optional<LibraryHistory> first = LibraryHistory::Of(one);
  const std::optional<LibraryHistory> second = LibraryHistory::Of(other);
  if (BothRecorded(first, second)) return first->SharesAState(*second) ? Kin::Same : Kin::Other;
  // Numbers are drawn at random: two of them tell apart, one alone proves nothing.
  const uint32_t firstNumber = NumberOf(LibraryStamp::OfFile(one));
  const uint32_t secondNumber = NumberOf(LibraryStamp::OfFile(other));
  if (firstNumber != 0 && secondNumber != 0 && firstNumber != secondNumber) return Kin::Other;
  return Kin::CannotTell;
}

namespace {

// What goes loses to comes, their histories read once (nothing where a file cannot be read).
Loss Judge(const QString& goes, const QString& comes, const std::optional<LibraryHistory>& gone,
           const std::optional<LibraryHistory>& coming) {
  // Nothing lies there to lose.
  if (!gone && (!QFileInfo(goes).isFile() || QFileInfo(goes).size() == 0)) return Loss::Nothing;
  if (gone && coming && coming->Continues(*gone)) return Loss::Nothing;
  if (ContinuesByTheRecord(goes, comes) || WhoseLibrary::HoldsNothing(goes)) return Loss::Nothing;
  // A file an earlier version wrote last carries no history: its number and change count are all
  // it tells, as that version judged it.
  if (gone && !gone->Recorded()) return ByNumbers(goes, comes);
  if (!BothRecorded(gone, coming)) return Loss::Unknown;
  if (gone->Continues(*coming)) return Loss::OlderState;
  return gone->SharesAState(*coming) ? Loss::Branch : Loss::OtherLibrary;
}

} // namespace

Loss WhoseLibrary::Replacing(const QString& goes, const QString& comes) {
  return Judge(goes, comes, LibraryHistory::Of(goes), LibraryHistory::Of(comes));
}

WhoseLibrary::Name WhoseLibrary::UnderTheName(const QString& database, const QString& copy) {
  // A name without a readable library (damage, another program's file), and a copy of none, are
  // the open's business.
  // The copy's header first: without one the library is not read at all.
  if (!LibraryStamp::OfFile(copy)) return Name::Its;
  const std::optional<LibraryHistory> copied = LibraryHistory::Of(copy);
  const std::optional<LibraryHistory> library = LibraryHistory::Of(database);
  if (!library || !copied || !library->IsLibrary()) return Name::Its;
  switch (Judge(copy, database, copied, library)) {
    case Loss::Nothing:
      return Name::Its;
    case Loss::OlderState:
      return Name::OlderState;
    case Loss::Branch:
      return Name::Branch;
    case Loss::OtherLibrary:
      return Name::Another;
    case Loss::Unknown:
      break;
  }
  return Name::CannotTell;
}

WhoseLibrary::Loss WhoseLibrary::LossOf(Name name) {
  switch (name) {
    case Name::Branch:
      return Loss::Branch;
    case Name::Another:
      return Loss::OtherLibrary;
    case Name::OlderState:
      return Loss::OlderState;
    case Name::Its:
      return Loss::Nothing;
    case Name::CannotTell:
      break;
  }
  return Loss::Unknown;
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
  try {
    Database db;
    db.OpenReadOnly(path);
    // A row of each table at most: a large library is not counted through.
    Statement read(db,
                   u"SELECT EXISTS (SELECT 1 FROM BooksTab) OR EXISTS (SELECT 1 FROM UsersTab)"_s,
                   Statement::Dialect::Native);
    return read.Step() && read.ColumnInt64(0) == 0;
  } catch (const DbException&) {
    return false;
  }
}

QString WhoseLibrary::AnotherLibrary(Kin kin) {
  return kin == Kin::CannotTell ? u"vielleicht eine andere Datenbank"_s
                                : u"eine andere Datenbank"_s;
}

QString WhoseLibrary::Described(Loss loss, Case grammaticalCase) {
  const bool object = grammaticalCase == Case::Accusative;
  switch (loss) {
    case Loss::OlderState:
      return object ? u"einen älteren Stand dieser Datenbank"_s
                    : u"ein älterer Stand dieser Datenbank"_s;
    case Loss::Branch:
      return object ? u"einen anderen Stand dieser Datenbank"_s
                    : u"ein anderer Stand dieser Datenbank"_s;
    case Loss::OtherLibrary:
      return u"eine andere Datenbank"_s;
    case Loss::Nothing:
    case Loss::Unknown:
      break;
  }
  return u"vielleicht eine andere Datenbank"_s;
}
