/*
 * Asks for a returns date and for a scanned copy, and writes the heading of the returns list.
 */
#include "lending/LendingPrompts.h"

#include "catalogue/VMMediaCodeDlg.h"
#include "common/Conversions.h"
#include "common/TextHelpers.h"
#include "platform/Platform.h"
#include "ui/VMInputDlg.h"

using namespace Qt::StringLiterals;

bool LendingPrompts::AskReturnsSince(OleDate& since, QWidget* parent) {
  for (;;) {
    VMInputDlg input(u"Geben Sie das Datum ein, ab dem die Rückgaben angezeigt werden sollen:"_s,
                     FormatDate(since, 0), kDateInputLength, parent);
    // Cancel returns before since is written.
    if (input.DoModal() != IDOK) return false;
    // An entry that is no date opens the question again, with the unchanged previous date
    // proposed.
    if (!CheckDateInput(input.Value(), false, true)) continue;
    ParseDateInput(input.Value(), false, true, &since);
    return true;
  }
}

QString LendingPrompts::ReturnsHeading(const OleDate& since) {
  return u"Rückgaben seit  "_s + FormatDate(since, 0) + u':';
}

std::optional<int32_t> LendingPrompts::ScanCopy(const QString& prompt, CodeEntryMode mode,
                                                QWidget* parent) {
  VMMediaCodeDlg scan(prompt, true, mode, parent);
  if (scan.DoModal() != IDOK) return std::nullopt;
  // Only a confirmed scan yields the found InvID.
  return scan.FoundID();
}
