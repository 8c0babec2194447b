/*
 * Each exchange either writes the held value into its control or, when saving, reads the control
 * back and checks it. A refused value goes to Fail, which shows the message, focuses the control
 * and throws, so the assignment after the check never runs and the held value keeps what it had.
 */
#include "ui/DataExchange.h"

#include "platform/Platform.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPlainTextEdit>

using namespace Qt::StringLiterals;

void DataExchange::Check(QAbstractButton* button, bool& value) const {
  if (m_bSave)
    value = button->isChecked();
  else
    button->setChecked(value);
}

void DataExchange::Number(QLineEdit* edit, int16_t& value, int16_t min, int16_t max) const {
  if (m_bSave)
    value = static_cast<int16_t>(ReadNumber(edit, min, max));
  else
    edit->setText(QString::number(value));
}

void DataExchange::Number(QLineEdit* edit, int32_t& value, int32_t min, int32_t max) const {
  if (m_bSave)
    value = static_cast<int32_t>(ReadNumber(edit, min, max));
  else
    edit->setText(QString::number(value));
}

void DataExchange::Text(QLineEdit* edit, QString& value, int maxChars) const {
  if (!m_bSave) {
    edit->setText(value);
    return;
  }
  const QString text = edit->text();
  // The length is counted in UTF-16 code units, as QString::size counts.
  if (text.size() > maxChars) Fail(edit, LengthMessage(maxChars));
  value = text;
}

void DataExchange::Text(QPlainTextEdit* edit, QString& value, int maxChars) const {
  if (!m_bSave) {
    edit->setPlainText(value);
    return;
  }
  const QString text = edit->toPlainText();
  if (text.size() > maxChars) Fail(edit, LengthMessage(maxChars));
  value = text;
}

int64_t DataExchange::ReadNumber(QLineEdit* edit, int64_t min, int64_t max) const {
  bool ok = false;
  // Surrounding blanks are dropped, so " 42 " reads as 42. An empty or non-numeric text sets ok to
  // false and gets the number message before any range check.
  const int64_t number = edit->text().trimmed().toLongLong(&ok, 10);
  if (!ok) Fail(edit, NumberMessage());
  // With min 1 and max 99, "0" passes parsing but gets the range message.
  if (number < min || number > max) Fail(edit, RangeMessage(min, max));
  return number;
}

void DataExchange::Fail(QWidget* control, const QString& text) {
  Platform::Instance().SystemMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
  if (control != nullptr) {
    control->setFocus(Qt::OtherFocusReason);
    // Only a one-line edit gets its text selected; a multi-line edit only takes the focus.
    if (auto* edit = qobject_cast<QLineEdit*>(control)) edit->selectAll();
  }
  throw DataExchangeFailure{};
}

QString DataExchange::NumberMessage() { return u"Geben Sie eine ganze Zahl ein."_s; }

QString DataExchange::RangeMessage(int64_t min, int64_t max) {
  return u"Geben Sie eine ganze Zahl zwischen "_s + QString::number(min) + u" und "_s +
         QString::number(max) + u" ein."_s;
}

QString DataExchange::RealRangeMessage(double min, double max) {
  const auto number = [](double value) {
    // This gives a German decimal comma: 2.5 becomes "2,5", and up to ten significant digits are
    // kept.
    return QString::number(value, 'g', 10).replace(u'.', u',');
  };
  return u"Geben Sie eine Zahl zwischen "_s + number(min) + u" und "_s + number(max) + u" ein."_s;
}

QString DataExchange::LengthMessage(int maxChars) {
  return u"Geben Sie nicht mehr als "_s + QString::number(maxChars) + u" Zeichen ein."_s;
}
