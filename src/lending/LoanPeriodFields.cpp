#include "lending/LoanPeriodFields.h"

#include "common/Conversions.h"
#include "common/TextHelpers.h"
#include "data/engine/QueuedCall.h"
#include "platform/Platform.h"
#include "services/DueDate.h"
#include "ui/DataExchange.h"
#include "ui/EventGuard.h"
#include "ui/FieldMessage.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>

#include <algorithm>
#include <cmath>

namespace {

constexpr int32_t kLongestPeriod = 10000;

// Whole days from today to date (the time of day cut off).
int32_t DaysFromToday(const OleDate& date) {
  return static_cast<int32_t>(std::trunc(date - GetToday(false)));
}

void PeriodWarningBeep() { Platform::Instance().MessageBeep(MB_ICONEXCLAMATION); }

} // namespace

LoanPeriodFields::LoanPeriodFields(QLineEdit& period, QLineEdit& dueDate)
    : QObject(&period), m_edtPeriod(period), m_edtDueDate(dueDate) {
  m_edtDueDate.setMaxLength(kDateInputLength);
  // A period's due date is read past the closed days of the library's calendar.
  connect(&m_edtPeriod, &QLineEdit::textChanged, this, EventGuard::Slot([this] {
    if (!m_bWriting) OnPeriodChanged();
  }));
  connect(&m_edtDueDate, &QLineEdit::textChanged, this, [this] {
    if (!m_bWriting) OnDueDateChanged();
  });
  m_edtPeriod.installEventFilter(this);
  m_edtDueDate.installEventFilter(this);
}

void LoanPeriodFields::SetDefault(int16_t standardDays) {
  m_dtDefaultDue = ExtendDueDate(standardDays);
  m_nDefaultPeriod = DaysFromToday(m_dtDefaultDue);
  Show(m_nDefaultPeriod, m_dtDefaultDue);
}

bool LoanPeriodFields::TakePeriod(int32_t period) {
  // A period of 0 would make every following loan due today.
  if (period < 1 || period > kLongestPeriod) {
    PeriodWarningBeep();
    return false;
  }
  const OleDate due = ExtendDueDate(period);
  Show(DaysFromToday(due), due);
  return true;
}

void LoanPeriodFields::Show(int32_t period, const OleDate& due) {
  m_nPeriod = period;
  m_dtDue = due;
  m_nTakenPeriod = period;
  m_dtTakenDue = due;
  m_bWriting = true;
  m_edtPeriod.setText(QString::number(period));
  m_edtDueDate.setText(FormatDate(due, 0));
  m_bWriting = false;
}

void LoanPeriodFields::ShowTaken() {
  if (m_dtTakenDue - GetToday(false) >= 1.0) {
    Show(m_nTakenPeriod, m_dtTakenDue);
  } else {
    Show(m_nDefaultPeriod, m_dtDefaultDue);
  }
}

void LoanPeriodFields::OnPeriodChanged() {
  m_nPeriod = StrToLong(m_edtPeriod.text());
  // A period outside the allowed range leaves the due date until the field is left.
  if (!PeriodInRange()) return;
  // No due date stands for the period until it is read: one that could not be read is none.
  m_dtDue = OleDate::MakeInvalid();
  m_dtDue = ExtendDueDate(m_nPeriod);
  m_bWriting = true;
  m_edtDueDate.setText(FormatDate(m_dtDue, 0));
  m_bWriting = false;
}

void LoanPeriodFields::OnDueDateChanged() {
  OleDate due;
  if (ParseDateInput(m_edtDueDate.text(), false, false, &due) != DATE_OK || due.GetYear() < 1000) {
    m_dtDue = OleDate::MakeInvalid();
    return;
  }
  m_dtDue = due;
  m_nPeriod = DaysFromToday(due);
  m_bWriting = true;
  m_edtPeriod.setText(QString::number(m_nPeriod));
  m_bWriting = false;
}

bool LoanPeriodFields::PeriodInRange() const {
  const QString text = m_edtPeriod.text().trimmed();
  const bool digits = !text.isEmpty() && std::all_of(text.cbegin(), text.cend(), [](QChar c) {
    return c >= u'0' && c <= u'9';
  });
  return digits && m_nPeriod >= 1 && m_nPeriod <= kLongestPeriod;
}

bool LoanPeriodFields::Valid() const {
  return PeriodInRange() && !m_edtDueDate.text().isEmpty() && m_dtDue.IsValid() &&
         m_dtDue - GetToday(false) >= 1.0;
}

bool LoanPeriodFields::Check(QLineEdit* field) {
  if (!Valid()) {
    // A field the operator left unreadable or out of range is refused with the message that says
    // why; the other refusals (a due date not after today) with the beep.
    const int16_t dateCode = ParseDateInput(m_edtDueDate.text(), false, false);
    if (field == &m_edtDueDate && dateCode != DATE_OK) {
      FieldMessage::Post(*field, DateInputMessage(dateCode));
    } else if (field == &m_edtPeriod && !PeriodInRange()) {
      FieldMessage::Post(*field, DataExchange::RangeMessage(1, kLongestPeriod));
    } else {
      PeriodWarningBeep();
    }
    ShowTaken();
    if (field != nullptr) {
      QueuedCall::Post(field, [field] { field->setFocus(Qt::OtherFocusReason); });
    }
    return false;
  }
  if (field == &m_edtPeriod) {
    Show(DaysFromToday(m_dtDue), m_dtDue);
  } else {
    const OleDate due = ExtendDueDate(m_nPeriod);
    Show(DaysFromToday(due), due);
  }
  return true;
}

bool LoanPeriodFields::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusOut) {
    auto* field = static_cast<QLineEdit*>(watched);
    // Only the operator leaving the field counts, not a message box taking the window's focus.
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
        field->window()->isVisible())
      EventGuard::Run([this, field] { Check(field); });
  }
  return QObject::eventFilter(watched, event);
}
