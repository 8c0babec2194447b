#pragma once

#include "ui/VMDialog.h"

#include <QString>

class QPushButton;

// The message box of the whole program: the caller's text over one to three buttons with the
// caller's captions; DoModal returns the number of the button pressed (1, 2 or 3). Escape and the
// close box do nothing: the operator must press a button, unless the first button is "Abbruch"
// (they give it) or the caller lets Escape give another answer. A scan answers no box: the
// keyboard's reader (ScanReader) keeps it until the box is answered by hand.
// A text too long for the box even in its smaller font grows the box downwards, as far as the
// screen allows, so that no line is hidden behind the buttons.
class VMMessageDlg : public VMDialog {
  Q_OBJECT

public:
  static constexpr int kButton1 = 327;
  static constexpr int kButton2 = 328;
  static constexpr int kButton3 = 329;

  // An empty caption hides its button.
  VMMessageDlg(const QString& text, const QString& caption1, const QString& caption2,
               const QString& caption3, QWidget* parent);

  // Shows text over one "OK" button and waits for it.
  static void ShowNotice(const QString& text, QWidget* parent);

  QString DescriptiveText() const override { return m_strText; }
  // Escape and the close box answer with the button number (a question whose first answer leaves
  // everything as it was, under another caption than "Abbruch").
  void AnswerEscapeWith(int button) { m_nEscapeAnswer = button; }

protected:
  bool OnInitDialog() override;
  bool OnCommand(int id) override;
  void OnOK() override {}
  void OnCancel() override;
  void PaintClient(QPainter& painter) override;

private:
  QPushButton* m_btn1;
  QPushButton* m_btn2;
  QPushButton* m_btn3;
  QString m_strText;
  QString m_strCaption1;
  QString m_strCaption2;
  QString m_strCaption3;
  // 0: Escape gives no answer.
  int m_nEscapeAnswer = 0;
  // Pixels the box grew beyond its template for a text too long for it.
  int m_nGrown = 0;
};
