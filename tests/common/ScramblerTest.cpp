/*
 * Checks the string scrambler, DescrambleString, in both of its directions, and the configuration
 * strings ConfigString returns for each ConfigRole. Scrambling keeps the length and changes any
 * non-empty configuration string. It leaves characters outside its table unchanged, and the
 * opposite direction restores the text. The shift depends on the position, so repeated characters
 * come out different. The settings password uses two passes each way, the form SettingsFileTest
 * writes as well.
 */
#include "common/Scrambler.h"
#include "common/ConfigStrings.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(ScramblerTest, ConfigurationStringsHaveTheirPlainValuesAndRoundTrip) {
  const struct {
    ConfigRole role;
    const char16_t* plain;
  } expected[] = {
      {ConfigRole::MainWindowTitle, u"TAVIK"},
      {ConfigRole::FolderKey, u"Datenbankordner"},
      {ConfigRole::PortKey, u"Serverport"},
      {ConfigRole::ComputerKey, u"Servercomputer"},
      {ConfigRole::PasswordKey, u"Datenbankpasswort"},
      {ConfigRole::ShellProgram, u"tavik"},
      {ConfigRole::DefaultPassword, u""},
      {ConfigRole::DatabaseFile, u"tavik.db"},
      {ConfigRole::HardDiskCopyFile, u"tavik_kopie.db"},
      {ConfigRole::SetAsideFile, u"tavik_defekt.db"},
      {ConfigRole::CompactionFile, u"tavik_komprimiert.db"},
      {ConfigRole::DemoDatabaseFile, u"tavik_demo.db"},
      {ConfigRole::StartDatabaseFile, u"tavik_start.db"},
      {ConfigRole::WorkingCopyFile, u"tavik_arbeitskopie.db"},
      {ConfigRole::BackupFile, u"tavik_sicherung.gz"},
  };
  // Ties the table to ConfigRoleCount, so a role added without an expected plain value fails here
  // before the loop runs.
  ASSERT_EQ(std::size(expected), size_t{ConfigRoleCount});
  for (const auto& e : expected) {
    const QString plain = QString::fromUtf16(e.plain);
    EXPECT_EQ(ConfigString(e.role), plain);
    // The name follows the mode: DescrambleString with SCRAMBLE is the scrambling direction.
    const QString scrambled = DescrambleString(plain, SCRAMBLE);
    EXPECT_EQ(scrambled.size(), plain.size());
    // The empty DefaultPassword scrambles to the empty string, so a changed text is only asked for
    // when there is something to change.
    if (!plain.isEmpty()) {
      EXPECT_NE(scrambled, plain);
    }
    EXPECT_EQ(DescrambleString(scrambled, DESCRAMBLE), plain);
  }
}

TEST(ScramblerTest, LeavesCharactersOutsideTheTableAlone) {
  EXPECT_EQ(DescrambleString(QString(), SCRAMBLE), QString());
  EXPECT_EQ(DescrambleString(QString(), DESCRAMBLE), QString());
  const QString outside = u"äöü ß.,;:=[]€!\t"_s;
  EXPECT_EQ(DescrambleString(outside, SCRAMBLE), outside);
  EXPECT_EQ(DescrambleString(outside, DESCRAMBLE), outside);

  const QString mixed = u"Büchereiß 2024!"_s;
  const QString scrambled = DescrambleString(mixed, SCRAMBLE);
  // Indices 1, 8, 9 and 14 are 'ü', 'ß', the blank and '!', the same kinds of character the
  // outside string shows are left alone.
  for (const qsizetype i : {1, 8, 9, 14})
    EXPECT_EQ(scrambled[i], mixed[i]) << i;
  EXPECT_EQ(DescrambleString(scrambled, DESCRAMBLE), mixed);
}

TEST(ScramblerTest, RoundTripsLongTextsAndVariesRepeatedCharacters) {
  // Longer than the table, so the shift wraps; both ways round restore the text.
  QString text;
  // 300 characters cycling through eight table characters, so the position-dependent shift runs
  // past the end of the table and wraps.
  for (int i = 0; i < 300; ++i)
    text += QChar(u"aZ09_-xQ"[i % 8]);
  EXPECT_EQ(DescrambleString(DescrambleString(text, SCRAMBLE), DESCRAMBLE), text);
  EXPECT_EQ(DescrambleString(DescrambleString(text, DESCRAMBLE), SCRAMBLE), text);

  const QString same = DescrambleString(u"aaaaaaaa"_s, SCRAMBLE);
  // Eight equal letters become eight different characters, which shows the shift grows with the
  // position.
  EXPECT_EQ(QSet<QChar>(same.begin(), same.end()).size(), 8);
  // The password form of the settings file: twice one way, back twice the other way.
  const QString password = u"Geheim_123"_s;
  // Two DESCRAMBLE passes give the stored form; two SCRAMBLE passes undo it.
  const QString stored = DescrambleString(DescrambleString(password, DESCRAMBLE), DESCRAMBLE);
  EXPECT_NE(stored, password);
  EXPECT_EQ(DescrambleString(DescrambleString(stored, SCRAMBLE), SCRAMBLE), password);
}
