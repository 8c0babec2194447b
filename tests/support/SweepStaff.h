#pragma once

#include "support/BackupFolder.h"

#include <QString>
#include <QStringList>

// Staff's side of the program in the sweeps: every system message box and every question, each
// answered with the answer that changes least (the first button of a question, OK, or cancel),
// and every text kept in read. Asked to make room on a full disk (and try again), they make room. A
// step staff take on purpose is answered with its second button ("Ja, ersetzen"): GoAheadAt names
// the beginnings of those questions.
//
// The core's programs have the questions asked here directly (Boxes::Asked); in a program with the
// gui's windows they come as message boxes, which the scripted dialogs hand to Answer.
class SweepStaff : public BackupPlatform {
public:
  enum class Boxes { Asked, ThroughDialogs };
  explicit SweepStaff(Boxes boxes = Boxes::Asked);
  ~SweepStaff() override;
  SweepStaff(const SweepStaff&) = delete;
  SweepStaff& operator=(const SweepStaff&) = delete;

  // The button (1 to 3) staff press on the box with text whose first button is firstButton.
  int Answer(const QString& text, const QString& firstButton);
  // The questions, by their beginning, that staff answer with their second button.
  void GoAheadAt(const QStringList& beginnings) { m_goAhead = beginnings; }

  int SystemMessageBox(const QString& text, unsigned style) override;

  QStringList read;

private:
  Boxes m_boxes;
  QStringList m_goAhead;
};
