// Group lending on the large library, through the dialog's own steps (VMGroupLendDlg):
//
// GroupLendParticipantScans: a class of 30 lends a title, as staff lend it: "Ausleihen" pressed
// with nobody marked, a sample copy scanned, "an alle" answered, the due date typed, then each
// participant's copy scanned into the prompt the dialog opens for the participant (code entry,
// the held-loan and copy checks, the loan transaction), the distribution list declined, the lists
// refilled. Every participant must then hold one copy in the group, and the loans list show the
// title. Beside its twin, in turns (PairedRuns.h): plain SQLite statements on the same file doing
// the same reads and writes (PlainSqlite.h), each loan in a transaction of its own with the same
// journal mode and syncs, and the group's lists read. Counters "ratio", "ms" and "twin_ms" (of the
// class's lending; "scan_ms", a participant's share); "engine_steps" and "statements" of one
// more lending outside the time (EngineSteps.h).
//
// GroupLendRefreshLists: choosing a class of 30 that has 40 titles lent (30 copies each) and 5
// titles returned today: its participant list and both title lists filled, every list column
// shown, each checked; beside the plain reads of the same lists. Counters of the pairs; of one
// more choice "engine_steps" and "statements"; in the counted pass "instructions"
// (InstructionCount.h), where the rows put into the lists count.
//
// Works on a copy of the generated library with that class added, made anew for every run.

#include "AnsweringScript.h"
#include "EngineSteps.h"
#include "InstructionCount.h"
#include "LibraryGenerator.h"
#include "PairedRuns.h"
#include "PlainSqlite.h"
#include "ProgramDatabaseSwitch.h"

#include "catalogue/VMMediaCodeDlg.h"
#include "common/Conversions.h"
#include "data/engine/Database.h"
#include "data/engine/DbValue.h"
#include "data/engine/Statement.h"
#include "data/engine/Transaction.h"
#include "data/tables/Config.h"
#include "lending/LoanActionsDialog.h"
#include "lending/VMGroupLendDlg.h"
#include "platform/Platform.h"
#include "ui/ResultList.h"
#include "ui/ResultListModel.h"
#include "ui/VMInputDlg.h"
#include "ui/VMMessageDlg.h"

#include <QComboBox>
#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int kGroupBenchParticipants = 30;
constexpr int kGroupBenchTitles = 40;
constexpr int kGroupBenchReturnedTitles = 5;
const QString kGroupBenchName = u"Bench-Klasse 7b"_s;
// Every field the loans and returns lists can show.
const QString kGroupBenchColumns =
    u"1s60,2s60,3s60,4s60,5s60,6s60,7s60,8s60,11s60,14s60,103s60,109s60,110s60,111s60,"_s;

// The copy of the generated library with the class, opened as the program's database while a
// benchmark of this file runs. The copy is made anew for every run.
class GroupBenchLibrary {
public:
  static GroupBenchLibrary& Instance() {
    static GroupBenchLibrary library;
    return library;
  }
  // The program's database while the result lives.
  ProgramDatabaseSwitch Use() { return {m_engine, *m_config}; }
  Database& Engine() { return m_engine; }
  const QString& Path() const { return m_path; }
  int32_t GroupID() const { return m_groupId; }
  const std::vector<int32_t>& Participants() const { return m_users; }
  // A title the class has not lent, with a free copy for each participant, and their media codes.
  int32_t FreeTitle() const { return m_freeTitle; }
  const std::vector<int32_t>& FreeCopies() const { return m_freeCopies; }
  const QStringList& FreeCodes() const { return m_freeCodes; }
  // The rows a statement counts.
  int64_t Count(const QString& sql) {
    Statement count(m_engine, sql, Statement::Dialect::Native);
    return count.Step() ? count.ColumnInt64(0) : -1;
  }

private:
  GroupBenchLibrary() {
    const QString folder = QStringLiteral(TAVIK_BENCH_DATA_DIR);
    m_path = LibraryGenerator().EnsureCopy(folder, u"group"_s, true);
    m_engine.Open(m_path, false);
    AddClass();
    m_engine.Execute(u"UPDATE ConfigTab SET List_GroupLend=?"_s, {DbValue(kGroupBenchColumns)});
    m_config = std::make_unique<Config>(&m_engine);
  }

  std::vector<int32_t> Ids(const QString& sql) {
    std::vector<int32_t> ids;
    Statement query(m_engine, sql, Statement::Dialect::Native);
    while (query.Step())
      ids.push_back(static_cast<int32_t>(query.ColumnInt64(0)));
    return ids;
  }

  // The class of 30 users without loans; 40 titles of 30 free copies each (copies moved to
  // them, as a class set is), every copy lent to one participant in the class; 5 titles more
  // whose copies the class returned today; one more title with a free copy for each participant.
  void AddClass() {
    m_users = Ids(u"SELECT UserID FROM UsersTab WHERE UserID NOT IN (SELECT UserID FROM LendsTab) "
                  u"ORDER BY UserID LIMIT "_s +
                  QString::number(kGroupBenchParticipants));
    const int titleCount = kGroupBenchTitles + kGroupBenchReturnedTitles + 1;
    const std::vector<int32_t> titles =
        Ids(u"SELECT BookID FROM BooksTab ORDER BY BookID LIMIT "_s + QString::number(titleCount));
    const std::vector<int32_t> copies =
        Ids(u"SELECT InvID FROM InvsTab WHERE Status=1 AND Lendable=1 AND InvID NOT IN (SELECT "
            u"InvID FROM LendsTab) ORDER BY InvID LIMIT "_s +
            QString::number(kGroupBenchParticipants * titleCount));
    const double today = GetToday(false).value();
    Transaction transaction(m_engine);
    m_engine.Execute(u"INSERT INTO GroupsTab (Name, UserID) VALUES (?, ?)"_s,
                     {DbValue(kGroupBenchName), DbValue(m_users.front())});
    m_groupId = static_cast<int32_t>(m_engine.LastInsertRowId());
    for (const int32_t user : m_users)
      m_engine.Execute(u"INSERT INTO GroupUsersTab (GroupID, UserID) VALUES (?, ?)"_s,
                       {DbValue(m_groupId), DbValue(user)});
    for (int t = 0; t < titleCount; ++t) {
      for (int p = 0; p < kGroupBenchParticipants; ++p) {
        const int32_t copy = copies[static_cast<size_t>(t * kGroupBenchParticipants + p)];
        const DbValue user(m_users[static_cast<size_t>(p)]);
        m_engine.Execute(u"UPDATE InvsTab SET BookID=? WHERE InvID=?"_s,
                         {DbValue(titles[static_cast<size_t>(t)]), DbValue(copy)});
        if (t < kGroupBenchTitles) {
          m_engine.Execute(
              u"INSERT INTO LendsTab (InvID, UserID, Lent, \"Return\", Extensions, GroupID) "
              u"VALUES (?, ?, ?, ?, 0, ?)"_s,
              {DbValue(copy), user, DbValue(today - 3.0), DbValue(today + 30.0),
               DbValue(m_groupId)});
        } else if (t < kGroupBenchTitles + kGroupBenchReturnedTitles) {
          m_engine.Execute(
              u"INSERT INTO ReturnsTab (InvID, UserID, Lent, \"Return\", Extensions, GroupID, "
              u"Returned, Penalty, UserName, GroupName) VALUES (?, ?, ?, ?, 0, ?, ?, 0, "
              u"'Teilnehmer', ?)"_s,
              {DbValue(copy), user, DbValue(today - 30.0), DbValue(today + 1.0), DbValue(m_groupId),
               DbValue(today + 0.3), DbValue(kGroupBenchName)});
        } else {
          m_freeCopies.push_back(copy);
        }
      }
    }
    m_freeTitle = titles.back();
    transaction.Commit();
    for (const int32_t copy : m_freeCopies) {
      Statement code(m_engine, u"SELECT MCode FROM InvsTab WHERE InvID=?1"_s,
                     Statement::Dialect::Native);
      code.BindInt64(1, copy);
      m_freeCodes.append(code.Step() ? code.ColumnText(0) : QString());
    }
  }

  QString m_path;
  Database m_engine;
  std::unique_ptr<Config> m_config;
  int32_t m_groupId = -1;
  std::vector<int32_t> m_users;
  int32_t m_freeTitle = -1;
  std::vector<int32_t> m_freeCopies;
  QStringList m_freeCodes;
};

// The dialog open on the class library, with the class chosen.
class OpenGroupLending {
public:
  OpenGroupLending() : m_library(GroupBenchLibrary::Instance()), m_use(m_library.Use()) {
    m_dialog = std::make_unique<VMGroupLendDlg>(nullptr);
    m_dialog->show();
    QCoreApplication::processEvents();
    m_groups = qobject_cast<QComboBox*>(m_dialog->GetDlgItem(VMGroupLendDlg::kGroupCombo));
    Choose(true);
  }
  ~OpenGroupLending() { m_dialog.reset(); }

  GroupBenchLibrary& Library() { return m_library; }
  VMGroupLendDlg& Dialog() { return *m_dialog; }
  // The class chosen in the list of groups, as staff choose it; else "(keine)".
  void Choose(bool theClass) {
    m_groups->setCurrentIndex(m_groups->findData(theClass ? m_library.GroupID() : -1));
    QCoreApplication::processEvents();
  }
  const ResultListModel& List(int id) const {
    return *qobject_cast<ResultList*>(m_dialog->GetDlgItem(id))->Model();
  }
  const ResultListModel& Returns() const { return List(LoanActionsDialog::kReturnsList); }

private:
  GroupBenchLibrary& m_library;
  const ProgramDatabaseSwitch m_use;
  std::unique_ptr<VMGroupLendDlg> m_dialog;
  QComboBox* m_groups = nullptr;
};

// The twin of group lending: its reads and writes as plain statements on the same file.
class PlainGroupLending {
public:
  explicit PlainGroupLending(GroupBenchLibrary& library)
      : m_db(library.Path()), m_group(library.GroupID()), m_title(library.FreeTitle()),
        m_participants(library.Participants()), m_codes(library.FreeCodes()) {}

  bool Failed() const { return m_db.Failed(); }
  std::string Failure() const { return m_db.Failure(); }

  // The class's lending of the title: the sample copy and its title, the group's copies of it and
  // its due date; for each participant the held loan of the title, the scanned copy with its
  // title and loan, and the loan written with the copy's counters in a transaction of its own;
  // then the group's lists.
  void LendTheTitle() {
    FindCopy(m_codes.front());
    m_db.Execute("SELECT count(*) FROM LendsTab l JOIN InvsTab i ON i.InvID=l.InvID WHERE "
                 "l.GroupID=?1 AND i.BookID=?2",
                 {m_group, m_title});
    const double due = GetToday(false).value() + 30.0;
    for (size_t p = 0; p < m_participants.size(); ++p) {
      const int64_t user = m_participants[p];
      m_db.Execute("SELECT * FROM UsersTab WHERE UserID=?1", {user});
      m_db.Execute("SELECT l.* FROM LendsTab l JOIN InvsTab i ON i.InvID=l.InvID WHERE "
                   "l.UserID=?1 AND i.BookID=?2",
                   {user, m_title});
      const int64_t copy = FindCopy(m_codes[static_cast<qsizetype>(p)]);
      m_db.Execute("BEGIN IMMEDIATE");
      m_db.Execute("SELECT LendID FROM LendsTab WHERE InvID=?1", {copy});
      m_db.Execute("INSERT INTO LendsTab (InvID, UserID, Lent, \"Return\", Extensions, GroupID) "
                   "VALUES (?1, ?2, ?3, ?4, 0, ?5)",
                   {copy, user, GetToday(false).value(), due, m_group});
      m_db.Execute("SELECT * FROM InvsTab WHERE InvID=?1", {copy});
      m_db.Execute("UPDATE InvsTab SET LendTimes=LendTimes+1, LendSince=LendSince+1 WHERE InvID=?1",
                   {copy});
      m_db.Execute("COMMIT");
    }
    TitleLists();
  }
  // The participants with their names, and the group's loans and today's returns by title with
  // every column of the title and of a loan.
  void ChooseTheClass() {
    m_db.Execute("SELECT * FROM GroupsTab WHERE GroupID=?1", {m_group});
    m_db.Execute("SELECT u.* FROM GroupUsersTab g JOIN UsersTab u ON u.UserID=g.UserID WHERE "
                 "g.GroupID=?1",
                 {m_group});
    TitleLists();
  }

private:
  int64_t FindCopy(const QString& code) {
    const int64_t copy = m_db.Number("SELECT InvID FROM InvsTab WHERE MCode=?1", {code});
    m_db.Execute("SELECT * FROM BooksTab WHERE BookID=(SELECT BookID FROM InvsTab WHERE InvID=?1)",
                 {copy});
    m_db.Execute("SELECT LendID FROM LendsTab WHERE InvID=?1", {copy});
    return copy;
  }
  void TitleLists() {
    m_db.Execute("BEGIN");
    m_db.Execute("SELECT b.*, count(*), min(l.Lent), min(l.\"Return\") FROM LendsTab l JOIN "
                 "InvsTab i ON i.InvID=l.InvID JOIN BooksTab b ON b.BookID=i.BookID WHERE "
                 "l.GroupID=?1 GROUP BY b.BookID",
                 {m_group});
    m_db.Execute("SELECT b.*, count(*), min(r.Lent), min(r.\"Return\") FROM ReturnsTab r JOIN "
                 "InvsTab i ON i.InvID=r.InvID JOIN BooksTab b ON b.BookID=i.BookID WHERE "
                 "r.GroupID=?1 AND r.Returned>=?2 GROUP BY b.BookID",
                 {m_group, GetToday(false).value()});
    m_db.Execute("COMMIT");
  }

  PlainSqlite m_db;
  int64_t m_group;
  int64_t m_title;
  std::vector<int32_t> m_participants;
  QStringList m_codes;
};

// Answers the windows of a class's lending as staff do: the sample copy and each participant's
// copy scanned, "an alle" and the due date given, the distribution list declined.
class LendingAnswers {
public:
  explicit LendingAnswers(const QStringList& codes)
      : m_codes(codes), m_script([this](QDialog& dialog) { return Answer(dialog); }) {}

  // The windows nobody expected, described.
  const QStringList& Unexpected() const { return m_script.Unexpected(); }
  // Makes ready for the next lending: the sample copy is scanned first.
  void Restart() { m_scanned = -1; }

private:
  bool Answer(QDialog& dialog) {
    if (qobject_cast<VMMediaCodeDlg*>(&dialog) != nullptr) {
      const qsizetype copy = std::max(m_scanned, 0);
      ++m_scanned;
      return copy < m_codes.size() &&
             AnsweringScript::Type(dialog, VMMediaCodeDlg::kCodeEdit, m_codes[copy]);
    }
    if (qobject_cast<VMInputDlg*>(&dialog) != nullptr)
      return AnsweringScript::Type(dialog, VMInputDlg::kEdit,
                                   FormatDate(GetToday(false) + 30.0, 0)) &&
             AnsweringScript::Press(dialog, IDOK);
    const auto* box = qobject_cast<VMMessageDlg*>(&dialog);
    if (box == nullptr) return false;
    const QString text = box->DescriptiveText();
    if (text.startsWith(u"Sie haben keine Gruppenteilnehmer ausgewählt."_s) ||
        text.startsWith(u"Wegen Berücksichtigung von Ferientagen"_s))
      return AnsweringScript::Press(dialog, VMMessageDlg::kButton2);
    if (text.contains(u"Möchten Sie jetzt eine Verteilliste drucken ?"_s))
      return AnsweringScript::Press(dialog, VMMessageDlg::kButton1);
    return false;
  }

  const QStringList& m_codes;
  int m_scanned = -1;
  AnsweringScript m_script;
};

void GroupLendParticipantScans(benchmark::State& state) {
  OpenGroupLending open;
  GroupBenchLibrary& library = open.Library();
  PlainGroupLending twin(library);
  LendingAnswers answers(library.FreeCodes());
  QString copies;
  for (const int32_t copy : library.FreeCopies())
    copies += (copies.isEmpty() ? u""_s : u","_s) + QString::number(copy);
  const QString undo = u"DELETE FROM LendsTab WHERE InvID IN ("_s + copies + u')';
  // Every participant holds one of the copies in the group.
  const QString lent = u"SELECT count(DISTINCT UserID) FROM LendsTab WHERE GroupID="_s +
                       QString::number(library.GroupID()) + u" AND InvID IN ("_s + copies + u')';
  const auto lend = [&] {
    answers.Restart();
    open.Dialog().Command(LoanActionsDialog::kLendButton);
    QCoreApplication::processEvents();
  };
  int64_t lendings = 0;
  int64_t complete = 0;
  PairedMedians runs;
  for (auto _ : state) {
    runs = MedianPairs(
        [&] {
          const double ms = ElapsedMs(lend);
          ++lendings;
          if (library.Count(lent) == kGroupBenchParticipants &&
              open.List(VMGroupLendDlg::kLoansList).FindItemData(library.FreeTitle()) >= 0)
            ++complete;
          library.Engine().Execute(undo);
          return ms;
        },
        [&] {
          const double ms = ElapsedMs([&] { twin.LendTheTitle(); });
          library.Engine().Execute(undo);
          return ms;
        },
        7);
  }
  ReportPairs(state, runs);
  state.counters["scan_ms"] = runs.with / kGroupBenchParticipants;
  ReportEngineSteps(state, library.Engine(), lend);
  library.Engine().Execute(undo);
  if (!answers.Unexpected().isEmpty())
    state.SkipWithError(
        QString(u"unexpected: "_s + answers.Unexpected().join(u" / "_s)).toStdString().c_str());
  else if (twin.Failed())
    state.SkipWithError(twin.Failure().c_str());
  else if (complete != lendings)
    state.SkipWithError((std::to_string(complete) + " of " + std::to_string(lendings) +
                         " lendings lent the title to every participant and listed it")
                            .c_str());
}

void GroupLendRefreshLists(benchmark::State& state) {
  OpenGroupLending open;
  GroupBenchLibrary& library = open.Library();
  PlainGroupLending twin(library);
  const auto choose = [&] { open.Choose(true); };
  int64_t choices = 0;
  int64_t filled = 0;
  InstructionCount count;
  PairedMedians runs;
  for (auto _ : state) {
    runs = MedianPairs(
        [&] {
          open.Choose(false);
          const double ms = ElapsedMs([&] { count.Measure(choose, [&] { open.Choose(false); }); });
          ++choices;
          if (open.List(VMGroupLendDlg::kParticipantsList).RowCount() == kGroupBenchParticipants &&
              open.List(VMGroupLendDlg::kLoansList).RowCount() == kGroupBenchTitles &&
              open.Returns().RowCount() == kGroupBenchReturnedTitles)
            ++filled;
          return ms;
        },
        [&] { return ElapsedMs([&] { twin.ChooseTheClass(); }); }, 15);
  }
  count.Report(state);
  ReportPairs(state, runs);
  open.Choose(false);
  ReportEngineSteps(state, library.Engine(), choose);
  if (twin.Failed()) state.SkipWithError(twin.Failure().c_str());
  if (filled != choices)
    state.SkipWithError((std::to_string(filled) + " of " + std::to_string(choices) +
                         " choices listed the 30 participants, 40 titles lent and 5 returned")
                            .c_str());
}

BENCHMARK(GroupLendParticipantScans)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(GroupLendRefreshLists)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
