// 1,000 labels (3 x 8 on A4, four text lines and a Code 39 barcode each) printed to PDF through
// the print engine, beside its twin, a plain QPainter program that draws the same texts and bars,
// in turns (PairedRuns.h: counters "ratio", "ms", "twin_ms"). The engine's counters show how far
// the process grew while it printed: it must not grow with the number of sheets. The engine's run
// must end well with every sheet of the labels printed. Counter "drawings": the elements the
// engine drew (PageCountingSurface.h), five a label; counter "instructions" in the counted pass
// (InstructionCount.h): those of the print.

#include "InstructionCount.h"
#include "PageCountingSurface.h"
#include "PairedRuns.h"

#include "data/engine/Database.h"
#include "print/ElementValues.h"
#include "print/JobScriptRunner.h"
#include "print/PrintJob.h"
#include "print/PrinterMetrics.h"

#include <QFile>
#include <QFont>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <zint.h>

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

const QString kLabelLines[] = {u"Schulbibliothek Musterschule"_s, u"Signatur ABC 534"_s,
                               u"Inventar 1999/1234"_s};

// The resident size of the process in MB.
double ResidentMb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0;
  long resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1048576.0;
}

void SetUpPdf(QPrinter& printer, const QString& file) {
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(file);
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setResolution(600);
  printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

// The twin: the same texts and bars drawn with QPainter and zint alone.
void PlainPainterLabels(int labels, const QString& file) {
  {
    QPrinter printer(QPrinter::HighResolution);
    SetUpPdf(printer, file);
    QPainter painter(&printer);
    const double px = 600 / 25.4;
    QFont font(u"Liberation Sans"_s);
    font.setPixelSize(70);
    QFont bold = font;
    bold.setBold(true);
    for (int n = 1; n <= labels; ++n) {
      const int cell = (n - 1) % 24;
      if (n > 1 && cell == 0) printer.newPage();
      const double x = (cell % 3) * 70.0 + 4.0;
      const double y = 4.4 + (cell / 3) * 36.0;
      // The bars below are drawn without a pen; text is drawn with the pen.
      painter.setPen(Qt::black);
      painter.setFont(font);
      for (int i = 0; i < 3; ++i)
        painter.drawText(QPointF(x * px, (y + 3.0 + 4.0 * i) * px + 64), kLabelLines[i]);
      const QString code = u"-"_s + QString::number(n).rightJustified(6, u'0');
      painter.setFont(bold);
      painter.drawText(QPointF(x * px, (y + 15.0) * px + 64), code);
      zint_symbol* symbol = ZBarcode_Create();
      symbol->symbology = BARCODE_CODE39;
      symbol->show_hrt = 0;
      const QByteArray data = code.toLatin1();
      ZBarcode_Encode(symbol, reinterpret_cast<const unsigned char*>(data.constData()),
                      static_cast<int>(data.size()));
      ZBarcode_Buffer_Vector(symbol, 0);
      const double scale = 50.0 * px / symbol->vector->width;
      painter.setPen(Qt::NoPen);
      painter.setBrush(Qt::black);
      for (const zint_vector_rect* bar = symbol->vector->rectangles; bar; bar = bar->next)
        painter.drawRect(
            QRectF(x * px + bar->x * scale, (y + 20.0) * px, bar->width * scale, 9.9 * px));
      ZBarcode_Delete(symbol);
    }
    painter.end();
  }
}

void PrintLabelsToPdf(benchmark::State& state) {
  const int labels = static_cast<int>(state.range(0));
  QTemporaryDir dir;
  std::vector<JobScriptEntry> script;
  for (int n = 1; n <= labels; ++n) {
    script.push_back({kOpSetMediaCodeNumber, n});
    script.push_back({kOpEmit, -1});
  }
  script.push_back({kOpEnd, -1});
  // The job is made once, as the print dialogs make it; its table objects open on the large
  // library, which is not what this measures.
  QPrinter layoutPrinter(QPrinter::HighResolution);
  SetUpPdf(layoutPrinter, dir.filePath(u"labels.pdf"_s));
  PrintJob job(kLabelForm, QRect(0, 0, 420, 594), PrinterMetrics::Of(layoutPrinter),
               u"#MEDIUMCODE#MEDIUMBARCODE#"_s, false);
  for (int i = 0; i < 3; ++i)
    job.AddElement(kTextElement,
                   {4.0, 3.0 + 4.0 * i, 62.0, 1.0, kLabelLines[i], u"Arial"_s, 100, 0});
  job.AddElement(kTextElement, {4.0, 15.0, 62.0, 1.0, u"[%MEDIUMCODE]"_s, u"Arial"_s, 100, 1});
  job.AddElement(kTextElement,
                 {4.0, 20.0, 50.0, 1.0, u"[%MEDIUMBARCODE]"_s, u"3of9 Barcode"_s, 280, 0});
  double growth = 0.0;
  bool printed = false;
  int sheets = 0;
  int drawings = 0;
  InstructionCount count;
  PairedMedians runs;
  for (auto _ : state) {
    runs = MedianPairs(
        [&] {
          const double start = ResidentMb();
          double peak = start;
          int steps = 0;
          const double ms = ElapsedMs([&] {
            count.Measure([&] {
              QPrinter printer(QPrinter::HighResolution);
              SetUpPdf(printer, dir.filePath(u"labels.pdf"_s));
              PageCountingSurface surface(printer);
              printed = job.Print(script, nullptr, 0, surface, [&] {
                if (++steps % 200 == 0) peak = std::max(peak, ResidentMb());
              });
              sheets = surface.Pages();
              drawings = surface.Drawings();
            });
          });
          growth = std::max(growth, peak - start);
          return ms;
        },
        [&] {
          return ElapsedMs([&] { PlainPainterLabels(labels, dir.filePath(u"plain.pdf"_s)); });
        },
        5);
  }
  count.Report(state);
  const int perSheet = job.GetColumns() * job.GetRows();
  const int expected = perSheet > 0 ? (labels + perSheet - 1) / perSheet : 0;
  if (!printed || sheets != expected) {
    const std::string error = std::string(printed ? "the print ended" : "the print failed") +
                              " after " + std::to_string(sheets) + " of " +
                              std::to_string(expected) + " sheets";
    state.SkipWithError(error.c_str());
  }
  ReportPairs(state, runs);
  state.counters["labels"] = labels;
  state.counters["sheets"] = sheets;
  state.counters["drawings"] = drawings;
  state.counters["rss_growth_MB"] = growth;
}

BENCHMARK(PrintLabelsToPdf)->Arg(240)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
