#pragma once

#include "common/FieldDictionary.h"
#include "print/PrintJob.h"
#include "print/PrinterMetrics.h"
#include "support/FakePlatform.h"
#include "support/ProgramDatabase.h"
#include "support/gui/GuiTestApplication.h"

#include <QRect>
#include <QString>

#include <gtest/gtest.h>

#include <memory>

// A printer without borders: A4 at 254 dots per inch (ten pixels per millimetre).
inline PrinterMetrics BorderlessPrinter() {
  return {254, 254, QRect(0, 0, 2100, 2970), QRect(0, 0, 2100, 2970)};
}

// Every placeholder name of the field dictionary, as a caller hands them to a job.
inline QString AllPlaceholderNames() {
  QString known = QStringLiteral("#");
  for (int field = 0; field < kPlaceholderFieldCount; ++field)
    known += FieldVariableNames[static_cast<size_t>(field)].toString() + u'#';
  return known;
}

// A new program database with one layout row (id 1) and a job on it; the preview area is
// 420 x 594 pixels, so an A4 sheet is drawn at two pixels per millimetre.
class PrintJobTest : public ::testing::Test {
protected:
  static constexpr int32_t kLayoutId = 1;

  void SetUp() override {
    m_db.Insert(QStringLiteral("INSERT INTO LayoutsTab (LayoutID, FormID, Name, SubtypeID) "
                               "VALUES (1, 0, 'Etikett', 0)"),
                {});
  }

  std::unique_ptr<PrintJob> NewJob(int16_t formKind, bool sampleMode = false) {
    return std::make_unique<PrintJob>(formKind, QRect(0, 0, 420, 594), BorderlessPrinter(),
                                      AllPlaceholderNames(), sampleMode);
  }

  FakePlatform m_platform;
  ProgramDatabase m_db;
};
