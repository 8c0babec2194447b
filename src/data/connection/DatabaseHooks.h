#pragma once

#include <QString>

#include <functional>
#include <optional>

// What the database connection takes from outside the core library or from later parts of the
// program: the structure upgrade and the reading of files of the Windows program, the labels of
// the variable fields, the handing back of the shell, and the masked password prompt of the gui.
// Each hook has a default that keeps the connection usable without it; tests install their own.
class DatabaseHooks {
public:
  // Checks and upgrades the structure of the open program-wide database (g_pDatabase) before the
  // table objects exist; 0 when current, else the result the open returns (3, 5, 6, 10).
  // Default: UpdateProgramDatabase.
  using UpdateDb = std::function<int()>;
  // Reads the database file at path, a Jet file of the Windows program, into a database of this
  // program that takes its place; 0 when that is done, else the result the open returns.
  // Default: JetDatabaseConversion::Convert (the Jet file is kept, unchanged, as
  // "<database>.jet").
  using ConvertJetDatabase = std::function<int(const QString& path)>;
  // SetVariableFieldLabels (after every successful open). Default: nothing.
  using SetVariableFieldLabels = std::function<void()>;
  // ReactivateWindows: hands the shell back to the desktop and says so. Default: nothing.
  using ReactivateWindows = std::function<void()>;
  // The text prompt for the database password with a masked entry of at most maxLength
  // characters, initially empty; the text entered, nullopt when cancelled. Default: cancelled.
  using PasswordPrompt = std::function<std::optional<QString>(const QString& text, int maxLength)>;

  // An empty hook restores the default.
  static void InstallUpdateDb(UpdateDb hook);
  static void InstallConvertJetDatabase(ConvertJetDatabase hook);
  static void InstallSetVariableFieldLabels(SetVariableFieldLabels hook);
  static void InstallReactivateWindows(ReactivateWindows hook);
  static void InstallPasswordPrompt(PasswordPrompt hook);
  // Every hook back to its default (tests).
  static void Reset();

  static int RunUpdateDb();
  // UpdateDB (StructureUpgrade.h) on the program's database with the connection's holder count.
  static int UpdateProgramDatabase();
  static int RunConvertJetDatabase(const QString& path);
  static void RunSetVariableFieldLabels();
  static void RunReactivateWindows();
  static std::optional<QString> RunPasswordPrompt(const QString& text, int maxLength);
};
