#include "data/engine/ErrorGuard.h"

#include "common/FieldDictionary.h"
#include "platform/Platform.h"

#include <QRegularExpression>

#include <sqlite3.h>

#include <cerrno>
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

// What the close and the next start do about a damaged library, and what staff may do instead.
const QString kDamageAdvice =
    u" Bitte beenden Sie TAVIK: Beim Beenden wird die Festplattensicherung nicht mit der "
    u"beschädigten Datenbank überschrieben, und beim nächsten Start wird die Datenbank geprüft und "
    u"wenn nötig die Festplattensicherung zurückgeschrieben. Sie können auch eine gesicherte "
    u"Datenbank einlesen."_s;

const QString kReadOnlySentence =
    u"Die Datenbank kann nicht geändert werden, weil die Datenbankdatei oder ihr Ordner "
    u"schreibgeschützt ist. Bitte lassen Sie die Schreibrechte für die Datenbank einrichten."_s;

// A table or column the library lacks: a file cut short reads as one without tables.
QString MissingPartSentence() {
  return u"Die Aktion wurde nicht ausgeführt, weil in der Datenbank eine Tabelle oder ein Feld "
         u"fehlt: Die Datenbank ist beschädigt oder nicht mehr vollständig vorhanden."_s +
         kDamageAdvice;
}

// The engine's words for a table or column its statement names and the file lacks.
bool NamesAMissingPart(const QString& description) {
  return description.startsWith(u"no such table:"_s) ||
         description.startsWith(u"no such column:"_s) ||
         description.contains(u" has no column named "_s);
}

// A file the engine could not open beside the library (its journal, mostly): a folder it may not
// write into, or a file system mounted read-only, is a write-protected library; anything else
// a folder or drive out of reach.
QString CannotOpenSentence(const DbException& error) {
  switch (error.SystemError()) {
    case EROFS:
    case EACCES:
    case EPERM:
      return kReadOnlySentence;
    default:
      return u"Die Datenbankdatei oder eine Datei in ihrem Ordner konnte nicht geöffnet werden. "
             u"Bitte prüfen Sie, ob das Laufwerk oder die Netzwerkverbindung der Datenbank "
             u"erreichbar ist, und versuchen Sie es dann noch einmal."_s;
  }
}

// A rule of the database that refused a value without the sentence naming it: a caller's own
// sentence of what failed says more.
bool IsUnnamedRule(const DbException& error) {
  switch (error.Code()) {
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY:
    case SQLITE_CONSTRAINT_FOREIGNKEY:
      return false;
    case SQLITE_CONSTRAINT_CHECK:
      return TooLongColumn(error.Description()).isEmpty();
    default:
      break;
  }
  const int primary = error.Code() & 0xFF;
  return error.Code() < 0x10000 && (primary == SQLITE_CONSTRAINT || primary == SQLITE_MISMATCH);
}

// The sentences that speak of the library's own file: its damage, a part of it missing, a file
// that cannot be opened.
bool SpeaksOfTheLibraryFile(const DbException& error) {
  if (error.Code() == DbException::kMissingPart) return true;
  if (error.Code() >= 0x10000) return false;
  switch (error.Code() & 0xFF) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_FORMAT:
    case SQLITE_CANTOPEN:
      return true;
    case SQLITE_ERROR:
      return NamesAMissingPart(error.Description());
    default:
      return false;
  }
}

// What the operator reads for an engine error by its kind: a German sentence saying what
// happened and what to do; empty for the errors no operator can act on (the program's own
// faults), which the caller's sentence or the internal error's describes.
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
      if (column.isEmpty()) break;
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
    case DbException::kMissingPart:
      return MissingPartSentence();
    case DbException::kSchemaNotMendable:
      return u"Die Datenbank enthält einen Fehler, den TAVIK nicht beheben kann; sie wurde nicht "
             u"verändert. Bitte senden Sie Ihre Datenbank umgehend an Velmor zur Korrektur eines "
             u"Datenfehlers."_s;
    case DbException::kForeignDatabase:
    case DbException::kLockFileUnusable:
    case DbException::kKeysExhausted:
    case DbException::kRefusedValues:
    case DbException::kWritesStopped:
      return text;
    default:
      break;
  }
  // This layer's other errors are the program's faults.
  if (error.Code() >= 0x10000) return QString();
  switch (error.Code() & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_PROTOCOL:
      return u"Die Datenbank wird gerade von einem anderen Arbeitsplatz bearbeitet. Bitte "
             u"versuchen "
             "Sie es in einem Augenblick noch einmal."_s;
    case SQLITE_READONLY:
      return kReadOnlySentence;
    case SQLITE_CANTOPEN:
      return CannotOpenSentence(error);
    case SQLITE_PERM:
      return u"Die Datenbank hat den Zugriff verweigert: Dieses Benutzerkonto darf die "
             u"Datenbankdatei oder ihren Ordner nicht so benutzen. Bitte lassen Sie die Rechte für "
             u"die Datenbank einrichten."_s;
    case SQLITE_FULL:
      return u"Die Änderung konnte nicht gespeichert werden, weil auf dem Laufwerk der Datenbank "
             "kein Platz mehr frei ist. Bitte schaffen Sie Platz auf dem Laufwerk und versuchen "
             "Sie "
             "es dann noch einmal."_s;
    case SQLITE_TOOBIG:
      return u"Der eingegebene Text ist zu lang. Bitte kürzen Sie ihn."_s;
    case SQLITE_IOERR:
    case SQLITE_NOLFS:
      return u"Die Datenbankdatei konnte nicht gelesen oder geschrieben werden. Bitte prüfen Sie "
             u"das Laufwerk oder die Netzwerkverbindung der Datenbank und versuchen Sie es dann "
             u"noch einmal."_s;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_FORMAT:
      // What the close does with a damaged library: it keeps the hard-disk copy from it.
      return (error.EndedTransaction()
                  ? u"Die Änderungen wurden nicht gespeichert, weil die Datenbank beschädigt ist."_s
                  : u"Die Aktion wurde nicht ausgeführt, weil die Datenbank beschädigt ist."_s) +
             kDamageAdvice;
    case SQLITE_ERROR:
      // Other statement errors are the program's.
      return NamesAMissingPart(text) ? MissingPartSentence() : QString();
    case SQLITE_CONSTRAINT:
    case SQLITE_MISMATCH:
      return u"Die Änderung wurde nicht gespeichert, weil ein Wert nicht zu den Regeln der "
             u"Datenbank passt (zum Beispiel ein leeres Feld, das einen Wert braucht). Bitte "
             u"prüfen "
             u"Sie die Eingaben und versuchen Sie es noch einmal."_s;
    case SQLITE_ABORT:
    case SQLITE_INTERRUPT:
      return u"Die Aktion wurde abgebrochen, bevor sie fertig war; es wurde nichts gespeichert. "
             u"Bitte versuchen Sie es noch einmal."_s;
    case SQLITE_SCHEMA:
      return u"Der Aufbau der Datenbank wurde eben an einem anderen Arbeitsplatz geändert. Bitte "
             u"versuchen Sie es noch einmal."_s;
    case SQLITE_NOMEM:
      return ErrorGuard::MemoryMessage();
    default:
      return QString();
  }
}

// The engine's own text behind the sentence, for support.
QString EngineText(const DbException& error) {
  return u"\n\n(Meldung der Datenbank: "_s + error.Description() + u')';
}

// What is said of an engine error no operator can cause or mend, where the caller does not say
// what failed.
const QString kInternalSentence =
    u"Bei dieser Aktion ist ein interner Fehler aufgetreten; sie wurde nicht ausgeführt. Bitte "
    u"versuchen Sie es noch einmal. Tritt der Fehler wieder auf, beenden Sie TAVIK und starten "
    u"Sie es neu."_s;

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
  const QString engineText = EngineText(error);
  QString sentence = OperatorSentence(error);
  // The caller knows better what failed where the guard would speak of the program's fault or of
  // a rule it cannot name.
  if (!whatFailed.isEmpty() && (sentence.isEmpty() || IsUnnamedRule(error)))
    return whatFailed + engineText;
  if (sentence.isEmpty()) {
    // This layer's own texts without a code are German sentences already.
    if (error.Code() == 0) return error.Description();
    sentence = kInternalSentence;
  }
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
  // Another workstation's write is the whole story: the engine's English would only stand beside
  // a sentence that says it.
  if (error.IsBusy()) return sentence;
  return sentence + engineText;
}

QString OtherDatabaseMessage(const DbException& error, const QString& whatFailed) {
  if (SpeaksOfTheLibraryFile(error)) return whatFailed + EngineText(error);
  return OperatorMessage(error, whatFailed);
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
