#pragma once

#include "common/OleDate.h"
#include "ui/VMDialog.h"

#include <QString>

#include <cstdint>

class QLineEdit;

// One holiday period: its name and its first and last day, both days belonging to it. OK checks
// the input, asks about a period that began before today and refuses one that shares a day with
// another stored period (the owner's Holidays object is borrowed). The dialog writes nothing:
// AddHoliday and EditHoliday run it and store the period. DoModal gives 1 when the input was
// accepted, 2 on "Abbruch" and when the operator gives up at the overlap.
class VMHolidayDlg : public VMDialog {
  Q_OBJECT

public:
  static constexpr int kFromEdit = 145;
  static constexpr int kUntilEdit = 148;
  static constexpr int kNameEdit = 156;
  static constexpr int kFromLabel = 289;
  static constexpr int kUntilLabel = 292;
  static constexpr int kNameLabel = 296;
  static constexpr int kMaxNameLength = 50;

  explicit VMHolidayDlg(QWidget* parent);

  // A new period through the dialog, stored with Holidays::Add; its HolidayID, -1 when the
  // operator cancelled or the write failed (shown).
  static int32_t AddHoliday(QWidget* parent);
  // The stored period holidayId changed through the dialog and written back with Holidays::Edit
  // (which shows its own errors); false when the operator cancelled, the period is gone or the
  // write failed.
  static bool EditHoliday(QWidget* parent, int32_t holidayId);

  // The period being changed (-1 for a new one) and its values; set before DoModal, read after.
  int32_t m_lHolidayID = -1;
  OleDate m_dtFrom = OleDate::MakeNull();
  OleDate m_dtUntil = OleDate::MakeNull();
  QString m_strName;

protected:
  bool OnInitDialog() override;
  bool OnCommand(int id) override;
  void OnOK() override;

private:
  // Reads a date field; false, with the format message and the focus on the field, when its
  // text is no date.
  bool ReadDate(QLineEdit* edit, OleDate& date);
  // Whether another stored period shares a day with the input.
  bool OverlapsStoredPeriod();
  // A refused input: the message with "OK", then the focus on the field.
  void Refuse(const QString& text, QLineEdit* field);

  QLineEdit* m_edtFrom;
  QLineEdit* m_edtUntil;
  QLineEdit* m_edtName;
};
