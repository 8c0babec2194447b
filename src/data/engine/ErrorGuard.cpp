#include "data/engine/ErrorGuard.h"

#include "common/FieldDictionary.h"
#include "platform/Platform.h"

#include <QRegularExpression>

#include <sqlite3.h>

#include <utility>

using namespace Qt::StringLiterals;

namespace {

// Fields the dictionary knows under a computed name rather than their column.
struct LabelAlias {
  QStringView table, column;
  int field;
};
constexpr LabelAlias kLabelAliases[] = {
    {u"InvsTab", u"MCode", 66},
    {u"UsersTab", u"UserCode", 98},
};

// The dictionary's sections: field numbers of the titles', copies' and users' columns.
struct DictionarySection {
  QStringView table;
  int first, last;
};
constexpr DictionarySection kDictionarySections[] = {
    {u"BooksTab", 1, 32}, {u"InvsTab", 35, 67}, {u"UsersTab", 70, 100}};

// The operator's label of table.column: the dictionary's label where it has one, else the
// column's own name.
QString FieldLabel(QStringView table, QStringView column) {
  for (const LabelAlias& alias : kLabelAliases)
    if (alias.table.compare(table, Qt::CaseInsensitive) == 0 &&
        alias.column.compare(column, Qt::CaseInsensitive) == 0)
      return FieldDisplayNames[static_cast<size_t>(alias.field)];
  for (const DictionarySection& section : kDictionarySections) {
    if (section.table.compare(table, Qt::CaseInsensitive) != 0) continue;
    for (int field = section.first; field <= section.last; ++field) {
      QStringView sql = FieldSqlNames[static_cast<size_t>(field)];
      if (sql.contains(u'.')) sql = sql.mid(sql.indexOf(u'.') + 1);
      if (sql.compare(column, Qt::CaseInsensitive) == 0)
        return FieldDisplayNames[static_cast<size_t>(field)];
    }
  }
  return column.toString();
}

// "UNIQUE constraint failed: InvsTab.MCode" (several columns separated by ", ").
QString UniqueFieldLabels(const QString& description) {
  const qsizetype colon = description.indexOf(u':');
  if (colon < 0) return QString();
  QStringList labels;
  for (const QString& name : description.mid(colon + 1).split(u',', Qt::SkipEmptyParts)) {
    const QString trimmed = name.trimmed();
    const qsizetype dot = trimmed.indexOf(u'.');
    labels.append(
        dot < 0 ? trimmed
                : FieldLabel(QStringView(trimmed).left(dot), QStringView(trimmed).mid(dot + 1)));
  }
  return labels.join(u"', '"_s);
}

// The column of a failed length check "CHECK constraint failed: length(Name) <= 20"; empty for
// any other check.
QString TooLongColumn(const QString& description) {
  static const QRegularExpression check(uR"re(length\("?(\w+)"?\)\s*<=)re"_s);
  const QRegularExpressionMatch match = check.match(description);
  return match.hasMatch() ? match.captured(1) : QString();
}

// What the operator reads for the errors an operator can cause; empty for the others.
QString OperatorSentence(const DbException& error) {
  const QString& text = error.Description();
  switch (error.Code()) {
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY:
      return u"Der Wert im Feld '"_s + UniqueFieldLabels(text) +
             u"' ist bereits vergeben und darf nur einmal vorkommen. Bitte geben Sie einen "
             "anderen Wert ein."_s;
    case SQLITE_CONSTRAINT_FOREIGNKEY:
      return u"Die Änderung wurde nicht ausgeführt, weil sie eine Verknüpfung zwischen den Daten "
             "verletzen würde: Entweder verweisen noch andere Einträge auf diesen Eintrag, oder "
             "der "
             "Eintrag, auf den verwiesen wird, existiert nicht (mehr). Bitte prüfen Sie die "
             "verknüpften Einträge."_s;
    case SQLITE_CONSTRAINT_CHECK: {
      const QString column = TooLongColumn(text);
      if (column.isEmpty()) return QString();
      return u"Der Text im Feld '"_s + column + u"' ist zu lang. Bitte kürzen Sie ihn."_s;
    }
    case DbException::kRecordDeleted:
      return u"Dieser Eintrag wurde inzwischen an einem anderen Arbeitsplatz gelöscht. Bitte "
             u"wählen Sie ihn gegebenenfalls neu aus."_s;
    case DbException::kNoCurrentRecord:
      return u"Es ist kein Eintrag ausgewählt. Bitte wählen Sie einen Eintrag aus und versuchen "
             u"Sie es dann noch einmal."_s;
    // Both mostly follow rows deleted at another workstation after the list was read.
    case DbException::kInvalidArgument:
      return u"Der gewünschte Eintrag ist in der Liste nicht mehr vorhanden; vielleicht wurden "
             u"inzwischen an einem anderen Arbeitsplatz Einträge gelöscht. Bitte wählen Sie ihn "
             u"gegebenenfalls neu aus."_s;
    case DbException::kInvalidBookmark:
      return u"Der zuvor gewählte Eintrag ist in der Liste nicht mehr vorhanden; vielleicht wurde "
             u"er inzwischen an einem anderen Arbeitsplatz gelöscht. Bitte wählen Sie ihn "
             u"gegebenenfalls neu aus."_s;
    case DbException::kDatabaseNotOpen:
      return u"Die Datenbank ist nicht geöffnet. Bitte beenden Sie TAVIK und starten Sie es "
             u"neu."_s;
    case DbException::kTransactionLost:
      return u"Die Datenbank hat die Änderungen nach einem Fehler verworfen, es wurde nichts "
             u"gespeichert. Bitte versuchen Sie es noch einmal."_s;
    case DbException::kForeignDatabase:
    case DbException::kLockFileUnusable:
    case DbException::kKeysExhausted:
    case DbException::kRefusedValues:
    case DbException::kWritesStopped:
      return text;
    default:
      break;
  }
  switch (error.Code() & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return u"Die Datenbank wird gerade von einem anderen Arbeitsplatz bearbeitet. Bitte "
             u"versuchen "
             "Sie es in einem Augenblick noch einmal."_s;
    case SQLITE_READONLY:
      return u"Die Datenbank kann nicht geändert werden, weil die Datenbankdatei oder ihr Ordner "
             "schreibgeschützt ist. Bitte lassen Sie die Schreibrechte für die Datenbank "
             "einrichten."_s;
    case SQLITE_FULL:
      return u"Die Änderung konnte nicht gespeichert werden, weil auf dem Laufwerk der Datenbank "
             "kein Platz mehr frei ist. Bitte schaffen Sie Platz auf dem Laufwerk und versuchen "
             "Sie "
             "es dann noch einmal."_s;
    case SQLITE_TOOBIG:
      return u"Der eingegebene Text ist zu lang. Bitte kürzen Sie ihn."_s;
    case SQLITE_IOERR:
      return u"Die Datenbankdatei konnte nicht gelesen oder geschrieben werden. Bitte prüfen Sie "
             u"das Laufwerk oder die Netzwerkverbindung der Datenbank und versuchen Sie es dann "
             u"noch einmal."_s;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
      // What the close does with a damaged library: it keeps the hard-disk copy from it.
      return (error.EndedTransaction()
                  ? u"Die Änderungen wurden nicht gespeichert, weil die Datenbank beschädigt ist."_s
                  : u"Die Aktion wurde nicht ausgeführt, weil die Datenbank beschädigt ist."_s) +
             u" Bitte beenden Sie TAVIK: Beim Beenden wird die Festplattensicherung nicht mit "
             u"der beschädigten Datenbank überschrieben, und beim nächsten Start wird die "
             u"Datenbank geprüft und wenn nötig die Festplattensicherung zurückgeschrieben. Sie "
             u"können auch eine gesicherte Datenbank einlesen."_s;
    case SQLITE_NOMEM:
      return ErrorGuard::MemoryMessage();
    default:
      return QString();
  }
}

} // namespace

namespace ErrorGuard {

namespace {

HeldErrors*& CurrentHolder() {
  static HeldErrors* holder = nullptr;
  return holder;
}

} // namespace

void ShowMessage(const QString& text) {
  if (HeldErrors* holder = CurrentHolder()) {
    holder->Hold(text);
    return;
  }
  Platform::Instance().SystemMessageBox(text, MB_OK);
}

QString OperatorMessage(const DbException& error, const QString& whatFailed) {
  const QString sentence = OperatorSentence(error);
  const QString engineText = u"\n\n(Meldung der Datenbank: "_s + error.Description() + u')';
  if (sentence.isEmpty())
    return whatFailed.isEmpty() ? error.Description() : whatFailed + engineText;
  // This layer's own errors carry an English text that tells support nothing the sentence does
  // not, or a German one that is the sentence.
  switch (error.Code()) {
    case DbException::kRecordDeleted:
    case DbException::kNoCurrentRecord:
    case DbException::kInvalidArgument:
    case DbException::kInvalidBookmark:
    case DbException::kDatabaseNotOpen:
    case DbException::kTransactionLost:
    case DbException::kForeignDatabase:
    case DbException::kLockFileUnusable:
    case DbException::kKeysExhausted:
    case DbException::kRefusedValues:
    case DbException::kWritesStopped:
      return sentence;
    default:
      break;
  }
  return sentence + engineText;
}

namespace {

DerivedDataRepair& InstalledRepair() {
  static DerivedDataRepair repair;
  return repair;
}

} // namespace

void InstallDerivedDataRepair(DerivedDataRepair repair) { InstalledRepair() = std::move(repair); }

QString GuardedMessage(const DbException& error, const QString& whatFailed) {
  if (const DerivedDataRepair& repair = InstalledRepair())
    if (std::optional<QString> text = repair(error)) return *text;
  return OperatorMessage(error, whatFailed);
}

void ShowDbError(const DbException& error, const QString& whatFailed) {
  ShowMessage(GuardedMessage(error, whatFailed));
}

QString MemoryMessage() { return QStringLiteral("Nicht genügend Arbeitsspeicher."); }

void ShowMemoryError() { ShowMessage(MemoryMessage()); }

HeldErrors::HeldErrors() : m_previous(CurrentHolder()) { CurrentHolder() = this; }

HeldErrors::~HeldErrors() {
  CurrentHolder() = m_previous;
  // An error its owner did not show is not lost.
  ShowFirst();
}

void HeldErrors::Hold(const QString& text) {
  if (m_bHeld) return;
  m_bHeld = true;
  m_first = text;
}

std::optional<QString> HeldErrors::Take() {
  if (!m_bHeld) return std::nullopt;
  m_bHeld = false;
  return std::exchange(m_first, QString());
}

void HeldErrors::ShowFirst() {
  if (!m_bHeld) return;
  m_bHeld = false;
  const QString text = std::exchange(m_first, QString());
  if (m_previous != nullptr) {
    m_previous->Hold(text);
    return;
  }
  Platform::Instance().SystemMessageBox(text, MB_OK);
}

} // namespace ErrorGuard
