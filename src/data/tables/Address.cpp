/*
 * Wraps AddressTab for the address pick list: the finds move the record set's current row and
 * GetFields copies its six texts out. Add and Edit fill the texts through AssignFields between
 * AddNew or Edit and Update, inside Guarded, so an engine error is shown and reported as -1 or
 * false.
 */
#include "data/tables/Address.h"

#include "common/TextHelpers.h"
#include "data/engine/CCrack.h"
#include "data/engine/DbValue.h"

using namespace Qt::StringLiterals;

Address::Address(Database* db) : RecordTable(u"AddressTab"_s, db, u"SELECT * FROM AddressTab"_s) {}

bool Address::FindID(int32_t id) { return FindKey(u"AddressID"_s, id); }

void Address::GetFields(QString& name, QString& address, QString& postalAddress, QString& telephone,
                        QString& fax, QString& comments) const {
  name = m_pSet->m_Name;
  address = m_pSet->m_Address;
  postalAddress = m_pSet->m_PostalAddress;
  telephone = m_pSet->m_Telephone;
  fax = m_pSet->m_Fax;
  comments = m_pSet->m_Comments;
}

void Address::AssignFields(const QString& name, const QString& address,
                           const QString& postalAddress, const QString& telephone,
                           const QString& fax, const QString& comments) {
  m_pSet->m_Name = name;
  m_pSet->m_Address = address;
  m_pSet->m_PostalAddress = postalAddress;
  m_pSet->m_Telephone = telephone;
  m_pSet->m_Fax = fax;
  m_pSet->m_Comments = comments;
}

int32_t Address::Add(QString name, QString address, QString postalAddress, QString telephone,
                     QString fax, QString comments) {
  int32_t id = -1;
  const bool written = Guarded([&] {
    m_pSet->AddNew();
    // The new row's AddressID is read right after AddNew and before Update, then set in the bound
    // member alongside the other fields; it is also what Add returns.
    id = CCrack::VariantToLong(m_pSet->GetFieldValue(u"AddressID"_s));
    m_pSet->m_AddressID = id;
    AssignFields(Trimmed(name), Trimmed(address), Trimmed(postalAddress), Trimmed(telephone),
                 Trimmed(fax), Trimmed(comments));
    m_pSet->Update();
  });
  // id may already hold the new value when Update fails, so the result depends on written and not
  // on id.
  return written ? id : -1;
}

bool Address::FindOtherName(const QString& name, int32_t exceptId) {
  // The name is bound, so quotes in it need no escaping; exceptId is a number and is appended as
  // text.
  return m_pSet->FindFirst(u"Name=? AND AddressID<>"_s + QString::number(exceptId),
                           {DbValue(name)});
}

bool Address::Edit(const QString& name, const QString& address, const QString& postalAddress,
                   const QString& telephone, const QString& fax, const QString& comments) {
  return Guarded([&] {
    m_pSet->Edit();
    AssignFields(name, address, postalAddress, telephone, fax, comments);
    m_pSet->Update();
  });
}
