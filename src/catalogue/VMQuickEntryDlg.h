#pragma once

#include "services/QuickEntry.h"
#include "ui/VMDialog.h"

#include <QString>

#include <cstdint>

class QLineEdit;
class ResultList;

// The quick capture of a copy whose pre-printed media code no copy carries yet: the operator
// attaches it to the title captured last (way 1), to a title found by an excerpt (way 2) or to a
// title typed in by its main title and subtitle (way 3, which runs the duplicate-title dialog in
// quick mode when the main title is already in the catalogue). A copy with the code is written
// at once (QuickEntry). DoModal: 1 when the copy was written (NewCopyID), 2 when nothing was
// written (cancelled, or the write failed and was undone).
class VMQuickEntryDlg : public VMDialog {
  Q_OBJECT

public:
  static constexpr int kLastTitleEdit = 185;
  static constexpr int kLastSubtitleEdit = 187;
  static constexpr int kTakeLastButton = 752;
  static constexpr int kExcerptEdit = 756;
  static constexpr int kSearchButton = 113;
  static constexpr int kFoundList = 128;
  static constexpr int kTakeFoundButton = 754;
  static constexpr int kTitleEdit = 121;
  static constexpr int kSubtitleEdit = 421;
  static constexpr int kCaptureButton = 755;
  static constexpr int kMaxListed = 100;

  VMQuickEntryDlg(const QString& code, QWidget* parent);

  // The capture as code entry runs it; its result.
  static int RunForCode(const QString& code, QWidget* parent);

  int32_t NewCopyID() const { return m_lNewInvID; }

protected:
  bool OnInitDialog() override;
  void DoDataExchange(bool saveAndValidate) override;
  bool OnCommand(int id) override;

private:
  void OnTakeLast();
  void OnSearch();
  void OnTakeFound();
  void OnCapture();
  void OnSelectionChanged();
  // The title the typed main title names: an existing one chosen in the duplicate-title dialog
  // (its id), 0 for a new title, -1 when the operator cancelled.
  int32_t ChooseExistingTitle();
  // Writes the new title (bookId 0, then set to its id) and the copy in one transaction; an
  // engine error is shown after the rollback.
  QuickEntryResult WriteCapture(int32_t& bookId);
  // Ends with 1 for a written copy, 2 otherwise, after telling what is wrong with the inventory
  // counter when that stopped the copy.
  void Finish(const QuickEntryResult& result);

  QString m_strCode;
  int32_t m_lNewInvID = -1;
  QString m_strLastTitle;
  QString m_strLastSubtitle;
  QString m_strExcerpt;
  QString m_strTitle;
  QString m_strSubtitle;
  QLineEdit* m_edtLastTitle;
  QLineEdit* m_edtLastSubtitle;
  QLineEdit* m_edtExcerpt;
  QLineEdit* m_edtTitle;
  QLineEdit* m_edtSubtitle;
  ResultList* m_lstFound;
};
