#pragma once

#include <QString>

class ModalScript;
class QDialog;
class QWidget;

// Every modal window of the program runs through here: the dialogs' DoModal, the message box, the
// plain system message box and the file and folder choosers. Normally it runs the window's own
// modal loop; with a script installed (tests) the script answers instead, so that no window waits
// for an operator who is not there.
class ModalRunner {
public:
  static ModalRunner& Instance();

  // Installs script (not owned) and returns the one installed before; nullptr runs real windows.
  ModalScript* SetScript(ModalScript* script);

  // Runs dialog modally; returns the code it ended with, IDCANCEL for a dialog of the family
  // whose start failed (VMDialog::Start). The window that had the keyboard before takes it back
  // afterwards, when it is still shown.
  int Run(QDialog& dialog);
  // The plain system message box (style MB_OK, MB_YESNO, ... with an icon); returns IDOK, IDYES,
  // ...
  int SystemMessageBox(const QString& text, unsigned style);
  // File choosers; "" when cancelled. They open in folder (or at the file folder names) when it
  // exists, else in the home folder (FileDialogFolder). filter as for QFileDialog ("Texte
  // (*.txt)"). The save chooser asks before an existing file is replaced, gives a name that does
  // not end with the default suffix, when one is given, that suffix ("Quittung 14.12.2026" becomes
  // "Quittung 14.12.2026.pdf"), and proposes fileName, when given, as the new file's name.
  // selectedFilter, when given, gets the filter the file was chosen under (filters are separated by
  // ";;"). While the filter programsFilter (one of those in filter, "" for none) is chosen, the
  // open chooser shows only folders and programs.
  QString GetOpenFileName(QWidget* parent, const QString& caption, const QString& folder,
                          const QString& filter, QString* selectedFilter = nullptr,
                          const QString& programsFilter = {});
  QString GetSaveFileName(QWidget* parent, const QString& caption, const QString& folder,
                          const QString& filter, const QString& defaultSuffix = {},
                          const QString& fileName = {});
  // The folder picker, opening in the home folder; "" when cancelled.
  QString BrowseForFolder(const QString& title);

  // The class and text of a dialog, as reports about it name it.
  static QString Describe(const QDialog& dialog);

private:
  ModalRunner() = default;
  int RunWindow(QDialog& dialog);
  int RunScripted(QDialog& dialog, bool endedAtStart);
  QString RunFileDialog(QWidget* parent, const QString& caption, const QString& folder,
                        const QString& filter, bool save, const QString& defaultSuffix = {},
                        QString* selectedFilter = nullptr, const QString& programsFilter = {},
                        const QString& fileName = {});
  void ReportUnexpected(const QString& what);

  ModalScript* m_script = nullptr;
};
