#pragma once

#include <QString>

// Where the file dialog of a PDF opens: the folder of the PDF file last chosen in this run, else
// the home folder (the modal runner's choosers take an empty folder for the home folder).
class PdfFolder {
public:
  static QString Start();
  // The file the operator chose for a PDF.
  static void Remember(const QString& file);
  // The run's start: no PDF chosen yet.
  static void Reset();
};
