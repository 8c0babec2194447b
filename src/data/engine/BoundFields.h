#pragma once

#include "data/engine/DbValue.h"

#include <QHash>
#include <QString>

#include <cstdint>
#include <vector>

// The members of a record class bound to the columns of its record set (field exchange), in the
// order they were bound: each member's type, its result column, whether it was marked dirty, and
// its value when an add or edit began. A NULL column reads as the member's null placeholder
// (kNullLong and the like, a null QString, a null OleDate or Currency); a member holding its
// placeholder reads as NULL.
class BoundFields {
public:
  static constexpr int32_t kNullLong = INT32_MIN;
  static constexpr int16_t kNullShort = INT16_MIN;
  static constexpr float kNullSingle = -3.402823466e+38F;
  static constexpr double kNullDouble = -1.7976931348623157e+308;

  struct Field {
    QString column;
    QString key; // lower-case column
    DbType type;
    void* member;
    int index = -1;     // result column
    bool dirty = false; // SetFieldDirty
    DbValue original;   // value at AddNew or Edit
  };

  // Binds member, of type, to column; it starts as NULL.
  void Add(const QString& column, DbType type, void* member);

  bool Empty() const { return m_fields.empty(); }
  size_t Size() const { return m_fields.size(); }
  Field& operator[](size_t i) { return m_fields[i]; }
  std::vector<Field>::iterator begin() { return m_fields.begin(); }
  std::vector<Field>::iterator end() { return m_fields.end(); }
  std::vector<Field>::const_iterator begin() const { return m_fields.begin(); }
  std::vector<Field>::const_iterator end() const { return m_fields.end(); }

  // The field of member; throws DbException when it is not bound.
  Field& Of(const void* member);
  const Field& Of(const void* member) const;
  // The field bound to column (any case), or null.
  Field* FindByColumn(const QString& column);
  const Field* FindByColumn(const QString& column) const;

  static DbValue Read(const Field& field);
  static void Write(Field& field, const DbValue& value);

  // Finds each field's result column in columnIndex (lower-case name -> column) and clears its
  // dirty mark; throws DbException naming a column the result does not have.
  void Resolve(const QHash<QString, int>& columnIndex);
  // Copies a row, in result-column order, into the members.
  void Load(const DbValue* row);
  void LoadNull();
  // Keeps each member's value to compare with at the write, and clears the dirty marks.
  void KeepOriginals();
  void ClearDirty();

private:
  std::vector<Field> m_fields;
};
