#pragma once

class Database;

// Foreign keys off while it lives (RAII), so that dropping a table the upgrade rebuilds does not
// cascade into the rows that refer to it. They can only be switched outside a transaction: make
// it before the transaction begins. Made inside one, it leaves them as they are (the engine would
// ignore the switch). A failure to switch them on again is shown.
class ForeignKeysOff {
public:
  explicit ForeignKeysOff(Database& db);
  ~ForeignKeysOff();
  ForeignKeysOff(const ForeignKeysOff&) = delete;
  ForeignKeysOff& operator=(const ForeignKeysOff&) = delete;

private:
  Database& m_db;
  const bool m_switched;
};
