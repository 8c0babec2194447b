#include "data/connection/BundledDatabases.h"

#include <QFile>
#include <QString>

using namespace Qt::StringLiterals;

// Qt's resource registration must be named outside any namespace.
static void RegisterDatabaseResources() { Q_INIT_RESOURCE(tavik_databases); }

QByteArray BundledDatabase(BundledKind kind) {
  // The resources of a static library are registered once, on first use.
  static const bool registered = (RegisterDatabaseResources(), true);
  Q_UNUSED(registered);
  QFile file(kind == BundledKind::Demo ? u":/databases/tavik_demo.db"_s
                                       : u":/databases/tavik_start.db"_s);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}
