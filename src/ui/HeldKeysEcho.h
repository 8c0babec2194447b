#pragma once

#include <QPointer>
#include <QString>

class QLabel;
class QWidget;

// Shows the keys the keyboard's reader holds while it decides whether they are a scan, where they
// were typed: behind the caret of the one-line field typed into (the code field for keys typed on a
// list or a button, which it takes), in the field's grey, without changing the field (a scan goes
// elsewhere and leaves the field as it was).
class HeldKeysEcho {
public:
  HeldKeysEcho() = default;
  ~HeldKeysEcho();
  HeldKeysEcho(const HeldKeysEcho&) = delete;
  HeldKeysEcho& operator=(const HeldKeysEcho&) = delete;

  // keys held so far, typed into field.
  void Show(QWidget* field, const QString& keys);
  void Hide();
  // The keys shown now; "" when none.
  QString Shown() const;

private:
  QPointer<QLabel> m_label;
};
