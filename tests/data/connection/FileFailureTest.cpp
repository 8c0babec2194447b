#include "data/connection/FileFailure.h"
#include "data/engine/Database.h"
#include "data/engine/DbException.h"
#include "support/AccountProcess.h"
#include "support/FileOwnership.h"
#include "support/TempDir.h"
#include "support/TestAccounts.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A library that an account may not read (another owner took the file, mode 0600) is not called
// write-protected: the step that met it says that the file could not be read and names the file
// and the group it takes. One that the account may read but not write (mode 0644) stays
// write-protected.
TEST(FileFailureTest, AFileTheAccountMayNotReadIsNotCalledWriteProtected) {
  if (const std::string reason = TestAccounts::Unavailable(); !reason.empty())
    GTEST_SKIP() << reason;
  TempDir dir;
  TestAccounts accounts(dir.path(), 1);
  const TestAccount& account = accounts.At(0);
  const QString library = account.home + u"/tavik.db"_s;
  const struct {
    mode_t mode;
    QString because;
    QString advice;
  } cases[] = {
      {0600, u", weil die Datei '"_s + library + u"' nicht gelesen werden konnte"_s,
       u"darf die Datei '"_s + library + u"' nicht lesen."_s},
      {0644, u", weil die Datei '"_s + library + u"' oder ihr Verzeichnis schreibgeschützt ist"_s,
       u"Bitte lassen Sie die Schreibrechte einrichten."_s},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    QFile::remove(library);
    {
      Database db;
      db.Open(library);
      db.Execute(u"CREATE TABLE Loans (Copy INTEGER)"_s);
    }
    ASSERT_TRUE(GiveOwnership(library, OtherOwnership(c.mode)));
    AccountProcess process(account, [&](AccountProcess::Link& test) {
      try {
        Database db;
        db.Open(library, false);
        db.Execute(u"INSERT INTO Loans VALUES (1)"_s);
        test.Send("written");
      } catch (const DbException& error) {
        const FileFailure failure(error, library);
        test.Send(failure.Because().toUtf8());
        test.Send(failure.Advice().toUtf8());
      }
      return 0;
    });
    ASSERT_TRUE(process.Started());
    const QString because = QString::fromUtf8(process.Receive().value_or(QByteArray()));
    const QString advice = QString::fromUtf8(process.Receive().value_or(QByteArray()));
    EXPECT_EQ(because, c.because);
    EXPECT_TRUE(advice.contains(c.advice)) << advice.toStdString();
    EXPECT_EQ(process.Finish(), 0);
  }
}

} // namespace
