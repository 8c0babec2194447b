#pragma once

#include <QString>

#include <cstdint>

class Database;
class Layouts;

// Takes layouts of another database of this program over into the own one: each layout with its
// row and all its element rows, in one transaction, so a failure leaves the own layout as it was.
// Names from the other file reach the own database only as bound values.
class LayoutImport {
public:
  // own: the own layouts, selected for the form kind the layouts are imported into.
  LayoutImport(Database& source, Layouts& own);

  // name + " 2", raised to " 3", " 4" ... until no own layout of the form kind has the name. The
  // name is kept whole, however long it grows.
  QString ExtendedName(const QString& name);

  // Copies the source layout sourceId under name, with its subtype: as a new layout of the form
  // kind when targetId is -1, else over the own layout targetId, which keeps its id (and so its
  // pending prints and card sets) and gets the source's elements and subtype. The own layout's
  // id; -1 after an error (shown), with the own database unchanged.
  int32_t Copy(int32_t sourceId, const QString& name, int32_t targetId);

private:
  Database& m_source;
  Layouts& m_own;
};
