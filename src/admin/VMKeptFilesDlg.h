#pragma once

#include "ui/VMDialog.h"

#include <QString>

class QListWidget;

// The files TAVIK keeps aside beside the database (KeptAsideFiles), each named with why it was
// kept and what it holds. "Entfernen" removes the chosen one after a question that names it;
// "Verwenden" (not for a damaged file), once staff confirmed what becomes of each file, ends the dialog with 1 and the
// file in Chosen(), which the caller puts in the library's place while the library is closed.
// "Schließen", Escape and the close box change nothing.
class VMKeptFilesDlg : public VMDialog {
  Q_OBJECT

public:
  static constexpr int kLabel = 289;
  static constexpr int kList = 130;
  static constexpr int kUseButton = 131;
  static constexpr int kRemoveButton = 132;

  VMKeptFilesDlg(QString database, QWidget* parent);

  QString Chosen() const { return m_chosen; }

protected:
  bool OnInitDialog() override;
  bool OnCommand(int id) override;
  void PaintClient(QPainter& painter) override;

private:
  void FillList();
  // The path of the file chosen in the list; "" (staff told) when none is.
  QString Selected();
  void RemoveSelected();
  void UseSelected();
  int Ask(const QString& text, const QString& caption1, const QString& caption2 = {});

  QString m_database;
  QString m_chosen;
  QListWidget* m_lstFiles;
};
