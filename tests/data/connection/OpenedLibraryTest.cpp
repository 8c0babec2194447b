#include "support/BackupDatabases.h"
#include "support/FileBytes.h"
#include "support/LibraryNotices.h"
#include "support/ScriptedQuestions.h"
#include "support/StartedLibrary.h"

#include "common/Clock.h"
#include "data/connection/CopyRecord.h"
#include "data/connection/DatabaseConnection.h"
#include "data/connection/KeptAsideFiles.h"
#include "data/connection/LastSeenNote.h"
#include "data/connection/LibraryRescue.h"
#include "data/connection/WriteBackMark.h"
#include "data/engine/AtomicWrite.h"
#include "data/engine/Database.h"
#include "data/engine/Statement.h"
#include "data/tables/Books.h"
#include "data/tables/Info.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

using namespace Qt::StringLiterals;
using namespace LibraryNotices;

namespace {

// The library the program opened, and what happens to its file while the program runs: a file
// deleted, renamed, another moved over it (a restore at another workstation, a copy by hand) or
// copied over it in place.
class OpenedLibraryTest : public StartedLibraryTest {
protected:
  void SetUp() override {
    StartedLibraryTest::SetUp();
    MakeDatabase(DatabasePath(), u"Unsere Schule"_s);
    ASSERT_TRUE(QFile::copy(DatabasePath(), HardDiskCopyPath()));
    other = sources.filePath(u"andere.db"_s);
    MakeDatabase(other, u"Andere Schule"_s);
    NumberAsLibrary(other, kOtherLibraryNumber);
  }

  // A title stored as the title dialog stores it; whether it was.
  static bool StoreTitle(const QString& title) {
    Books books(g_pDatabase);
    return AtomicWrite::Run(*g_pDatabase, [&books, &title] {
      if (!books.AddNew()) return false;
      books.SetTitle(title);
      books.SetSearchTitle(title.toLower());
      return books.Update();
    });
  }

  // The titles of the library at path (the program's open one without a path), in the order
  // stored.
  static QStringList TitlesIn(const QString& path = QString()) {
    Database db;
    if (!path.isEmpty()) db.Open(path, false);
    Statement read(path.isEmpty() ? *g_pDatabase : db,
                   u"SELECT Title FROM BooksTab ORDER BY BookID"_s, Statement::Dialect::Native);
    QStringList titles;
    while (read.Step())
      titles << read.ColumnText(0);
    return titles;
  }

  // The library in a folder of its own, which the program folder's settings name (a share, or a
  // folder the library was moved into); the program folder stays where it is.
  QString LibraryInAFolderOfItsOwn() {
    const QString library = sources.filePath(u"bibliothek"_s);
    EXPECT_TRUE(QDir().mkpath(library));
    g_strDatabaseFolder = library;
    EXPECT_TRUE(WriteIniFile());
    MakeDatabase(DatabasePath(), u"Unsere Schule"_s);
    EXPECT_TRUE(QFile::copy(DatabasePath(), HardDiskCopyPath()));
    return library;
  }

  QString other;
};

} // namespace

// Each case the way the file went, what a write after it and the close then say, and where the
// library is afterwards. The desk's day before it is never lost, nothing goes into another
// library, and the hard-disk copy never takes another file.
TEST_F(OpenedLibraryTest, TheProgramKeepsTheLibraryItOpenedWhateverBecomesOfItsFile) {
  const QString db = DatabasePath();
  const QString saved = folder.Dir().filePath(u"tavik_gerettet.db"_s);
  const QString copy = HardDiskCopyPath();
  enum class Afterwards { BackUnderItsName, SavedBeside, Refused };
  struct Case {
    const char* name;
    std::function<bool(const QString& db, const QString& other)> happen;
    QString happened;
    Afterwards afterwards;
  };
  const Case cases[] = {
      {"deleted", [](const QString& db, const QString&) { return QFile::remove(db); },
       u"gelöscht oder in einen anderen Ordner verschoben"_s, Afterwards::BackUnderItsName},
      {"renamed",
       [](const QString& db, const QString&) { return QFile::rename(db, db + u".alt"_s); },
       u"in '"_s + db + u".alt' umbenannt"_s, Afterwards::BackUnderItsName},
      {"another file moved over it",
       [](const QString& db, const QString& other) {
         return std::rename(QFile::encodeName(other).constData(),
                            QFile::encodeName(db).constData()) == 0;
       },
       u"durch eine andere Datei ersetzt"_s, Afterwards::SavedBeside},
      {"copied over in place",
       [](const QString& db, const QString& other) { return WriteBytes(db, BytesOf(other)); },
       u"mit einer anderen Datenbank überschrieben"_s, Afterwards::Refused},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const QString& path : QStringList{db, copy, saved, db + u".alt"_s, other})
      QFile::remove(path);
    MakeDatabase(db, u"Unsere Schule"_s);
    ASSERT_TRUE(QFile::copy(db, copy));
    MakeDatabase(other, u"Andere Schule"_s);
    NumberAsLibrary(other, kOtherLibraryNumber);
    const QByteArray copyBefore = BytesOf(copy);
    const QByteArray otherLibrary = BytesOf(other);
    platform.clearRecords();

    ASSERT_EQ(OpenDatabaseChecked(), kResultDone);
    ASSERT_TRUE(StoreTitle(u"Vorher"_s));
    ASSERT_TRUE(c.happen(db, other));
    const QString start = u"Die Datenbankdatei '"_s + db + u"' wurde "_s + c.happened +
                          u", während TAVIK sie benutzte."_s;

    // The day's next write is refused in German, saying what happened and where the library is.
    platform.queueMessageAnswer(IDOK);
    EXPECT_FALSE(StoreTitle(u"Nachher"_s));
    ASSERT_EQ(platform.messages().size(), 1u);
    const QString refused = platform.messages()[0].text;
    switch (c.afterwards) {
      case Afterwards::BackUnderItsName:
        EXPECT_EQ(refused, start +
                               u" TAVIK hat die Datenbank mit allen bis dahin gespeicherten "
                               u"Änderungen wieder unter diesem Namen gespeichert. Die Änderung "
                               u"wurde nicht gespeichert. Bitte beenden Sie TAVIK und starten Sie "
                               u"es neu, um weiterzuarbeiten."_s);
        break;
      case Afterwards::SavedBeside:
        EXPECT_EQ(refused, start +
                               u" TAVIK hat die bisherige Datenbank mit allen bis dahin "
                               u"gespeicherten Änderungen unter '"_s +
                               saved +
                               u"' gespeichert; die Datei unter dem alten Namen bleibt, wie sie "
                               u"ist. Die Änderung wurde nicht gespeichert. Bitte beenden Sie "
                               u"TAVIK und lassen Sie prüfen, welche der beiden Dateien die "
                               u"Datenbank sein soll."_s);
        break;
      case Afterwards::Refused:
        EXPECT_EQ(refused, start +
                               u" Damit nichts in die falsche Datenbank geschrieben wird, wurde "
                               u"die Änderung nicht gespeichert, und TAVIK nimmt keine Änderungen "
                               u"mehr an. Bitte beenden Sie TAVIK und lassen Sie prüfen, welche "
                               u"Datenbank unter diesem Namen liegen soll."_s);
        break;
    }

    // The close says it again, in its words; it judges and copies nothing but the library.
    {
      ScriptedQuestions asked;
      asked.Answer(1);
      CloseDatabase(true);
      ASSERT_EQ(asked.Texts().size(), 1);
      EXPECT_TRUE(asked.Texts()[0].startsWith(start)) << asked.Texts()[0].toStdString();
      EXPECT_FALSE(asked.Texts()[0].contains(u"Die Änderung wurde nicht gespeichert"_s));
    }
    switch (c.afterwards) {
      case Afterwards::BackUnderItsName:
        // The library with the day's work is under its name, and the copy was made from it.
        EXPECT_EQ(TitlesIn(db), QStringList{u"Vorher"_s});
        EXPECT_EQ(InstitutionOf(db), u"Unsere Schule"_s);
        EXPECT_EQ(TitlesIn(copy), QStringList{u"Vorher"_s});
        break;
      case Afterwards::SavedBeside:
        EXPECT_EQ(TitlesIn(saved), QStringList{u"Vorher"_s});
        EXPECT_EQ(InstitutionOf(saved), u"Unsere Schule"_s);
        EXPECT_EQ(BytesOf(db), otherLibrary);
        EXPECT_EQ(BytesOf(copy), copyBefore);
        break;
      case Afterwards::Refused:
        EXPECT_EQ(BytesOf(db), otherLibrary);
        EXPECT_EQ(BytesOf(copy), copyBefore);
        EXPECT_FALSE(QFileInfo::exists(saved));
        break;
    }
    EXPECT_FALSE(QFileInfo::exists(WriteBackMark::PathFor(db)));
    // The next start opens what lies under the name, as it is; the library saved beside it is
    // offered, and staff leave it aside.
    ScriptedQuestions asked;
    if (c.afterwards == Afterwards::SavedBeside) asked.Answer(1);
    ASSERT_EQ(OpenDatabaseChecked(), kResultDone);
    EXPECT_EQ(g_pInfoSet->m_Per_Institution, c.afterwards == Afterwards::BackUnderItsName
                                                 ? u"Unsere Schule"_s
                                                 : u"Andere Schule"_s);
    DeleteTableObjects();
  }
}

// The file gone before the day's first write, found by the close alone: the close saves the
// library as a write would, and says so.
TEST_F(OpenedLibraryTest, TheCloseFindsTheFileGoneAndSavesTheLibrary) {
  ASSERT_EQ(OpenDatabaseChecked(), kResultDone);
  ASSERT_TRUE(StoreTitle(u"Vorher"_s));
  ASSERT_TRUE(QFile::remove(DatabasePath()));
  ScriptedQuestions asked;
  asked.Answer(1);
  CloseDatabase(true);
  EXPECT_EQ(asked.Texts(),
            QStringList{u"Die Datenbankdatei '"_s + DatabasePath() +
                        u"' wurde gelöscht oder in einen anderen Ordner verschoben, während TAVIK "
                        u"sie benutzte. TAVIK hat die Datenbank mit allen bis dahin gespeicherten "
                        u"Änderungen wieder unter diesem Namen gespeichert."_s});
  EXPECT_EQ(TitlesIn(DatabasePath()), QStringList{u"Vorher"_s});
  EXPECT_EQ(TitlesIn(HardDiskCopyPath()), QStringList{u"Vorher"_s});
}

// The library cannot be saved when its file went (a full disk): the write says so and that the
// close tries again. The close saves it once there is room. Without room it used to close the
// connection all the same, with the deleted file the day's work in it; the close now keeps the
// library open, says where room is needed, and tries again until it can save it. Escape and the
// close box at that box try again too: they did nothing, and staff were left in front of it.
TEST_F(OpenedLibraryTest, ALibraryThatCouldNotBeSavedIsSavedAgainAtTheClose) {
  const QString db = DatabasePath();
  const QString gone = u"Die Datenbankdatei '"_s + db +
                       u"' wurde gelöscht oder in einen anderen Ordner verschoben, während TAVIK "
                       u"sie benutzte."_s;
  const QString noRoom =
      u" TAVIK konnte die Datenbank nicht sichern, weil auf dem Laufwerk von '"_s +
      folder.Dir().path() + u"' kein Platz mehr frei ist."_s;
  const QString savedBack = gone + u" TAVIK hat die Datenbank mit allen bis dahin gespeicherten "
                                   u"Änderungen wieder unter diesem Namen gespeichert."_s;
  const QString retry = gone + noRoom +
                        u" Bitte schaffen Sie dort Platz. Bis dahin hält TAVIK die Datenbank mit "
                        u"allen gespeicherten Änderungen geöffnet; wählen Sie danach 'Erneut "
                        u"versuchen', oder wählen Sie mit 'anderes Verzeichnis' ein Verzeichnis, "
                        u"in dem TAVIK sie sichern soll."_s;
  for (const int asksBeforeRoom : {0, 2}) {
    SCOPED_TRACE(asksBeforeRoom);
    for (const QString& path : {db, HardDiskCopyPath()})
      QFile::remove(path);
    MakeDatabase(db, u"Unsere Schule"_s);
    ASSERT_TRUE(QFile::copy(db, HardDiskCopyPath()));
    platform.clearRecords();
    ASSERT_EQ(OpenDatabaseChecked(), kResultDone);
    ASSERT_TRUE(StoreTitle(u"Vorher"_s));
    ASSERT_TRUE(QFile::remove(db));
    platform.setDiskFull(true);
    platform.queueMessageAnswer(IDOK);
    EXPECT_FALSE(StoreTitle(u"Nachher"_s));
    ASSERT_EQ(platform.messages().size(), 1u);
    EXPECT_EQ(platform.messages()[0].text,
              gone + noRoom +
                  u" Die Änderung wurde nicht gespeichert. Bitte schaffen Sie dort Platz. Beim "
                  u"Beenden versucht TAVIK noch einmal, die Datenbank zu sichern."_s);
    ScriptedQuestions asked;
    QStringList said;
    if (asksBeforeRoom == 0) platform.setDiskFull(false);
    for (int ask = 1; ask <= asksBeforeRoom; ++ask) {
      said << retry;
      // Staff press Escape first; they make room before they answer the last time.
      if (ask < asksBeforeRoom) {
        asked.AnswerEscape();
        continue;
      }
      asked.Answer(1, [this] { platform.setDiskFull(false); });
    }
    said << savedBack;
    asked.Answer(1);
    CloseDatabase(true);
    EXPECT_EQ(asked.Texts(), said);
    for (const FakePlatform::Message& message : platform.messages())
      EXPECT_FALSE(message.text.contains(u"beschädigt"_s)) << message.text.toStdString();
    EXPECT_EQ(TitlesIn(db), QStringList{u"Vorher"_s});
    EXPECT_EQ(TitlesIn(HardDiskCopyPath()), QStringList{u"Vorher"_s});
    EXPECT_TRUE(QDir(folder.Dir().path()).entryList({u"tavik_gerettet*"_s}).isEmpty());
    ASSERT_EQ(asked.Asked()[0].captions,
              (asksBeforeRoom == 0 ? QStringList{u"OK"_s}
                                   : QStringList{u"Erneut versuchen"_s, u"anderes Verzeichnis"_s}));
  }
}

// Between two starts an older state of the library went under its name (copied back by hand or by
// a folder-syncing tool): it was opened without a word, and its close overwrote the newer hard-disk
// copy, so the day's rows were gone from both files. Staff are asked which of the two files is the
// library, told by the record which holds the later changes (the older state here is the file
// changed last); the other is kept aside unchanged, numbered, named in the notice that follows,
// and nothing changes before they answer; the next start leaves it quiet. A backup of an older
// state read in is asked about at the restore, which keeps the library it replaces; the start
// after it opens the restored library without a question.
TEST_F(OpenedLibraryTest, AnOlderStateUnderTheNameIsNeverOpenedWithoutAQuestion) {
  const QString db = DatabasePath();
  const QString copy = HardDiskCopyPath();
  const QString older = sources.filePath(u"aelter.db"_s);
  const QStringList before{u"Vorher"_s};
  const QStringList today{u"Vorher"_s, u"Heute"_s};
  const struct {
    const char* name;
    int answer;
    QString aside; // where the file not chosen is kept
    QStringList library;
  } cases[] = {
      {"'TAVIK beenden'", 1, u"tavik_nicht_gewaehlt.db"_s, {}},
      {"the hard-disk copy", 2, u"tavik_nicht_gewaehlt.db"_s, today},
      {"the older library", 3, u"tavik_nicht_gewaehlt.db"_s, before},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const QString& path : {db, copy, CopyRecord::PathFor(copy), older})
      QFile::remove(path);
    MakeDatabase(db, u"Unsere Schule"_s);
    ASSERT_TRUE(QFile::copy(db, copy));
    for (const QString& title : today) {
      ASSERT_EQ(OpenDatabaseChecked(), kResultDone);
      ASSERT_TRUE(StoreTitle(title));
      CloseDatabase(true);
      if (title == before.first()) ASSERT_TRUE(QFile::copy(db, older));
    }
    ASSERT_TRUE(QFile::remove(db));
    ASSERT_TRUE(QFile::copy(older, db));
    const QString aside = folder.Dir().filePath(c.aside);
    const QString question =
        u"Die Datenbank "_s + Named(db, u"Unsere Schule"_s) +
        u" ist ein älterer Stand als die Festplattensicherung "_s +
        Named(copy, u"Unsere Schule"_s) +
        u", die TAVIK beim letzten Beenden angelegt hat. Mit 'Festplattensicherung' arbeitet "
        u"TAVIK mit der Festplattensicherung weiter, mit 'ältere Datenbank' mit der älteren "
        u"Datenbank. Die Datei, die Sie nicht wählen, bleibt unverändert als '"_s +
        aside + u"' erhalten. Mit 'TAVIK beenden' bleibt alles, wie es ist."_s;
    QStringList notice;
    if (c.library == today)
      notice << u"TAVIK arbeitet mit der Festplattensicherung weiter; sie liegt jetzt unter '"_s +
                    db + u"'. Die ältere Datenbank wurde unverändert als '"_s + aside +
                    u"' aufbewahrt."_s;
    else if (c.library == before)
      notice << u"TAVIK arbeitet mit der älteren Datenbank '"_s + db +
                    u"' weiter. Die Festplattensicherung wurde unverändert als '"_s + aside +
                    u"' aufbewahrt; beim nächsten Beenden legt TAVIK eine neue an."_s;
    {
      ScriptedQuestions asked;
      asked.Answer(c.answer);
      if (!notice.isEmpty()) asked.Answer(1);
      EXPECT_EQ(OpenDatabaseChecked(), c.library.isEmpty() ? kResultGaveUp : kResultDone);
      ASSERT_EQ(asked.Asked().size(), 1u + notice.size());
      EXPECT_EQ(asked.Asked()[0].text, question);
      EXPECT_EQ(
          asked.Asked()[0].captions,
          (QStringList{u"TAVIK beenden"_s, u"Festplattensicherung"_s, u"ältere Datenbank"_s}));
      EXPECT_EQ(asked.Texts().mid(1), notice);
      CloseDatabase(true);
    }
    if (c.library.isEmpty()) {
      EXPECT_EQ(TitlesIn(db), before);
      EXPECT_EQ(TitlesIn(copy), today);
      EXPECT_FALSE(QFileInfo::exists(aside));
      continue;
    }
    EXPECT_EQ(TitlesIn(db), c.library);
    EXPECT_EQ(TitlesIn(copy), c.library);
    EXPECT_EQ(TitlesIn(aside), c.library == today ? before : today);
    // The file not chosen was named as it was kept: it stays, unchanged, and the next start
    // leaves it quiet, though it holds a day the library lacks.
    const QByteArray kept = BytesOf(aside);
    ScriptedQuestions asked; // none
    ASSERT_EQ(OpenDatabaseChecked(), kResultDone);
    CloseDatabase(true);
    EXPECT_EQ(BytesOf(aside), kept);
    ASSERT_TRUE(KeptAsideFiles::Remove(aside));
  }
  // The backup made of the older state, read in by the program after a later day: staff are
  // asked, and the library it replaces is kept with the later day.
  ASSERT_EQ(OpenDatabaseChecked(), kResultDone);
  ASSERT_TRUE(StoreTitle(u"Danach"_s));
  CloseDatabase(true);
  const QStringList replacedTitles = TitlesIn(db);
  const QString replaced = folder.Dir().filePath(u"tavik_ersetzt.db"_s);
  ScriptedQuestions asked;
  asked.Answer(2); // "Ja, einlesen"
  asked.Answer(1);
  ASSERT_EQ(RestoreBackup(BackupOf(older)), kResultDone);
  ASSERT_EQ(OpenDatabaseChecked(), kResultDone);
  ASSERT_EQ(asked.Texts().size(), 2);
  EXPECT_TRUE(asked.Texts()[0].contains(u" enthält einen älteren Stand dieser Datenbank als die "
                                        u"bisherige Datenbank "_s))
      << asked.Texts()[0].toStdString();
  EXPECT_TRUE(asked.Texts()[1].startsWith(u"Datenbank erfolgreich eingelesen. Die bisherige "
                                          u"Datenbank "_s))
      << asked.Texts()[1].toStdString();
  EXPECT_EQ(TitlesIn(db), before);
  EXPECT_EQ(TitlesIn(replaced), replacedTitles);
  EXPECT_TRUE(replacedTitles.contains(u"Danach"_s));
}

namespace {

// Days stored and closed one after the other: the copy's record counts the library's changes.
void CloseDays(const QStringList& titles, const std::function<bool(const QString&)>& store) {
  for (const QString& title : titles) {
    ASSERT_EQ(OpenDatabaseChecked(), kResultDone);
    ASSERT_TRUE(store(title));
    CloseDatabase(true);
  }
}

} // namespace

// The file deleted or renamed while the program has the library open, after days whose closes
// recorded the library's state beside the copy: the session saves the library back under its name
// with every row, the file it saved goes on from that state, so the close refreshes the copy from
// it and neither start after it calls it an older state.
TEST_F(OpenedLibraryTest, TheLibrarySavedBackUnderItsNameIsNoOlderState) {
  const QString db = DatabasePath();
  const QString copy = HardDiskCopyPath();
  const QStringList week{u"Montag"_s, u"Dienstag"_s, u"Mittwoch"_s};
  const struct {
    const char* name;
    std::function<bool()> happen;
  } cases[] = {
      {"deleted", [&db] { return QFile::remove(db); }},
      {"renamed", [&db] { return QFile::rename(db, db + u".alt"_s); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const QString& path : QStringList{db, copy, CopyRecord::PathFor(copy), db + u".alt"_s})
      QFile::remove(path);
    MakeDatabase(db, u"Unsere Schule"_s);
    ASSERT_TRUE(QFile::copy(db, copy));
    CloseDays(week.mid(0, 2), &StoreTitle);
    ASSERT_TRUE(QFileInfo::exists(CopyRecord::PathFor(copy)));

    ASSERT_EQ(OpenDatabaseChecked(), kResultDone);
    ASSERT_TRUE(StoreTitle(week[2]));
    ASSERT_TRUE(c.happen());
    {
      ScriptedQuestions asked;
      asked.Answer(1);
      CloseDatabase(true);
      ASSERT_EQ(asked.Texts().size(), 1);
      EXPECT_TRUE(asked.Texts()[0].endsWith(u" TAVIK hat die Datenbank mit allen bis dahin "
                                            u"gespeicherten Änderungen wieder unter diesem Namen "
                                            u"gespeichert."_s))
          << asked.Texts()[0].toStdString();
    }
    EXPECT_EQ(TitlesIn(db), week);
    EXPECT_EQ(TitlesIn(copy), week);
    for (int start = 1; start <= 2; ++start) {
      SCOPED_TRACE(start);
      ScriptedQuestions asked; // none
      ASSERT_EQ(OpenDatabaseChecked(), kResultDone);
      CloseDatabase(true);
    }
    EXPECT_EQ(TitlesIn(db), week);
    EXPECT_EQ(TitlesIn(copy), week);
  }
}

// Another file moved over the library while the program has it open: the session's rows are
// saved beside the name. Taken at the next start with "Verwenden", the rescue goes on from the
// state the last close recorded: no question about an older state follows, then or later.
TEST_F(OpenedLibraryTest, ARescueTakenAtTheStartIsNoOlderState) {
  const QString db = DatabasePath();
  const QString copy = HardDiskCopyPath();
  const QString saved = folder.Dir().filePath(u"tavik_gerettet.db"_s);
  const QStringList week{u"Montag"_s, u"Dienstag"_s, u"Mittwoch"_s};
  CloseDays(week.mid(0, 2), &StoreTitle);
  ASSERT_EQ(OpenDatabaseChecked(), kResultDone);
  ASSERT_TRUE(StoreTitle(week[2]));
  ASSERT_EQ(std::rename(QFile::encodeName(other).constData(), QFile::encodeName(db).constData()),
            0);
  {
    ScriptedQuestions asked;
    asked.Answer(1);
    CloseDatabase(true);
  }
  ASSERT_EQ(TitlesIn(saved), week);
  {
    ScriptedQuestions asked;
    asked.Answer(2); // "Verwenden"
    ASSERT_EQ(OpenDatabaseChecked(), kResultDone);
    ASSERT_EQ(asked.Asked().size(), 1u);
    EXPECT_EQ(asked.Asked()[0].captions, (QStringList{u"Beiseite lassen"_s, u"Verwenden"_s}));
    CloseDatabase(true);
  }
  const QString replaced = folder.Dir().filePath(u"tavik_ersetzt.db"_s);
  EXPECT_EQ(InstitutionOf(replaced), u"Andere Schule"_s);
  // The other library set aside was named when staff took the rescue: it stays, unchanged and
  // quiet, and nothing calls the rescue taken an older state.
  const QByteArray otherKept = BytesOf(replaced);
  ScriptedQuestions asked; // none
  ASSERT_EQ(OpenDatabaseChecked(), kResultDone);
  CloseDatabase(true);
  EXPECT_EQ(BytesOf(replaced), otherKept);
  EXPECT_EQ(TitlesIn(db), week);
  EXPECT_EQ(TitlesIn(copy), week);
}

// A rescue of the last close, changed later than the hard-disk copy, beside a library that holds
// a day more: the library holds every change the rescue holds, so the rescue is not offered as
// newer; it is left as it is, unnamed, and the library keeps its place.
TEST_F(OpenedLibraryTest, ARescueTheLibraryContinuesIsLeftAsideUnasked) {
  const QString db = DatabasePath();
  const QString copy = HardDiskCopyPath();
  const QString saved = folder.Dir().filePath(u"tavik_gerettet.db"_s);
  const QString lastClose = sources.filePath(u"montag.db"_s);
  CloseDays({u"Montag"_s}, &StoreTitle);
  ASSERT_TRUE(QFile::copy(db, lastClose));
  // The day after, closed without the maintained close: the copy stays the last close's.
  ASSERT_EQ(OpenDatabaseChecked(), kResultDone);
  ASSERT_TRUE(StoreTitle(u"Dienstag"_s));
  CloseDatabase(false);
  ASSERT_TRUE(QFile::copy(lastClose, saved));
  // Noted as the program notes a rescue it saves beside the name.
  LibraryRescue::NoteAsSaved(saved);
  {
    QFile older(copy);
    ASSERT_TRUE(older.open(QIODevice::ReadWrite));
    ASSERT_TRUE(older.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                                  QFileDevice::FileModificationTime));
  }
  const QByteArray rescue = BytesOf(saved);
  for (int start = 1; start <= 2; ++start) {
    SCOPED_TRACE(start);
    ScriptedQuestions asked; // none
    ASSERT_EQ(OpenDatabaseChecked(), kResultDone);
    CloseDatabase(true);
  }
  EXPECT_EQ(TitlesIn(db), (QStringList{u"Montag"_s, u"Dienstag"_s}));
  EXPECT_EQ(BytesOf(saved), rescue);
  EXPECT_FALSE(QFileInfo::exists(folder.Dir().filePath(u"tavik_ersetzt.db"_s)));
}

// The same rescue after the backup's compaction, which forgot the copy's record until the next
// close: without it the rescue was offered as newer, and "Verwenden" set the library's later day
// aside. The compacted file goes on from the library's state, so the rescue stays quiet.
TEST_F(OpenedLibraryTest, ARescueTheLibraryContinuesIsNotOfferedAfterTheBackupsCompaction) {
  const QString db = DatabasePath();
  const QString saved = folder.Dir().filePath(u"tavik_gerettet.db"_s);
  CloseDays({u"Montag"_s}, &StoreTitle);
  ASSERT_TRUE(QFile::copy(db, saved));
  LibraryRescue::NoteAsSaved(saved);
  {
    ScriptedQuestions asked; // none
    ASSERT_EQ(OpenDatabaseChecked(), kResultDone);
  }
  ASSERT_TRUE(StoreTitle(u"Dienstag"_s));
  // The backup's close and compaction, the program alone on the library.
  ASSERT_EQ(CloseDatabase(false), ClosedLibrary::UnderItsName);
  ASSERT_EQ(CompactDatabase(), kResultDone);
  {
    QFile older(HardDiskCopyPath());
    ASSERT_TRUE(older.open(QIODevice::ReadWrite));
    ASSERT_TRUE(older.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                                  QFileDevice::FileModificationTime));
  }
  ScriptedQuestions asked; // none
  ASSERT_EQ(OpenDatabaseChecked(), kResultDone);
  EXPECT_EQ(TitlesIn(db), (QStringList{u"Montag"_s, u"Dienstag"_s}));
  EXPECT_TRUE(QFileInfo::exists(saved));
}

// Another library copied over the file in place (the same file, new bytes), then the file renamed
// or another moved over it: the file the program holds no longer holds its library, so nothing
// of it is saved, and no notice promises the library's rows. Staff read that the file was
// overwritten and that the hard-disk copy holds the last close.
TEST_F(OpenedLibraryTest, AFileOverwrittenInPlaceIsNeverSavedAsTheLibrary) {
  const QString db = DatabasePath();
  const QString copy = HardDiskCopyPath();
  const QString saved = folder.Dir().filePath(u"tavik_gerettet.db"_s);
  const QString third = sources.filePath(u"dritte.db"_s);
  const struct {
    const char* name;
    std::function<bool()> then;
  } cases[] = {
      {"then renamed", [&db] { return QFile::rename(db, db + u".alt"_s); }},
      {"then another moved over it",
       [&db, &third] {
         return std::rename(QFile::encodeName(third).constData(),
                            QFile::encodeName(db).constData()) == 0;
       }},
  };
  const QString overwritten = u"Die Datenbankdatei '"_s + db +
                              u"' wurde mit einer anderen Datenbank überschrieben, während TAVIK "
                              u"sie benutzte."_s;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const QString& path : QStringList{db, copy, saved, db + u".alt"_s, third})
      QFile::remove(path);
    MakeDatabase(db, u"Unsere Schule"_s);
    ASSERT_TRUE(QFile::copy(db, copy));
    MakeDatabase(third, u"Dritte Schule"_s);
    NumberAsLibrary(third, kOtherLibraryNumber + 1);
    const QByteArray copyBefore = BytesOf(copy);
    platform.clearRecords();

    ASSERT_EQ(OpenDatabaseChecked(), kResultDone);
    ASSERT_TRUE(StoreTitle(u"Vorher"_s));
    ASSERT_TRUE(WriteBytes(db, BytesOf(other)));
    ASSERT_TRUE(c.then());
    platform.queueMessageAnswer(IDOK);
    EXPECT_FALSE(StoreTitle(u"Nachher"_s));
    ASSERT_EQ(platform.messages().size(), 1u);
    EXPECT_EQ(platform.messages()[0].text,
              overwritten +
                  u" Damit nichts in die falsche Datenbank geschrieben wird, wurde die Änderung "
                  u"nicht gespeichert, und TAVIK nimmt keine Änderungen mehr an. Bitte beenden "
                  u"Sie TAVIK und lassen Sie prüfen, welche Datenbank unter diesem Namen liegen "
                  u"soll."_s);
    {
      ScriptedQuestions asked;
      asked.Answer(1);
      CloseDatabase(true);
      EXPECT_EQ(asked.Texts(),
                QStringList{overwritten +
                            u" Die Festplattensicherung wurde deshalb nicht erneuert; sie enthält "
                            u"die Datenbank, wie sie beim letzten Beenden von TAVIK war. Bitte "
                            u"lassen Sie prüfen, welche Datenbank unter diesem Namen liegen soll, "
                            u"bevor TAVIK wieder gestartet wird."_s});
    }
    EXPECT_FALSE(QFileInfo::exists(saved));
    EXPECT_EQ(BytesOf(copy), copyBefore);
    DeleteTableObjects();
  }
}

// The library's folder renamed while the program has it open (a share gone the same way): the
// rescue cannot be written into a folder that is gone, and the end asked "Erneut versuchen" again
// and again, with no way out but a kill; every start after it then said only that 'tavik.ini'
// could not be read. The file lies whole in the renamed folder: the end says where, once, and
// lets the library go; every start names the place until the library is opened again.
TEST_F(OpenedLibraryTest, AFolderRenamedUnderTheLibraryIsNamedAtTheEndAndAtEveryStart) {
  const FixedClock clock(OleDate(2026, 3, 2, 10, 0));
  const QString library = LibraryInAFolderOfItsOwn();
  const QString renamed = sources.filePath(u"bibliothek-alt"_s);
  const QString db = DatabasePath();
  const QString lies = renamed + u"/tavik.db"_s;
  ASSERT_EQ(OpenDatabaseChecked(), kResultDone);
  ASSERT_TRUE(StoreTitle(u"Vorher"_s));
  ASSERT_TRUE(QDir().rename(library, renamed));
  {
    ScriptedQuestions asked;
    asked.Answer(1);
    EXPECT_EQ(CloseDatabase(true), ClosedLibrary::Elsewhere);
    ASSERT_EQ(asked.Asked().size(), 1u);
    EXPECT_EQ(asked.Asked()[0].text,
              u"Die Datenbankdatei '"_s + db + u"' wurde nach '"_s + lies +
                  u"' verschoben, während TAVIK sie benutzte. Die Datenbank liegt mit allen bis "
                  u"dahin gespeicherten Änderungen unter '"_s +
                  lies + u"'; eine Kopie konnte TAVIK nicht sichern, weil die Datei '"_s + library +
                  u"/tavik_gerettet.db' nicht gelesen oder geschrieben werden konnte. Die "
                  u"Festplattensicherung wurde nicht erneuert. Bitte lassen Sie die Datei wieder "
                  u"unter '"_s +
                  db + u"' ablegen, bevor TAVIK wieder gestartet wird."_s);
    EXPECT_EQ(asked.Asked()[0].captions, QStringList{u"OK"_s});
  }
  EXPECT_FALSE(IsDatabaseOpen(false));
  EXPECT_EQ(TitlesIn(lies), QStringList{u"Vorher"_s});
  EXPECT_FALSE(QFileInfo::exists(library));
  for (int start = 1; start <= 2; ++start) {
    SCOPED_TRACE(start);
    ScriptedQuestions asked;
    asked.Answer(1);
    EXPECT_EQ(OpenDatabaseChecked(), kResultSettingsFailed);
    EXPECT_EQ(asked.Texts(),
              QStringList{u"Die Datei 'tavik.ini' konnte im Datenbankverzeichnis nicht gelesen "
                          u"werden. TAVIK hat die Datenbank '"_s +
                          db + u"' zuletzt am 02.03.2026 unter '"_s + lies + u"' gesehen."_s});
  }
  // The folder back under its name: the library opens with the day's work, and the note has
  // been read.
  ASSERT_TRUE(QDir().rename(renamed, library));
  ASSERT_EQ(OpenDatabaseChecked(), kResultDone);
  EXPECT_EQ(TitlesIn(), QStringList{u"Vorher"_s});
  EXPECT_FALSE(LastSeenNote::Read());
}

// The library's file deleted on a full disk: Escape and the close box at the end's box did
// nothing, and staff who could not make room had no way out but a kill, which lost the day.
// Escape and the close box now try again, as does a folder choice given up, with the library
// still in the open connection; staff may choose another folder, and the library is saved there
// with every committed row. The next start names it before the hard-disk copy takes the missing
// library's place, and offers to take it back; "TAVIK beenden" and Escape leave both as they are.
// Where the program folder shares the full disk, the note of where the library lies could not be
// written while the deleted file held its room, and the next start wrote the older copy back
// without naming the folder: the note is written once the connection has gone.
TEST_F(OpenedLibraryTest, ALibraryThatCannotBeSavedBesideItsNameIsSavedWhereStaffChoose) {
  const FixedClock clock(OleDate(2026, 3, 2, 10, 0));
  for (const bool folderOfItsOwn : {false, true}) {
    SCOPED_TRACE(folderOfItsOwn ? "the library in a folder of its own" : "one folder");
    const QString library = folderOfItsOwn ? LibraryInAFolderOfItsOwn() : folder.Dir().path();
    const QString db = DatabasePath();
    const QString stick = sources.filePath(folderOfItsOwn ? u"stick2"_s : u"stick"_s);
    const QString saved = stick + u"/tavik_gerettet.db"_s;
    ASSERT_TRUE(QDir().mkpath(stick));
    ASSERT_EQ(OpenDatabaseChecked(), kResultDone);
    ASSERT_TRUE(StoreTitle(u"Vorher"_s));
    ASSERT_TRUE(QFile::remove(db));
    platform.setDiskFull(library, true);
    const QString gone = u"Die Datenbankdatei '"_s + db +
                         u"' wurde gelöscht oder in einen anderen Ordner verschoben, während "
                         u"TAVIK sie benutzte."_s;
    const QString retry =
        gone + u" TAVIK konnte die Datenbank nicht sichern, weil auf dem Laufwerk von '"_s +
        library +
        u"' kein Platz mehr frei ist. Bitte schaffen Sie dort Platz. Bis dahin hält TAVIK die "
        u"Datenbank mit allen gespeicherten Änderungen geöffnet; wählen Sie danach 'Erneut "
        u"versuchen', oder wählen Sie mit 'anderes Verzeichnis' ein Verzeichnis, in dem TAVIK sie "
        u"sichern soll."_s;
    const auto stillOpen = [] {
      ASSERT_TRUE(IsDatabaseOpen(false));
      EXPECT_EQ(TitlesIn(), QStringList{u"Vorher"_s});
    };
    {
      ScriptedQuestions asked;
      asked.AnswerEscape();
      asked.Answer(2, stillOpen); // "anderes Verzeichnis", the choice given up
      platform.queueFolderAnswer(QString());
      asked.Answer(2, stillOpen);
      platform.queueFolderAnswer(stick);
      // The connection has gone, and with it the deleted file's hold on the disk's room.
      asked.Answer(1, [&] { platform.setDiskFull(library, false); });
      EXPECT_EQ(CloseDatabase(true), ClosedLibrary::Elsewhere);
      EXPECT_EQ(asked.Texts(),
                (QStringList{retry, retry, retry,
                             gone +
                                 u" TAVIK hat die bisherige Datenbank mit allen bis dahin "
                                 u"gespeicherten Änderungen unter '"_s +
                                 saved +
                                 u"' gespeichert. Die Festplattensicherung wurde nicht erneuert. "
                                 u"Bitte lassen Sie die Datei wieder unter '"_s +
                                 db + u"' ablegen, bevor TAVIK wieder gestartet wird."_s}));
      EXPECT_EQ(asked.Asked()[0].captions,
                (QStringList{u"Erneut versuchen"_s, u"anderes Verzeichnis"_s}));
    }
    EXPECT_EQ(platform.folderPickerTitles().size(), folderOfItsOwn ? 4 : 2);
    EXPECT_EQ(platform.folderPickerTitles().last(),
              u"Verzeichnis auswählen, in dem TAVIK die Datenbank sichern soll:"_s);
    EXPECT_FALSE(IsDatabaseOpen(false));
    EXPECT_EQ(TitlesIn(saved), QStringList{u"Vorher"_s});
    EXPECT_EQ(InstitutionOf(saved), u"Unsere Schule"_s);

    const QByteArray copy = BytesOf(HardDiskCopyPath());
    const QString question =
        u"Die Datenbank '"_s + db + u"' fehlt. TAVIK hat die Datenbank '"_s + db +
        u"' zuletzt am 02.03.2026 unter '"_s + saved +
        u"' gesehen. Mit 'Übernehmen' kopiert TAVIK diese Datei wieder unter '"_s + db +
        u"' und arbeitet mit ihr weiter. Mit 'Zurückschreiben' tritt stattdessen die "
        u"Festplattensicherung an ihre Stelle, die die Datenbank enthält, wie sie beim letzten "
        u"ordnungsgemäßen Beenden war; was danach gespeichert wurde, ist dann nur in '"_s +
        saved + u"' enthalten."_s;
    {
      ScriptedQuestions asked;
      asked.AnswerEscape();
      EXPECT_EQ(OpenDatabaseChecked(), kResultGaveUp);
      EXPECT_EQ(asked.Texts(), QStringList{question});
      EXPECT_EQ(asked.Asked()[0].captions,
                (QStringList{u"TAVIK beenden"_s, u"Übernehmen"_s, u"Zurückschreiben"_s}));
    }
    EXPECT_FALSE(QFileInfo::exists(db));
    EXPECT_EQ(BytesOf(HardDiskCopyPath()), copy);
    // "Übernehmen": the saved library opens under its name with the day's work.
    {
      ScriptedQuestions asked;
      asked.Answer(2);
      ASSERT_EQ(OpenDatabaseChecked(), kResultDone);
    }
    EXPECT_EQ(TitlesIn(), QStringList{u"Vorher"_s});
    EXPECT_EQ(BytesOf(HardDiskCopyPath()), copy);
    EXPECT_FALSE(LastSeenNote::Read());
    DeleteTableObjects();
  }
}

// A kill while the library could not be saved (its file deleted, the disk full) loses the day
// the deleted file held: the next start wrote the hard-disk copy back and called it "kann
// geringfügig veraltet sein". It says that what was stored after the last close is not in it,
// and, where the program could note it (the program folder on another disk), what happened.
TEST_F(OpenedLibraryTest, AStartAfterADayLostOnAFullDiskDoesNotCallItSlightlyOutdated) {
  const FixedClock clock(OleDate(2026, 3, 2, 10, 0));
  for (const bool folderOfItsOwn : {false, true}) {
    SCOPED_TRACE(folderOfItsOwn ? "the library in a folder of its own" : "one folder");
    const QString library = folderOfItsOwn ? LibraryInAFolderOfItsOwn() : folder.Dir().path();
    const QString db = DatabasePath();
    ASSERT_EQ(OpenDatabaseChecked(), kResultDone);
    ASSERT_TRUE(StoreTitle(u"Vorher"_s));
    ASSERT_TRUE(QFile::remove(db));
    platform.setDiskFull(library, true);
    platform.queueMessageAnswer(IDOK);
    EXPECT_FALSE(StoreTitle(u"Nachher"_s));
    // The kill: the connection ends without a close.
    DeleteTableObjects();
    platform.setDiskFull(library, false);

    ScriptedQuestions asked;
    asked.Answer(1);
    ASSERT_EQ(OpenDatabaseChecked(), kResultDone);
    const QString noted = u" Am 02.03.2026 wurde die Datenbankdatei '"_s + db +
                          u"' gelöscht oder auf ein anderes Laufwerk verschoben, während TAVIK "
                          u"sie benutzte, und TAVIK konnte die Datenbank danach nicht mehr "
                          u"sichern."_s;
    EXPECT_EQ(asked.Texts(),
              QStringList{MissingCopiedBack(db, folderOfItsOwn ? noted : QString())});
    EXPECT_TRUE(TitlesIn().isEmpty());
    DeleteTableObjects();
  }
}
