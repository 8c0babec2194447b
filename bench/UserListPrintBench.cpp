// A user list of all 10,000 users of the generated library printed to a PDF file through the
// print engine: the script is written from the users table (one row per user, as the user search
// writes it) and the list runs over about 130 pages. The engine's counters show how far the
// process grew while it printed: it must not grow with the number of pages. The engine's run
// must end well with a row for every user. Beside it, in turns (PairedRuns.h), its twin: a plain
// QPainter program that draws the same heading and the same four texts of each user in rows
// (counters "ratio", "ms", "twin_ms"). Counters "engine_steps" and "statements": the engine's of
// one more print outside the time (the users read for the script and each user's row); counter
// "instructions" in the counted pass (InstructionCount.h): those of the script and the print,
// where each row's drawing counts.

#include "EngineSteps.h"
#include "InstructionCount.h"
#include "PageCountingSurface.h"
#include "PairedRuns.h"

#include "data/engine/Database.h"
#include "data/engine/Statement.h"
#include "data/tables/Config.h"
#include "lending/UserListScript.h"
#include "print/ElementValues.h"
#include "print/JobScriptRunner.h"
#include "print/ListElement.h"
#include "print/PrintJob.h"
#include "print/PrinterMetrics.h"

#include <QFont>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

double UserListResidentMb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0;
  long resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1048576.0;
}

void SetUpUserListPdf(QPrinter& printer, const QString& file) {
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(file);
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setResolution(600);
}

// The script of the first count users by name, as the user search writes it.
std::vector<JobScriptEntry> UserListScriptOf(int count) {
  QList<int32_t> userIds;
  Statement users(*g_pDatabase, u"SELECT UserID FROM UsersTab ORDER BY Surname, Name LIMIT "_s +
                                    QString::number(count));
  while (users.Step())
    userIds.append(static_cast<int32_t>(users.ColumnInt64(0)));
  return UserListScript::Write(userIds);
}

// The twin: the same users read in the same order and their texts drawn with QPainter alone, the
// heading and 50 rows a page, in four columns as wide as the list's.
void PlainPainterUserList(int users, const QString& file) {
  QPrinter printer(QPrinter::HighResolution);
  SetUpUserListPdf(printer, file);
  QPainter painter(&printer);
  const double px = 600 / 25.4;
  QFont font(u"Liberation Sans"_s);
  font.setPixelSize(83);
  QFont heading = font;
  heading.setPixelSize(133);
  heading.setBold(true);
  constexpr double kColumns[] = {0.0, 50.0, 90.0, 110.0};
  constexpr int kRowsPerPage = 50;
  Statement rows(*g_pDatabase,
                 u"SELECT Surname, Name, \"Group\", UserCode FROM UsersTab ORDER BY Surname, "
                 u"Name LIMIT "_s +
                     QString::number(users));
  int row = 0;
  while (rows.Step()) {
    const int line = row % kRowsPerPage;
    if (line == 0) {
      if (row > 0) printer.newPage();
      painter.setFont(heading);
      painter.drawText(QPointF(0, 8.0 * px), u"Benutzerliste"_s);
      painter.setFont(font);
    }
    const double y = (16.0 + 5.0 * line) * px;
    for (int c = 0; c < 4; ++c)
      painter.drawText(QPointF(kColumns[c] * px, y), rows.ColumnText(c));
    ++row;
  }
  painter.end();
}

void PrintUserListToPdf(benchmark::State& state) {
  const int users = static_cast<int>(state.range(0));
  QTemporaryDir dir;
  std::unique_ptr<Config> config;
  if (g_pConfigSet == nullptr) {
    config = std::make_unique<Config>(g_pDatabase);
    g_pConfig = config.get();
    g_pConfigSet = config->GetSet();
  }
  // A plain list layout: a heading and the name, first name, class and user code of each user.
  QPrinter layoutPrinter(QPrinter::HighResolution);
  SetUpUserListPdf(layoutPrinter, dir.filePath(u"users.pdf"_s));
  PrintJob job(4, QRect(0, 0, 420, 594), PrinterMetrics::Of(layoutPrinter),
               u"#NACHNAME#VORNAME#KLASSE#BENUTZERCODE#"_s, false);
  job.AddElement(kTextElement, {0.0, 0.0, 150.0, 1.0, u"Benutzerliste"_s, u"Arial"_s, 160, 1});
  auto* list = static_cast<ListElement*>(
      job.AddElement(kListElement, {0.0, 12.0, 180.0, 0.0,
                                    u"70:Nachname@1w50s2;_71:Vorname@2w40s2;_78:Klasse@3w20s2;_"
                                    u"124:Nr.@4w15s0"_s,
                                    u"Arial"_s, 100, 16}));
  double growth = 0.0;
  bool printed = false;
  int pages = 0;
  // The script written and the list printed, step running at every step of the job.
  const auto print = [&](const std::function<void()>& step) {
    const std::vector<JobScriptEntry> script = UserListScriptOf(users);
    QPrinter printer(QPrinter::HighResolution);
    SetUpUserListPdf(printer, dir.filePath(u"users.pdf"_s));
    PageCountingSurface surface(printer);
    const bool done = job.Print(script, nullptr, 0, surface, step);
    pages = surface.Pages();
    return done;
  };
  InstructionCount count;
  PairedMedians runs;
  for (auto _ : state) {
    runs = MedianPairs(
        [&] {
          const double start = UserListResidentMb();
          double peak = start;
          int steps = 0;
          const double ms = ElapsedMs([&] {
            count.Measure([&] {
              printed = print([&] {
                if (++steps % 500 == 0) peak = std::max(peak, UserListResidentMb());
              });
            });
          });
          growth = std::max(growth, peak - start);
          return ms;
        },
        [&] {
          return ElapsedMs(
              [&] { PlainPainterUserList(users, dir.filePath(u"plain-users.pdf"_s)); });
        },
        users > 1'000 ? 3 : 5);
  }
  count.Report(state);
  // Its script and its rows.
  ReportEngineSteps(state, *g_pDatabase, [&] { printed = print({}) && printed; });
  // The list's "Nr." column numbers the rows it printed: the next number follows the last row.
  const int rows = list->CellText(job, 3).toInt() - 1;
  if (!printed || rows != users) {
    const std::string error = std::string(printed ? "the print ended" : "the print failed") +
                              " after " + std::to_string(rows) + " of " + std::to_string(users) +
                              " users";
    state.SkipWithError(error.c_str());
  }
  ReportPairs(state, runs);
  state.counters["users"] = users;
  state.counters["pages"] = pages;
  state.counters["rss_growth_MB"] = growth;
  if (config) {
    g_pConfigSet = nullptr;
    g_pConfig = nullptr;
  }
}

BENCHMARK(PrintUserListToPdf)
    ->Arg(1'000)
    ->Arg(10'000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace
