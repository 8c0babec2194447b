#pragma once

#include "common/OleDate.h"

#include <QObject>

#include <cstdint>

class QLineEdit;

// The lending desk's loan period and due date: two fields that follow each other (a period
// gives its due date past the closed days, a due date its period in days), checked when the
// operator leaves one of them and at the start of a lend or an extension. The period takes only
// digits. A refused entry brings back the period and due date shown before it (a code typed into
// a field never becomes a period or a date), or the default where that no longer lies after today.
class LoanPeriodFields : public QObject {
public:
  LoanPeriodFields(QLineEdit& period, QLineEdit& dueDate);

  // The default loan: standardDays from today, moved past the closed days; shown.
  void SetDefault(int16_t standardDays);
  // A period scanned as a command: false (after the warning beep) when it is out of range.
  bool TakePeriod(int32_t period);
  // The check on leaving field (nullptr at the start of an action): false (with the previous
  // values shown and the focus back in field) when the fields do not give a due date after today.
  // A period that is no number of 1 to 10000 or an unreadable due date left by the operator is
  // refused with its message, every other refusal with the warning beep.
  bool Check(QLineEdit* field);
  // The due date as last read; not valid for an unreadable entry.
  const OleDate& Due() const { return m_dtDue; }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  // Shows and takes the period and due date: they come back after a refused entry.
  void Show(int32_t period, const OleDate& due);
  // The period and due date taken last, or the default where that due date is no longer after
  // today.
  void ShowTaken();
  void OnPeriodChanged();
  void OnDueDateChanged();
  // A period of 1 to 10000 days, typed in digits alone.
  bool PeriodInRange() const;
  bool Valid() const;

  QLineEdit& m_edtPeriod;
  QLineEdit& m_edtDueDate;
  // Set while the fields are written here: their changes are not read back.
  bool m_bWriting = false;
  int32_t m_nDefaultPeriod = 0;
  OleDate m_dtDefaultDue;
  int32_t m_nPeriod = 0;
  OleDate m_dtDue;
  int32_t m_nTakenPeriod = 0;
  OleDate m_dtTakenDue;
};
