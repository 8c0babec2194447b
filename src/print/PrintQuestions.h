#pragma once

#include <QString>

class PrintJob;
class PrinterChoice;
class QWidget;

// The checks and questions every print dialog asks before it prints.
namespace PrintQuestions {

// The default printer of a print dialog; false, with "Kein Druckertreiber installiert !" shown,
// when there is none.
bool SetUpPrinter(PrinterChoice& printer, QWidget* parent);
// With the setting "ask for the right layout" on, the operator confirms the layout by name;
// false after "Abbruch".
bool ConfirmLayout(const QString& layoutName, QWidget* parent);
// When an element lies outside the printer's printable area, the operator confirms printing
// anyway; false after "Nein".
bool ConfirmPrintableArea(const PrintJob& job, QWidget* parent);

} // namespace PrintQuestions
