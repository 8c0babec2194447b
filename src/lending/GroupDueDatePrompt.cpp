/*
 * Asks for a group's due date, loops until the entry is a valid date, and moves it past closed
 * days. A moved date must be confirmed before it is returned and remembered.
 */
#include "lending/GroupDueDatePrompt.h"

#include "common/Conversions.h"
#include "common/TextHelpers.h"
#include "platform/Platform.h"
#include "services/DueDate.h"
#include "ui/VMInputDlg.h"
#include "ui/VMMessageDlg.h"

#include <cmath>
#include <cstdint>

using namespace Qt::StringLiterals;

std::optional<OleDate> AskGroupDueDate(const QString& question, QWidget* parent) {
  QString text = LastDueDateText;
  for (;;) {
    VMInputDlg input(question, text, kDateInputLength, parent);
    if (input.DoModal() != IDOK) return std::nullopt;
    // The rejected text is shown again in the next prompt.
    text = input.Value();
    if (CheckDateInput(text, true, false)) break;
  }
  OleDate entered;
  ParseDateInput(text, true, false, &entered);
  const OleDate today = GetToday(false);
  // ExtendDueDate takes the rounded number of days from today; an entry ten days ahead passes 10.
  const OleDate due = ExtendDueDate(static_cast<int32_t>(std::lround(entered - today)));
  if (!(due == entered)) {
    VMMessageDlg moved(
        u"Wegen Berücksichtigung von Ferientagen und Tagen, an denen die "
        u"Bibliothek nicht öffnet, wurde das Rückgabedatum ausgedehnt bis zum\n\n"_s +
            FormatDate(due),
        u"Abbruch"_s, u"OK"_s, QString(), parent);
    if (moved.DoModal() != 2) return std::nullopt;
  }
  // The date is remembered only once it is accepted.
  LastDueDateText = FormatDate(due);
  return due;
}
