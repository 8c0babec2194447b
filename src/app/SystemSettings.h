#pragma once

#include <QString>

// The settings file for all accounts of the computer (Platform::SystemSettingsFile). A school
// keeps one library in a folder every account of the computer shares; that file names it. At the
// first start of an account (IsFirstStart) the account takes its settings from there, so it opens
// the shared library instead of starting on a demo of its own.
class SystemSettings {
public:
  enum class Result {
    NotUsed, // the account has its settings or a library, or the computer has no such file
    Taken,   // the account's settings file refers to the shared folder now
    Refused, // the file cannot be read, names no folder with a library or one this account may
             // not look into (nothing was written), or the settings could not be written
  };

  explicit SystemSettings(QString programFolder);

  Result Take();
  // Why the file was refused, naming it and the folder, or that the settings could not be
  // written: German sentences that end the start.
  const QString& Message() const { return m_message; }

  // True at the account's first start: its data folder holds no library and nothing an opened
  // library leaves (FirstRunInstall::HeldALibrary) and no settings file, or only the one a first
  // start writes for a library there before it reached the open (one that refers to no other
  // folder).
  static bool IsFirstStart(const QString& dataFolder);

private:
  Result Refuse(const QString& message);

  QString m_program;
  QString m_message;
};
