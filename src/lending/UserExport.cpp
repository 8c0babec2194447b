/*
 * Exports users to an SQLite database file. A table Benutzer with one column per chosen field is
 * created in an in-memory database and filled with one row per user through UserExportRecords. The
 * database is then serialized whole and written to the target in 4096-byte chunks. Dates,
 * timestamps and amounts are stored as text in fixed formats, and a database error or a failed
 * allocation during the build yields false.
 */
#include "lending/UserExport.h"

#include "common/Currency.h"
#include "common/OleDate.h"
#include "common/ProgressDisplay.h"
#include "data/engine/Database.h"
#include "data/engine/DbException.h"
#include "data/tables/UserExportRecords.h"
#include "data/tables/Users.h"
#include "platform/WholeFileWriter.h"
#include "services/CodeEntry.h"

#include <QStringList>

#include <sqlite3.h>

#include <algorithm>
#include <memory>
#include <new>

using namespace Qt::StringLiterals;

namespace {

// Status and the two yes/no fields are numbers; every other column holds text.
bool IsIntegerExportField(int field) { return field == 82 || field == 83 || field == 84; }

// Columns follow the order of kFields. Each chosen field becomes a quoted column named from
// FieldColumnNames, INTEGER for fields 82 to 84 and TEXT otherwise.
void CreateExportTable(Database& db, const UserExport::FieldChoice& choice) {
  QStringList columns;
  for (const int16_t field : UserExport::kFields) {
    if (!choice[static_cast<size_t>(field)]) continue;
    columns.append(u'"' + FieldColumnNames[field].toString() + u"\" "_s +
                   (IsIntegerExportField(field) ? u"INTEGER"_s : u"TEXT"_s));
  }
  db.ExecuteNative(u"CREATE TABLE Benutzer ("_s + columns.join(u", "_s) + u')');
}

// The current user of users as the pending export row.
void FillExportRow(UserExportRecords& row, const Users& users) {
  row.m_Surname = users.GetSurname();
  row.m_Name = users.GetName();
  row.m_Identifier = users.GetIdentifier();
  row.m_Sex = users.GetSex();
  row.m_Birthday = UserExport::DateText(users.GetBirthday());
  row.m_Street = users.GetStreet();
  row.m_City = users.GetCity();
  row.m_Telephone = users.GetTelephone();
  row.m_Group = users.GetGroup();
  row.m_Comments = users.GetComments();
  row.m_Variable1 = users.GetVariable1();
  row.m_Variable2 = users.GetVariable2();
  row.m_Status = users.GetStatus();
  row.m_Permission = users.GetPermission();
  row.m_Teacher = users.GetTeacher();
  row.m_Account = UserExport::AmountText(users.GetAccount());
  row.m_Actualized = UserExport::DateTimeText(users.GetActualized());
  row.m_UserCode = FormatUserCode(users, false);
  row.m_UserBarcode = FormatUserCode(users, true);
}

// The whole database file as it stands in memory.
QByteArray SerializedExportDatabase(Database& db) {
  sqlite3_int64 size = 0;
  // With flags 0, SQLite returns a fresh copy that must be freed with sqlite3_free. A null result
  // is reported as a failed allocation.
  unsigned char* data = sqlite3_serialize(db.Handle(), "main", &size, 0);
  if (data == nullptr) throw std::bad_alloc();
  // The owner frees SQLite's copy once QByteArray has taken its own copy of the bytes.
  const std::unique_ptr<unsigned char, decltype(&sqlite3_free)> owner(data, &sqlite3_free);
  return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

// Writes bytes whole to target, page by page.
bool WriteExportFile(const QString& target, const QByteArray& bytes) {
  constexpr qsizetype kChunk = 4096;
  WholeFileWriter writer(target);
  // Commit is reached only after every chunk was written. A failed open or write returns false
  // without committing.
  if (!writer.Open()) return false;
  for (qsizetype offset = 0; offset < bytes.size(); offset += kChunk) {
    if (!writer.Write(bytes.constData() + offset, std::min(kChunk, bytes.size() - offset)))
      return false;
  }
  return writer.Commit();
}

} // namespace

QString UserExport::DateText(const OleDate& date) {
  if (!date.IsValid()) return {};
  // Zero-padded year-month-day, and an invalid date gives an empty text.
  return QString::asprintf("%04d-%02d-%02d", date.GetYear(), date.GetMonth(), date.GetDay());
}

QString UserExport::DateTimeText(const OleDate& date) {
  if (!date.IsValid()) return {};
  return DateText(date) +
         QString::asprintf(" %02d:%02d:%02d", date.GetHour(), date.GetMinute(), date.GetSecond());
}

QString UserExport::AmountText(const Currency& amount) {
  if (!amount.IsValid()) return {};
  const int64_t raw = amount.raw();
  // raw counts ten-thousandths, and the magnitude is taken in unsigned arithmetic so the most
  // negative raw value cannot overflow. Trailing zeros are cut down to two digits: raw -123450
  // gives fraction 3450, trimmed to 345, so -12.345. Raw 50000 gives 0000, trimmed to 00, so 5.00.
  const uint64_t magnitude = raw < 0 ? 0 - static_cast<uint64_t>(raw) : static_cast<uint64_t>(raw);
  QString fraction =
      QString::asprintf("%04llu", static_cast<unsigned long long>(magnitude % 10000));
  while (fraction.size() > 2 && fraction.endsWith(u'0'))
    fraction.chop(1);
  return (raw < 0 ? u"-"_s : QString()) + QString::number(magnitude / 10000) + u'.' + fraction;
}

bool UserExport::Write(const QString& target, const FieldChoice& choice, Users& users,
                       const QList<int32_t>* userIds) {
  // Without a list, every user is selected and walked by position, and a negative Find result
  // counts as none.
  const int32_t count = userIds != nullptr
                            ? static_cast<int32_t>(userIds->size())
                            : std::max(users.Find(u"SELECT * FROM UsersTab"_s, 4, -1), 0);
  QByteArray bytes;
  try {
    Database exportDb;
    exportDb.Open(u":memory:"_s);
    CreateExportTable(exportDb, choice);
    {
      // The block closes the record set and the progress display before the database is
      // serialized.
      UserExportRecords row(&exportDb, choice);
      row.Open(u"SELECT * FROM Benutzer"_s);
      ProgressDisplay progress(
          QString::number(count) + u" Benutzerdatensätze werden exportiert.."_s, count);
      for (int32_t i = 0; i < count; ++i) {
        if (userIds != nullptr) {
          // A listed user that is not found gets no row and no progress step.
          if (!users.SelectByID((*userIds)[i])) continue;
        } else {
          users.SetPos(i);
        }
        row.AddNew();
        FillExportRow(row, users);
        row.Update();
        progress.Step();
      }
    }
    bytes = SerializedExportDatabase(exportDb);
  } catch (const DbException&) {
    return false;
  } catch (const std::bad_alloc&) {
    return false;
  }
  // The target is written only after the whole database was built and serialized, so a failed
  // build never reaches the file.
  return WriteExportFile(target, bytes);
}
