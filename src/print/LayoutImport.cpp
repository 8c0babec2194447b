/*
 * Copies one layout row and all its element rows from another database into the own one. Copy
 * first reads everything from the source into a vector under ErrorGuard. Only then does it write
 * the own database inside one AtomicWrite, so a failed read never touches the own file.
 * ExtendedName probes the own Layouts selection with FindName to find a free name.
 */
#include "print/LayoutImport.h"

#include "data/engine/AtomicWrite.h"
#include "data/engine/ErrorGuard.h"
#include "data/tables/Elements.h"
#include "data/tables/Layouts.h"
#include "print/ElementValues.h"

#include <vector>

using namespace Qt::StringLiterals;

namespace {

struct ImportedElementRow {
  int16_t kind = 0;
  ElementValues values;
};

} // namespace

LayoutImport::LayoutImport(Database& source, Layouts& own) : m_source(source), m_own(own) {}

QString LayoutImport::ExtendedName(const QString& name) {
  // The loop has no upper bound and ends at the first number that FindName does not find. For
  // example, "Karte" with "Karte 2" taken gives "Karte 3".
  for (int number = 2;; ++number) {
    const QString extended = name + u' ' + QString::number(number);
    if (!m_own.FindName(extended)) return extended;
  }
}

int32_t LayoutImport::Copy(int32_t sourceId, const QString& name, int32_t targetId) {
  // Everything of the source is read before the own database is written.
  int16_t subtype = 0;
  std::vector<ImportedElementRow> rows;
  const bool read = ErrorGuard::Run(false, [&] {
    Layouts layouts(&m_source);
    if (!layouts.FindID(sourceId)) throw DbException(u"Das Layout ist nicht mehr vorhanden."_s);
    subtype = layouts.GetSubtypeID();
    Elements elements(&m_source);
    if (!elements.SelectLayout(sourceId)) throw DbException(u"Elemente nicht lesbar."_s);
    for (int32_t i = 0; i < elements.GetCount(); ++i) {
      elements.SetPos(i);
      ImportedElementRow row;
      ElementValues& v = row.values;
      elements.GetFields(row.kind, v.x1, v.y1, v.x2, v.y2, v.text, v.fontName, v.fontSize, v.flags);
      rows.push_back(std::move(row));
    }
  });
  // A failed read returns before anything is written to the own database.
  if (!read) return -1;

  Database& own = *m_own.GetDatabase();
  int32_t id = targetId;
  const bool written = AtomicWrite::Run(own, [&] {
    if (targetId < 0) {
      // A negative id from Add makes the lambda return false, which ends the transaction.
      id = m_own.Add(name, subtype);
      if (id < 0) return false;
    } else {
      if (!m_own.FindID(targetId)) return false;
      m_own.Edit(name, subtype);
    }
    Elements elements(&own);
    if (!elements.SelectLayout(id)) return false;
    // The target's old elements are removed one at a time at position 0, because each Delete
    // shrinks the selection.
    while (elements.GetCount() > 0) {
      elements.SetPos(0);
      if (!elements.Delete()) return false;
    }
    // The elements are added back in the order they were read from the source.
    for (const ImportedElementRow& row : rows) {
      const ElementValues& v = row.values;
      if (!elements.Add(row.kind, v.x1, v.y1, v.x2, v.y2, v.text, v.fontName, v.fontSize, v.flags))
        return false;
    }
    return true;
  });
  // The own selection may hold rows that were rolled back (or miss the new one).
  ErrorGuard::Run(false, [&] { m_own.Requery(); });
  // Requery runs whether the write succeeded or not. The id is returned only after a successful
  // write.
  return written ? id : -1;
}
