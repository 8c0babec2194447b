#pragma once

#include <QString>

#include <cstdint>

class QAbstractButton;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

// Thrown by a failed exchange; VMDialog::UpdateData catches it and reports false.
struct DataExchangeFailure {};

// One data exchange of a dialog's DoDataExchange: loads values into the controls, or reads them
// back with the framework's checks. A refused value shows the framework's message in the system
// message box, puts the focus on its control and ends the exchange (DataExchangeFailure), so the
// values read before it stay taken and the ones after it are not read.
class DataExchange {
public:
  explicit DataExchange(bool saveAndValidate) : m_bSave(saveAndValidate) {}

  bool Saving() const { return m_bSave; }

  void Check(QAbstractButton* button, bool& value) const;
  // A whole number in min..max ("Geben Sie eine ganze Zahl zwischen min und max ein.").
  void Number(QLineEdit* edit, int16_t& value, int16_t min, int16_t max) const;
  void Number(QLineEdit* edit, int32_t& value, int32_t min, int32_t max) const;
  // A text of at most maxChars characters ("Geben Sie nicht mehr als maxChars Zeichen ein.").
  void Text(QLineEdit* edit, QString& value, int maxChars) const;
  // The same for a multi-line field (its lines joined by "\n").
  void Text(QPlainTextEdit* edit, QString& value, int maxChars) const;

  // Shows text with the exclamation icon, focuses control and ends the exchange.
  [[noreturn]] static void Fail(QWidget* control, const QString& text);

  // The framework's messages.
  static QString NumberMessage();
  static QString RangeMessage(int64_t min, int64_t max);
  // The message of a number with decimals outside min..max.
  static QString RealRangeMessage(double min, double max);
  static QString LengthMessage(int maxChars);

private:
  // The number read from edit, checked against min..max.
  int64_t ReadNumber(QLineEdit* edit, int64_t min, int64_t max) const;

  bool m_bSave;
};
