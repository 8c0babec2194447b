#include "data/engine/IntegrityCheck.h"

#include "data/engine/Database.h"
#include "data/engine/DbException.h"
#include "data/engine/SqlLiterals.h"
#include "data/engine/Statement.h"
#include "data/engine/Transaction.h"

#include <QRegularExpression>

#include <algorithm>

using namespace Qt::StringLiterals;

QStringList IntegrityCheck::Findings(Database& db) {
  Statement check(db, u"PRAGMA integrity_check"_s, Statement::Dialect::Native);
  QStringList findings;
  while (check.Step())
    findings << check.ColumnText(0);
  if (findings == QStringList{u"ok"_s}) return {};
  return findings;
}

QStringList IntegrityCheck::DamagedIndexes(const QStringList& findings) {
  // The engine's words for an index that does not match its table; anything else (a page, a
  // tree, the free list, a value) is damage an index rebuild cannot mend.
  static const QRegularExpression indexFinding(
      uR"(^(?:rowid|row) -?\d+ missing from index (.+)$|^non-unique entry in (?:UNIQUE )?index (.+)$|^wrong # of entries in index (.+)$)"_s);
  QStringList indexes;
  for (const QString& finding : findings) {
    const QRegularExpressionMatch match = indexFinding.match(finding);
    if (!match.hasMatch()) return {};
    const QString index = match.captured(1) + match.captured(2) + match.captured(3);
    if (!indexes.contains(index)) indexes << index;
  }
  return indexes;
}

IntegrityCheck::Result IntegrityCheck::CheckAndMend(Database& db) {
  QStringList findings;
  try {
    findings = Findings(db);
  } catch (const DbException& error) {
    if (error.IsDamage()) return Result::Damaged;
    throw;
  }
  if (findings.isEmpty()) return Result::Sound;
  // The check names at most 100 findings: once those indexes are rebuilt, it may name others.
  QStringList rebuilt;
  while (!findings.isEmpty()) {
    const QStringList indexes = DamagedIndexes(findings);
    const bool named = !indexes.isEmpty() && std::any_of(indexes.begin(), indexes.end(),
                                                         [&rebuilt](const QString& index) {
                                                           return !rebuilt.contains(index);
                                                         });
    if (!named) return Result::Damaged;
    try {
      for (const QString& index : indexes) {
        if (rebuilt.contains(index)) continue;
        Transaction transaction(db);
        db.ExecuteNative(u"REINDEX "_s + SqlLiterals::QuoteName(index));
        transaction.Commit();
        rebuilt << index;
      }
      findings = Findings(db);
    } catch (const DbException&) {
      // A damaged file is never passed on as sound, whatever kept it from being mended.
      return Result::Damaged;
    }
  }
  return Result::Mended;
}
