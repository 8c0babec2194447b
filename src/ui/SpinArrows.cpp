/*
 * Builds a borderless, gapless column of two arrow buttons that fill their widget; each click
 * calls moved with that arrow's change.
 */
#include "ui/SpinArrows.h"

#include <QObject>
#include <QSizePolicy>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

QWidget* NewSpinArrows(const std::function<void(int change)>& moved) {
  auto* spin = new QWidget;
  auto* column = new QVBoxLayout(spin);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  for (const int change : {-1, 1}) {
    auto* arrow = new QToolButton(spin);
    arrow->setArrowType(change < 0 ? Qt::UpArrow : Qt::DownArrow);
    arrow->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // change is captured by value for each arrow, so each button keeps its own step.
    QObject::connect(arrow, &QToolButton::clicked, spin, [moved, change] { moved(change); });
    column->addWidget(arrow);
  }
  return spin;
}
