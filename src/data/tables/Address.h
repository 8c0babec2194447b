#pragma once

#include "data/engine/RecordTable.h"
#include "data/tables/AddressRecords.h"

#include <QString>

#include <cstdint>

// The address pick list: dealers, owners and recipients of copies. Callers walk the whole table
// with TableBase::Count and SetPos.
class Address : public RecordTable<AddressRecords> {
public:
  explicit Address(Database* db);

  bool FindID(int32_t id);
  // Exact: the whole name; otherwise the names that begin with name.
  using RecordTable::FindName;

  int32_t GetAddressID() const { return m_pSet->m_AddressID; }
  QString GetName() const { return m_pSet->m_Name; }
  void GetFields(QString& name, QString& address, QString& postalAddress, QString& telephone,
                 QString& fax, QString& comments) const;

  // Stores the six texts without leading and trailing blanks; the new AddressID, -1 after an
  // error (shown).
  int32_t Add(QString name, QString address, QString postalAddress, QString telephone, QString fax,
              QString comments);
  // Whether an address other than exceptId has that name (the database's comparison, case
  // ignored); the name is bound. The current row is the one found, or stays when none is.
  bool FindOtherName(const QString& name, int32_t exceptId);
  // Stores the six texts into the current row as given (blanks kept); guarded, false after an
  // error (shown).
  bool Edit(const QString& name, const QString& address, const QString& postalAddress,
            const QString& telephone, const QString& fax, const QString& comments);

private:
  void AssignFields(const QString& name, const QString& address, const QString& postalAddress,
                    const QString& telephone, const QString& fax, const QString& comments);
};
