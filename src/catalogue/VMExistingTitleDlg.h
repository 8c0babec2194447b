#pragma once

#include "ui/CandidatePaging.h"
#include "ui/VMDialog.h"

#include <QString>

#include <array>
#include <cstdint>

class BookRecords;
class Books;
class QAbstractButton;
class QLineEdit;
class VMColorStatic;

// Sets a title being entered beside the catalogue's titles of the same main title (or the same
// ISBN), field by field, one existing title at a time (arrows and arrow keys page through them,
// wrapping at both ends), and lets the operator decide: 1 "Titel aufnehmen" (enter it as a new
// title), 6 "Dieser Titel ist's !" (it is the existing title shown), 2 "Abbruch" (back to the
// entry). The found titles are the caller's Books object, which the dialog borrows: it stands on
// the title shown and is not deleted with the dialog.
//
// The title entry runs it for the record being entered; "Dieser Titel ist's !" then opens the
// copies dialog for the title shown, to enter its new copies. The quick capture runs it for the
// main title typed alone; "Dieser Titel ist's !" then ends at once.
class VMExistingTitleDlg : public VMDialog {
  Q_OBJECT

public:
  static constexpr int kFieldCount = 16;
  static constexpr int kBackArrow = 222;
  static constexpr int kOnArrow = 223;
  static constexpr int kTakeHeading = 289;
  static constexpr int kFoundHeading = 292;
  static constexpr int kTakeTitleButton = 751;
  static constexpr int kSameTitleButton = 693;
  static constexpr int kTakeTitle = 1;
  static constexpr int kSameTitle = 6;
  // The entry fields of each row: the entered title's and the existing title's.
  static constexpr std::array<int, kFieldCount> kEnteredEdits = {
      262, 517, 121, 421, 266, 124, 420, 419, 135, 169, 269, 634, 576, 577, 578, 579};
  static constexpr std::array<int, kFieldCount> kExistingEdits = {
      264, 519, 123, 423, 268, 126, 425, 427, 137, 171, 271, 636, 583, 581, 585, 587};

  // Normal mode: entered is the record of the title being entered.
  VMExistingTitleDlg(Books* found, BookRecords* entered, QWidget* parent);
  // Quick mode: only the main title was entered.
  VMExistingTitleDlg(Books* found, const QString& enteredTitle, QWidget* parent);

  // The duplicate check's dialog (normal mode) over parent; its result.
  static int16_t RunForEntry(Books& found, BookRecords* entered, QWidget* parent);

  // Fills the right column with the found title at the index.
  void ShowExistingTitle();
  // One step of the arrows (delta +1 or -1).
  void OnSpin(int delta);

protected:
  bool OnInitDialog() override;
  bool OnCommand(int id) override;
  bool FilterEvent(QObject* watched, QEvent* event) override;

private:
  VMExistingTitleDlg(Books* found, BookRecords* entered, const QString& enteredTitle, bool quick,
                     QWidget* parent);
  // The values of a title in the order of the rows.
  std::array<QString, kFieldCount> ValuesOf(const BookRecords& title);
  void OnTakeTitle();
  void OnSameTitle();
  void ShowNotice(int32_t count);

  CandidatePaging m_Paging{0};
  BookRecords* m_pEntered;
  QString m_strEnteredTitle;
  bool m_bQuick;
  std::array<QString, kFieldCount> m_strEntered;
  std::array<QString, kFieldCount> m_strExisting;
  std::array<QLineEdit*, kFieldCount> m_edtEntered{};
  std::array<QLineEdit*, kFieldCount> m_edtExisting{};
  VMColorStatic* m_stcFound;
  QAbstractButton* m_btnBack;
  QAbstractButton* m_btnOn;
};
