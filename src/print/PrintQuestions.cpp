/*
 * Asks the operator before a print. A printer must be set up, the layout is confirmed by name when
 * the configuration asks for it, and printing is confirmed when an element lies outside the
 * printable area. Each check returns true to go on.
 */
#include "print/PrintQuestions.h"

#include "data/tables/Config.h"
#include "print/PrintJob.h"
#include "print/PrinterChoice.h"
#include "ui/VMMessageDlg.h"

using namespace Qt::StringLiterals;

namespace PrintQuestions {

bool SetUpPrinter(PrinterChoice& printer, QWidget* parent) {
  if (printer.SetUpDefault()) return true;
  VMMessageDlg::ShowNotice(u"Kein Druckertreiber installiert !"_s, parent);
  return false;
}

bool ConfirmLayout(const QString& layoutName, QWidget* parent) {
  if (!g_pConfigSet->m_Misc_AskRightLayout) return true;
  VMMessageDlg question(u"Sicherheitsabfrage: Bitte bestätigen Sie, daß Sie mit dem Layout '"_s +
                            layoutName + u"' drucken möchten."_s,
                        u"Abbruch"_s, u"Ja, drucken"_s, QString(), parent);
  // A result of 1 stops the print. Any other result goes on.
  return question.DoModal() != 1;
}

bool ConfirmPrintableArea(const PrintJob& job, QWidget* parent) {
  if (job.FindElementOutsidePrintable() == nullptr) return true;
  VMMessageDlg question(u"Ein Layoutelement liegt teilweise oder ganz im nicht bedruckbaren "
                        u"Bereich. Möglicherweise wurde das Layout für einen anderen Drucker mit "
                        u"einem größeren bedruckbaren Bereich entworfen. Wollen Sie trotzdem "
                        u"drucken ?"_s,
                        u"Nein"_s, u"Ja"_s, QString(), parent);
  // As above, only a result of 1 stops the print.
  return question.DoModal() != 1;
}

} // namespace PrintQuestions
