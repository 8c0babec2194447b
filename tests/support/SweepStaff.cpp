/*
 * Answers every question and system message box of a sweep test and keeps each text in read. With
 * Boxes::Asked, the constructor installs Answer as the question hook and the destructor removes
 * it.
 */
#include "support/SweepStaff.h"

#include "common/MessageQuestion.h"

using namespace Qt::StringLiterals;

SweepStaff::SweepStaff(Boxes boxes) : m_boxes(boxes) {
  setSleepsSkipped(true);
  if (m_boxes == Boxes::Asked)
    MessageQuestion::InstallHook(
        [this](const QString& text, const QString& caption1, const QString&, const QString&) {
          return Answer(text, caption1);
        });
}

SweepStaff::~SweepStaff() {
  if (m_boxes == Boxes::Asked) MessageQuestion::InstallHook({});
}

int SweepStaff::Answer(const QString& text, const QString& firstButton) {
  read << text;
  // A question whose text starts with a GoAheadAt beginning gets button 2, before the retry check
  // below.
  for (const QString& beginning : m_goAhead)
    if (text.startsWith(beginning)) return 2;
  // A retry question, or one asking for room, clears the full disk, so the step tried again can
  // succeed with button 1.
  if (firstButton == u"Erneut versuchen"_s || text.contains(u"schaffen Sie dort Platz"_s))
    setDiskFull(false);
  return 1;
}

int SweepStaff::SystemMessageBox(const QString& text, unsigned style) {
  read << text;
  // The low four bits of style pick the buttons: an OK-only box gets IDOK, and every other box is
  // cancelled.
  return (style & 0x0Fu) == MB_OK ? IDOK : IDCANCEL;
}
