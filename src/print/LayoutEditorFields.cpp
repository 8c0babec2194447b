/*
 * Helpers shared by the layout editor's panels: millimetre numbers written with a decimal comma
 * and read with either separator within 0 to 500, plus small factories for labels, read-only
 * fields and arrow spinners.
 */
#include "print/LayoutEditorFields.h"

#include "ui/DataExchange.h"
#include "ui/VMColorEdit.h"
#include "ui/VMColorStatic.h"

#include <QHBoxLayout>
#include <QToolButton>

#include <cmath>

namespace LayoutEditorFields {

QString RangeMessage() { return DataExchange::RealRangeMessage(kLowest, kHighest); }

// Up to 10 significant digits, with a comma for the point: 12.5 gives "12,5".
QString NumberText(double value) { return QString::number(value, 'g', 10).replace(u'.', u','); }

bool ParseNumber(const QString& text, double& value) {
  bool ok = false;
  // Works on a copy: " 12,5 " and "12.5" both give 12.5. Infinity, NaN and values outside 0 to 500
  // are refused.
  const double parsed = QString(text).trimmed().replace(u',', u'.').toDouble(&ok);
  if (!ok || !std::isfinite(parsed) || parsed < kLowest || parsed > kHighest) return false;
  value = parsed;
  return true;
}

QWidget* SpinArrows(const std::function<void(int)>& step) {
  auto* box = new QWidget;
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  for (const int delta : {-1, 1}) {
    auto* arrow = new QToolButton(box);
    arrow->setArrowType(delta < 0 ? Qt::LeftArrow : Qt::RightArrow);
    // Holding an arrow down keeps calling step.
    arrow->setAutoRepeat(true);
    arrow->setFocusPolicy(Qt::NoFocus);
    // step is copied into the lambda, so it outlives the caller's function object.
    QObject::connect(arrow, &QToolButton::clicked, box, [step, delta] { step(delta); });
    row->addWidget(arrow);
  }
  return box;
}

VMColorStatic* Label(const QString& text) {
  auto* label = new VMColorStatic;
  label->setText(text);
  return label;
}

QLineEdit* ReadOnlyField() {
  auto* field = new VMColorEdit;
  field->setReadOnly(true);
  field->setFocusPolicy(Qt::NoFocus);
  field->setFrame(false);
  return field;
}

} // namespace LayoutEditorFields
