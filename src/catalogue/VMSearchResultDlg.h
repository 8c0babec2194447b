#pragma once

#include "ui/VMDialog.h"

#include <QString>

#include <cstdint>

class QPlainTextEdit;
class QTimerEvent;
class ResultList;

// The titles the public search found (the main window's Books selection, borrowed): a list with
// the columns the reader chooses, the details of the selected title with its copies per location,
// and the locations of its copies on the floor picture. At the public terminal the list closes
// itself two minutes after its last use. Always ends with 2.
class VMSearchResultDlg : public VMDialog {
  Q_OBJECT

public:
  static constexpr int kList = 128;
  static constexpr int kDetails = 409;
  static constexpr int kListFieldsButton = 455;
  static constexpr int kLocationButton = 115;
  static constexpr int kPrintButton = 132;
  // The idle close: checked every 10 seconds, after 120 seconds without use.
  static constexpr int kTimerMs = 10'000;
  static constexpr int64_t kIdleCloseMs = 120'000;

  explicit VMSearchResultDlg(QWidget* parent);
  ~VMSearchResultDlg() override;

  ResultList* List() const { return m_lstTitles; }
  QString Details() const { return m_strDetails; }
  // A timer message; the dialog's own timer drives the idle close.
  void OnTimer(int timerId);
  // Ends the dialog when it has been in use and unused for more than two minutes.
  void CheckIdleClose();
  // Shows the details of the selected title (the list's selection changed).
  void OnItemChanged();

protected:
  bool OnInitDialog() override;
  bool OnCommand(int id) override;
  void OnCancel() override;
  void timerEvent(QTimerEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

private:
  void FillList();
  // The details of the title as the pane shows them; "" when a read failed (said once).
  QString ReadDetails(int32_t bookId);
  void OnListFields();
  void OnShowLocation();
  // Prints every or the marked titles, with their copies when the layout has a detail list.
  void OnPrintList();
  void OnHelp();
  void KillIdleTimer();
  // Milliseconds of the monotonic tick count; never 0, which stands for "paused".
  static int64_t NowMs();

  QString m_strSQL;
  int64_t m_dwLastUse = 0;
  int m_nTimer = 0;
  ResultList* m_lstTitles;
  QPlainTextEdit* m_edtDetails;
  QString m_strDetails;
};
