/*
 * Tests UserExport: writing chosen user fields into a table Benutzer of a new SQLite file, the
 * text forms of amounts and dates, the order of chosen users, and that a failed write leaves an
 * existing file untouched. The fixture gives user 7 known values. Export writes export.db into a
 * temporary folder, and Rows reads that file back through a separate Database.
 */
#include "LendingTest.h"

#include "common/Currency.h"
#include "data/tables/Users.h"
#include "lending/UserExport.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>

#include <utility>

using namespace Qt::StringLiterals;

namespace {

// Exports of the demo library into a temporary folder. User 7 (Emilia Schuster, 5a) gets the
// user code 123 with card digit 4, the birthday 4.5.2013 and an account of 12.50.
class UserExportTest : public LendingTest {
protected:
  UserExportTest() {
    // Account 125000 exports as 12.50 because raw amounts carry four decimal places. Actualized
    // 46247.5 carries half a day, so it exports with the time 12:00:00.
    Exec(u"UPDATE UsersTab SET UserCode=123, CardExemplar=4, Account=125000, Birthday=41398, "
         u"Actualized=46247.5 WHERE UserID=7"_s);
  }

  // FieldChoice is indexed by field number. A 1 marks a field for export, and starting from {}
  // leaves every other entry at 0.
  static UserExport::FieldChoice Fields(std::initializer_list<int> fields) {
    UserExport::FieldChoice choice{};
    for (const int field : fields)
      choice[static_cast<size_t>(field)] = 1;
    return choice;
  }
  static UserExport::FieldChoice AllFields() {
    UserExport::FieldChoice choice{};
    choice.fill(1);
    return choice;
  }
  bool Export(const UserExport::FieldChoice& choice, const QList<int32_t>* ids = nullptr) {
    Users users(g_pDatabase);
    return UserExport::Write(Target(), choice, users, ids);
  }
  QString Target() const { return m_folder.filePath(u"export.db"_s); }

  // Reads the export file in SQLite's own dialect: one text per row, its cells joined by "|",
  // NULL as "NULL".
  QStringList Rows(const QString& sql) {
    Database file;
    file.Open(Target(), false);
    Statement query(file, sql, Statement::Dialect::Native);
    QStringList rows;
    while (query.Step()) {
      QStringList cells;
      for (int i = 0; i < query.ColumnCount(); ++i)
        cells.append(query.IsNull(i) ? u"NULL"_s : query.ColumnText(i));
      rows.append(cells.join(u'|'));
    }
    return rows;
  }
  QStringList Columns() {
    return Rows(u"SELECT name || ' ' || type FROM pragma_table_info('Benutzer')"_s);
  }

  TempDir m_folder;
};

TEST_F(UserExportTest, OnlyTheChosenColumnsWithTheirTypes) {
  // Fields 70 and 71 give Surname and Name. With no id list, every user in UsersTab is exported.
  ASSERT_TRUE(Export(Fields({70, 71})));
  EXPECT_EQ(Columns(), (QStringList{u"Surname TEXT"_s, u"Name TEXT"_s}));
  EXPECT_EQ(Rows(u"SELECT count(*) FROM Benutzer"_s),
            QStringList{QString::number(Scalar(u"SELECT count(*) FROM UsersTab"_s))});

  // The second export replaces the same file, now with all 19 columns; only Status, Permission and
  // Teacher are INTEGER.
  ASSERT_TRUE(Export(AllFields()));
  EXPECT_EQ(Columns(),
            (QStringList{u"Surname TEXT"_s, u"Name TEXT"_s, u"Identifier TEXT"_s, u"Sex TEXT"_s,
                         u"Birthday TEXT"_s, u"Street TEXT"_s, u"City TEXT"_s, u"Telephone TEXT"_s,
                         u"Group TEXT"_s, u"Comments TEXT"_s, u"Variable1 TEXT"_s,
                         u"Variable2 TEXT"_s, u"Status INTEGER"_s, u"Permission INTEGER"_s,
                         u"Teacher INTEGER"_s, u"Account TEXT"_s, u"Actualized TEXT"_s,
                         u"Benutzercode TEXT"_s, u"Benutzer-Barcode TEXT"_s}));
}

TEST_F(UserExportTest, ValuesInTheFormsOfOtherPrograms) {
  ASSERT_TRUE(Export(AllFields()));
  const QString columns = u"Surname, Birthday, Account, Actualized, Benutzercode, "
                          u"\"Benutzer-Barcode\", Status, Permission, Teacher, typeof(Status)"_s;
  // Benutzercode joins code 123 and card digit 4 as +001234, and the barcode wraps it in
  // asterisks. typeof confirms the flags are stored as integers.
  EXPECT_EQ(Rows(u"SELECT "_s + columns +
                 u" FROM Benutzer WHERE Surname='Schuster' AND "
                 u"Name='Emilia'"_s),
            QStringList{u"Schuster|2013-05-04|12.50|2026-08-13 12:00:00|+001234|*+001234*|1|1|0|"
                        u"integer"_s});
  // Sabine Berger has no birthday.
  EXPECT_EQ(Rows(u"SELECT Birthday, Account FROM Benutzer WHERE Surname='Berger'"_s),
            QStringList{u"NULL|0.00"_s});
}

TEST_F(UserExportTest, AmountsAndDatesAsText) {
  // The raw value is divided by 10000 and shown with at least two decimals, keeping more where
  // needed: 1234 gives 0.1234, 15050 gives 1.505, 0 gives 0.00. A null amount gives a null text.
  const std::pair<Currency, QString> amounts[] = {
      {Currency::FromRaw(125000), u"12.50"_s}, {Currency::FromRaw(-30000), u"-3.00"_s},
      {Currency::FromRaw(1234), u"0.1234"_s},  {Currency::FromRaw(15050), u"1.505"_s},
      {Currency::FromRaw(0), u"0.00"_s},       {Currency::MakeNull(), QString()},
  };
  for (const auto& [amount, text] : amounts)
    EXPECT_EQ(UserExport::AmountText(amount), text) << text.toStdString();
  EXPECT_EQ(UserExport::DateText(OleDate(2013, 5, 4)), u"2013-05-04"_s);
  EXPECT_EQ(UserExport::DateTimeText(OleDate(2026, 9, 14, 10, 15, 7)), u"2026-09-14 10:15:07"_s);
  // A null date gives a null QString rather than an empty one.
  EXPECT_TRUE(UserExport::DateText(OleDate::MakeNull()).isNull());
}

TEST_F(UserExportTest, ChosenUsersInTheirOrder) {
  const QList<int32_t> ids{9, 7, 8};
  // Rows come out in rowid order, which follows the order of ids rather than UserID.
  ASSERT_TRUE(Export(Fields({71}), &ids));
  EXPECT_EQ(Rows(u"SELECT Name FROM Benutzer ORDER BY rowid"_s),
            (QStringList{u"Johanna"_s, u"Emilia"_s, u"Milan"_s}));
}

TEST_F(UserExportTest, AFailedWriteKeepsTheOldFile) {
  QFile old(Target());
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.write("old contents");
  old.close();
  // The third page of the new file fails to reach the disk.
  platform.failFileStep(3);
  EXPECT_FALSE(Export(AllFields()));
  ASSERT_TRUE(old.open(QIODevice::ReadOnly));
  EXPECT_EQ(old.readAll(), QByteArray("old contents"));
  old.close();
  // Only export.db remains, so the failed write left no partial file beside the old one.
  EXPECT_EQ(QDir(m_folder.path()).entryList(QDir::Files), QStringList{u"export.db"_s});

  // With step 0 the next export succeeds, replaces the old contents and again leaves a single
  // file.
  platform.failFileStep(0);
  ASSERT_TRUE(Export(Fields({70})));
  EXPECT_EQ(Columns(), QStringList{u"Surname TEXT"_s});
  EXPECT_EQ(QDir(m_folder.path()).entryList(QDir::Files), QStringList{u"export.db"_s});
}

} // namespace
