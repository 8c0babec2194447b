/*
 * Copies values between record-class members, reached only through untyped pointers, and the
 * DbValue cells of a result row. Add binds a member and sets it to its null placeholder. Resolve
 * maps each binding to a result column by lower-case name, Load then fills the members from a row,
 * and Read turns a member back into a DbValue for writing, treating its placeholder as NULL.
 */
#include "data/engine/BoundFields.h"

#include "data/engine/DbException.h"

void BoundFields::Add(const QString& column, DbType type, void* member) {
  // The lower-case key is what Resolve looks up; the index stays -1 until then.
  m_fields.push_back(Field{column, column.toLower(), type, member, -1, false, DbValue()});
  Write(m_fields.back(), DbValue());
}

DbValue BoundFields::Read(const Field& field) {
  switch (field.type) {
    case DbType::Long: {
      const int32_t v = *static_cast<const int32_t*>(field.member);
      return v == kNullLong ? DbValue() : DbValue(v);
    }
    case DbType::Short: {
      const int16_t v = *static_cast<const int16_t*>(field.member);
      return v == kNullShort ? DbValue() : DbValue(v);
    }
    // A bool has no placeholder: a NULL column loads as false and reads back as false, not as
    // NULL.
    case DbType::Bool:
      return DbValue(*static_cast<const bool*>(field.member));
    case DbType::Single: {
      const float v = *static_cast<const float*>(field.member);
      return v == kNullSingle ? DbValue() : DbValue(v);
    }
    case DbType::Double: {
      const double v = *static_cast<const double*>(field.member);
      return v == kNullDouble ? DbValue() : DbValue(v);
    }
    case DbType::Currency:
      return DbValue(*static_cast<const Currency*>(field.member));
    case DbType::Date:
      return DbValue(*static_cast<const OleDate*>(field.member));
    default: {
      const QString& v = *static_cast<const QString*>(field.member);
      return v.isNull() ? DbValue() : DbValue(v);
    }
  }
}

void BoundFields::Write(Field& field, const DbValue& value) {
  const bool null = value.IsNull();
  switch (field.type) {
    case DbType::Long:
      *static_cast<int32_t*>(field.member) = null ? kNullLong : value.ToLong();
      break;
    case DbType::Short:
      *static_cast<int16_t*>(field.member) = null ? kNullShort : value.ToShort();
      break;
    case DbType::Bool:
      *static_cast<bool*>(field.member) = !null && value.ToBool();
      break;
    case DbType::Single:
      *static_cast<float*>(field.member) =
          null ? kNullSingle : static_cast<float>(value.ToDouble());
      break;
    case DbType::Double:
      *static_cast<double*>(field.member) = null ? kNullDouble : value.ToDouble();
      break;
    // Currency and Date are passed through the conversion even for NULL, with no placeholder
    // chosen here.
    case DbType::Currency:
      *static_cast<Currency*>(field.member) = value.ToCurrency();
      break;
    case DbType::Date:
      *static_cast<OleDate*>(field.member) = value.ToDate();
      break;
    default:
      *static_cast<QString*>(field.member) = null ? QString() : value.ToText();
      break;
  }
}

BoundFields::Field& BoundFields::Of(const void* member) {
  // Matched by address, not by column, so the pointer must be the very member passed to Add.
  for (Field& f : m_fields)
    if (f.member == member) return f;
  throw DbException(QStringLiteral("The member is not bound to a column."),
                    DbException::kProgramFault);
}

const BoundFields::Field& BoundFields::Of(const void* member) const {
  return const_cast<BoundFields*>(this)->Of(member);
}

BoundFields::Field* BoundFields::FindByColumn(const QString& column) {
  for (Field& f : m_fields)
    if (f.column.compare(column, Qt::CaseInsensitive) == 0) return &f;
  return nullptr;
}

const BoundFields::Field* BoundFields::FindByColumn(const QString& column) const {
  return const_cast<BoundFields*>(this)->FindByColumn(column);
}

void BoundFields::Resolve(const QHash<QString, int>& columnIndex) {
  for (Field& f : m_fields) {
    // columnIndex must hold lower-case names, since it is looked up with the key; a throw leaves
    // the fields before the missing one already resolved.
    f.index = columnIndex.value(f.key, -1);
    if (f.index < 0)
      throw DbException(QStringLiteral("Item not found in this collection: ") + f.column,
                        DbException::kMissingPart);
    f.dirty = false;
  }
}

void BoundFields::Load(const DbValue* row) {
  for (Field& f : m_fields)
    Write(f, row[f.index]);
}

void BoundFields::LoadNull() {
  for (Field& f : m_fields)
    Write(f, DbValue());
}

void BoundFields::KeepOriginals() {
  for (Field& f : m_fields) {
    // Read maps a placeholder to NULL, so the kept original of an unset member is NULL.
    f.original = Read(f);
    f.dirty = false;
  }
}

void BoundFields::ClearDirty() {
  for (Field& f : m_fields)
    f.dirty = false;
}
