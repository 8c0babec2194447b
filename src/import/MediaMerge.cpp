/*
 * Takes over the source's copies whose media code the own database does not yet carry. Run links
 * the source tables, reads the settings and groups the unknown copies by source BookID. For each
 * group, MergeTitle resolves the own title through TitleLookup and the duplicate question, filters
 * the codes, and has WriteTitle write the title and its copies. WriteTitle writes in a savepoint
 * inside one shared batch transaction, m_batch. Counters reach m_counts only once their batch
 * commits, and m_stopped ends the loop after a failed commit or missing inventory numbers. Report
 * shows the totals, and the links are dropped on every exit after they were made.
 */
#include "import/MediaMerge.h"

#include "common/Clock.h"
#include "common/Conversions.h"
#include "common/FieldDictionary.h"
#include "common/MessageQuestion.h"
#include "common/ProgressDisplay.h"
#include "data/engine/Database.h"
#include "data/engine/DbException.h"
#include "data/engine/ErrorGuard.h"
#include "data/engine/Statement.h"
#include "data/engine/TableBase.h"
#include "data/engine/Transaction.h"
#include "data/tables/BookKeywords.h"
#include "data/tables/Books.h"
#include "data/tables/Config.h"
#include "data/tables/Invs.h"
#include "import/MergeRows.h"
#include "import/MergeSource.h"
#include "import/ShelfMarkLookup.h"
#include "import/TitleLookup.h"
#include "services/CodeEntry.h"
#include "services/VariableFieldLabels.h"
#include "ui/DialogTables.h"

#include <QStringList>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

// The field dictionary's entry of the copies' comments field.
constexpr int kCopyCommentsField = 46;

// The titles written within this time share one commit, each in a savepoint of its own: the
// commit is what costs, and other workstations wait no longer than this for their writes.
constexpr int64_t kMergeBatchMs = 300;

// Written in front of a copy's comments so marked copies can be found by searching for "Duplikat",
// as the final report tells the user; a copy with both faults gets the shelf-mark prefix before
// the inventory one.
const QString kMarkDuplicatePrefix = u"Signatur-Duplikat; "_s;
const QString kInvDuplicatePrefix = u"Inv-Nr-Duplikat; "_s;

// The number of a code of this program's form ("-" and digits): its leading digits, 0 without.
int64_t MediaMergeCodeNumber(const QString& code) {
  int64_t number = 0;
  // Starts at index 1, so the leading "-" is skipped; e.g. "-0042x" gives 42 and "-x" or "AB12"
  // give 0.
  for (qsizetype i = 1; i < code.size() && code.at(i).isDigit(); ++i) {
    number = number * 10 + code.at(i).digitValue();
    // Stops reading digits once past INT32_MAX, so a very long digit run cannot overflow; the
    // result then exceeds any int32 counter.
    if (number > INT32_MAX) break;
  }
  return number;
}

void DropMediaMergeLinks(MergeSource& source) {
  // Errors while dropping are not shown (false), so cleanup cannot bury the error that ended the
  // run.
  ErrorGuard::Run(false, [&] {
    source.DropLink(MergeSource::kBookKeywordsTab);
    source.DropLink(MergeSource::kBooksTab);
    source.DropLink(MergeSource::kAppendedTab);
  });
}

} // namespace

MediaMerge::MediaMerge(MergeSource& source, const MergeMaps& maps, OwnTables own,
                       DuplicateQuestion ask)
    : m_source(source), m_maps(maps), m_own(own), m_ask(std::move(ask)) {}

MediaMerge::~MediaMerge() = default;

int32_t MediaMerge::Run() {
  // Every piece of per-run state is reset, so one MediaMerge object can run more than once.
  m_counts = {};
  m_takenCodes.clear();
  m_stopped = false;
  m_failed = false;
  Database& db = *m_own.books.GetDatabase();
  std::unique_ptr<MergeRows> copies;
  try {
    m_source.LinkTable(MergeSource::kBooksTab, u"BooksTab"_s);
    m_source.LinkTable(MergeSource::kAppendedTab, u"InvsTab"_s);
    m_source.LinkTable(MergeSource::kBookKeywordsTab, u"BookKeywordsTab"_s);
    ReadSettings();
    m_titles = std::make_unique<TitleLookup>(db);
    m_marks = std::make_unique<ShelfMarkLookup>(db);
    // The copies whose code no own copy carries, the copies of one title after each other.
    copies = std::make_unique<MergeRows>(
        db, u"SELECT AppendedTab.* FROM AppendedTab LEFT JOIN InvsTab ON AppendedTab.MCode = "
            u"InvsTab.MCode WHERE InvsTab.InvID IS NULL ORDER BY AppendedTab.BookID, "
            u"AppendedTab.InvID"_s);
  } catch (const DbException& error) {
    // Links made before the failure are dropped too; no copies have been written yet, so 0 is the
    // true count.
    ErrorGuard::ShowDbError(error);
    DropMediaMergeLinks(m_source);
    m_failed = true;
    return 0;
  }

  const int count = copies->Count();
  ProgressDisplay progress(QString::number(count) + u" Medienexemplare werden eingelesen..."_s,
                           count);
  // The query orders by BookID, so each title's copies are adjacent; BookIDs 5,5,7 give the groups
  // [0,2) and [2,3).
  for (int first = 0; first < count && !m_stopped;) {
    const int32_t bookId = copies->Long(first, u"BookID"_s, -1);
    int end = first + 1;
    while (end < count && copies->Long(end, u"BookID"_s, -1) == bookId)
      ++end;
    for (int step = first; step < end; ++step)
      progress.Step();
    MergeTitle(*copies, first, end);
    first = end;
  }
  // The titles of the last batch are still uncommitted here; their counts join m_counts only
  // through this commit.
  EndBatch();
  progress.Close();
  Report();
  DropMediaMergeLinks(m_source);
  // Counts only copies whose batch committed.
  return m_counts.taken;
}

void MediaMerge::ReadSettings() {
  const ConfigRecords& config = *g_pConfigSet;
  m_settings.foreignCodesAllowed = config.m_Misc_AuxInvCode;
  m_settings.labelsInAdvance = config.m_Misc_CardsInAdvance;
  m_settings.firstAutoInvNumber = config.m_Misc_FirstAutoInvNumber;
  m_settings.markHandling = config.m_Misc_MarkHandling;
  // Another workstation may have printed labels meanwhile.
  m_settings.nextMCode = g_pConfig->ReadCounter(ConfigCounter::NextMCode);
  Statement foreign(*m_own.books.GetDatabase(),
                    u"SELECT length(MCode) FROM InvsTab WHERE length(MCode)>0 AND "
                    u"substr(MCode,1,1)<>'-' LIMIT 1"_s,
                    Statement::Dialect::Native);
  // The length of some own code that does not start with "-" becomes the required length of every
  // foreign code; -1 leaves the length free.
  m_settings.foreignCodeLength = foreign.Step() ? static_cast<int32_t>(foreign.ColumnInt64(0)) : -1;
}

void MediaMerge::MergeTitle(const MergeRows& copies, int first, int end) {
  const int32_t sourceBookId = copies.Long(first, u"BookID"_s, -1);
  std::unique_ptr<MergeRows> title;
  try {
    title = std::make_unique<MergeRows>(*m_own.books.GetDatabase(),
                                        u"SELECT * FROM AppBooksTab WHERE BookID=?1"_s,
                                        std::vector<DbValue>{DbValue(sourceBookId)});
  } catch (const DbException& error) {
    ErrorGuard::ShowDbError(error);
    m_failed = true;
    return;
  }
  // Copies without a title in the source stay there; the report counts them.
  if (title->Count() == 0) {
    m_counts.withoutTitle += end - first;
    return;
  }
  // May close the open batch before the question; when that commit fails CommitBatch sets
  // m_stopped.
  int32_t ownBookId = ChosenTitle(sourceBookId, *title);
  // The commit before the question failed: the run ends.
  if (m_stopped) return;

  Counts counts;
  std::vector<AcceptedCopy> accepted;
  QSet<QString> codes;
  for (int row = first; row < end; ++row) {
    const QString code = copies.Text(row, u"MCode"_s).trimmed();
    const QString key = code.toCaseFolded();
    // A copy without a code, or with one another copy of this run took, cannot be stored.
    if (code.isEmpty() || IsRefused(code) || m_takenCodes.contains(key) || codes.contains(key)) {
      ++counts.refused;
      continue;
    }
    codes.insert(key);
    // An own-form code ("-" and digits) gets a fresh own code from the counter unless labels are
    // printed in advance, where the code is that of a label printed here.
    accepted.push_back({row, code.startsWith(u'-') && !m_settings.labelsInAdvance});
  }
  // Refused copies are counted at once, even if the title's write later fails.
  m_counts.refused += counts.refused;

  const bool newTitle = ownBookId < 0;
  const TitleOutcome outcome =
      WriteTitle(copies, accepted, *title, sourceBookId, ownBookId, counts);
  if (outcome == TitleOutcome::Written) {
    // The title's codes are remembered only after its write succeeded, so a failed title does not
    // block a later run's copies.
    m_takenCodes.unite(codes);
    if (newTitle)
      m_titles->Add(ownBookId, title->Text(0, u"ISBN"_s), title->Text(0, u"SearchTitle"_s));
    return;
  }
  m_failed = true;
  // The rolled-back rows and counters must not stay in the record objects.
  ErrorGuard::Run(false, [&] {
    g_pConfig->Requery();
    m_own.books.Requery();
    m_own.invs.Requery();
  });
  if (outcome == TitleOutcome::NoInventoryNumbers) {
    m_stopped = true;
    MessageQuestion::Ask(u"Bevor Sie Exemplare inventarisieren können, müssen Sie in den "
                         u"Grundeinstellungen einen Wert für die erste automatische "
                         u"Inventarnummer eingeben !"_s,
                         u"OK"_s);
  }
}

// Returns -1 (new title) when the lookup finds no candidate, the candidates are no longer among
// the own books, the source row cannot be opened, or the batch commit fails.
int32_t MediaMerge::ChosenTitle(int32_t sourceBookId, const MergeRows& title) {
  const std::vector<int32_t> candidates =
      m_titles->Candidates(title.Text(0, u"ISBN"_s), title.Text(0, u"Title"_s));
  if (candidates.empty()) return -1;
  QStringList ids;
  for (const int32_t id : candidates)
    ids << QString::number(id);
  // The candidate BookIDs come from TitleLookup as integers, so the IN list holds only digits and
  // commas.
  if (m_own.books.Find(u" AND BooksTab.BookID IN ("_s + ids.join(u',') + u')', 2) <= 0) return -1;
  TableBase sourceTitle(QString(), m_own.books.GetDatabase());
  if (sourceTitle.OpenQuery(
          u"SELECT * FROM AppBooksTab WHERE BookID="_s + QString::number(sourceBookId), false) <= 0)
    return -1;
  sourceTitle.SetQueryPos(0);
  // No write transaction stays open while the operator decides.
  if (!EndBatch()) return -1;
  int32_t chosen = -1;
  const int answer = m_ask(m_own.books, sourceTitle, chosen);
  // Any answer other than 1 returns what the dialog put into chosen, which stays -1 if it set
  // nothing.
  return answer == 1 ? -1 : chosen;
}

bool MediaMerge::IsRefused(const QString& code) const {
  // A foreign code (not "-") is refused when foreign codes are off or its length differs from the
  // known one; with length 8 known, a 7-character code is refused.
  if (!code.startsWith(u'-'))
    return !m_settings.foreignCodesAllowed ||
           (m_settings.foreignCodeLength >= 0 && code.size() != m_settings.foreignCodeLength);
  // With labels printed in advance only the codes of labels printed here are known.
  return m_settings.labelsInAdvance && MediaMergeCodeNumber(code) >= m_settings.nextMCode;
}

MediaMerge::TitleOutcome MediaMerge::WriteTitle(const MergeRows& copies,
                                                const std::vector<AcceptedCopy>& accepted,
                                                const MergeRows& title, int32_t sourceBookId,
                                                int32_t& ownBookId, Counts& counts) {
  // Stays Written unless the body sets NoInventoryNumbers; a plain failure is turned into Failed
  // at the end.
  TitleOutcome outcome = TitleOutcome::Written;
  const int32_t chosenBookId = ownBookId;
  // The caller's ownBookId and counts are restored from these copies when the title is not
  // committed.
  const Counts before = counts;
  const auto body = [&] {
    if (ownBookId < 0 && !WriteNewTitle(title, sourceBookId, ownBookId)) return false;

    // Which copies need an automatic number: those numbered automatically elsewhere, and those
    // whose hand-given number is taken here (the unique index would refuse them).
    std::vector<QString> invPrefixes(accepted.size());
    std::vector<bool> automatic(accepted.size(), false);
    QSet<int32_t> handNumbers;
    int32_t autoCount = 0;
    int32_t newCodes = 0;
    for (size_t k = 0; k < accepted.size(); ++k) {
      const int row = accepted[k].row;
      if (accepted[k].newOwnCode) ++newCodes;
      const bool numbered = !copies.IsNull(row, u"InvNumber"_s);
      const int32_t number = copies.Long(row, u"InvNumber"_s, -1);
      const bool byHand =
          numbered && (m_settings.firstAutoInvNumber < 0 || number < m_settings.firstAutoInvNumber);
      // handNumbers catches a repeat within this title, since none of its copies are written
      // before all numbers are chosen.
      if (byHand && (handNumbers.contains(number) || IsInvNumberTaken(number))) {
        const QString year = copies.Text(row, u"InvYear"_s);
        // Keeps the lost number in the comments: year Y and number 523 give "Inv-Nr-Duplikat;
        // Y/523; ", and no year gives "Inv-Nr-Duplikat; 523; ".
        invPrefixes[k] = kInvDuplicatePrefix + (year.isEmpty() ? QString() : year + u'/') +
                         QString::number(number) + u"; "_s;
        ++counts.takenInvNumbers;
        automatic[k] = true;
      } else {
        automatic[k] = !byHand;
        if (byHand) handNumbers.insert(number);
      }
      if (automatic[k]) ++autoCount;
    }
    int32_t nextNumber = -1;
    if (autoCount > 0) {
      // Reserves one block for all automatic copies; the returned first number is handed out with
      // nextNumber++ in copy order, and a negative result ends the title with NoInventoryNumbers.
      nextNumber = g_pConfig->TakeNumbers(ConfigCounter::NextAutoInvNumber, autoCount);
      if (nextNumber < 0) {
        outcome = TitleOutcome::NoInventoryNumbers;
        return false;
      }
    }
    int32_t nextCode = -1;
    if (newCodes > 0) {
      nextCode = g_pConfig->TakeNumbers(ConfigCounter::NextMCode, newCodes);
      // A failed code reservation is an ordinary failure, unlike a missing inventory number.
      if (nextCode < 0) return false;
    }
    for (size_t k = 0; k < accepted.size(); ++k) {
      const int row = accepted[k].row;
      const QString code = accepted[k].newOwnCode ? FormatNumber(nextCode++, CODE_NEWMEDIA, false)
                                                  : copies.Text(row, u"MCode"_s).trimmed();
      if (!WriteCopy(copies, row, ownBookId, code, automatic[k] ? nextNumber++ : -1, invPrefixes[k],
                     counts))
        return false;
    }
    return true;
  };
  Database& db = *m_own.books.GetDatabase();
  bool committed = false;
  std::optional<QString> error;
  {
    // The guarded writes hold their errors; nothing is shown while the batch is open.
    ErrorGuard::HeldErrors held;
    error = ErrorGuard::Collect([&] {
      // The batch opens with the first title after a commit; its start time decides when EndBatch
      // runs.
      if (!m_batch) {
        m_batch = std::make_unique<Transaction>(db);
        m_batchStart = Clock::TickMs();
      }
      Transaction savepoint(db);
      // A held error from a guarded write fails the title even when body returned true.
      if (body() && held.IsEmpty()) {
        savepoint.Commit();
        committed = true;
      }
    });
    if (!error) error = held.Take();
  }
  if (committed) {
    // Shelf marks added while writing become visible to later titles only now.
    m_marks->Commit();
    // The title's copies count with its batch, which may end with it.
    m_batchCounts.taken += counts.taken;
    m_batchCounts.takenInvNumbers += counts.takenInvNumbers;
    m_batchCounts.takenMarks += counts.takenMarks;
    // A batch older than kMergeBatchMs ends with this title; a failed commit makes it Failed
    // although its savepoint succeeded.
    if (Clock::TickMs() - m_batchStart >= kMergeBatchMs && !EndBatch()) return TitleOutcome::Failed;
    return TitleOutcome::Written;
  }
  // The marks added during the failed write are dropped so they do not count as taken.
  m_marks->Discard();
  // The titles written before this one in the batch are committed.
  const std::optional<QString> batchError = CommitBatch();
  // The title's own error says why; a full disk or an I/O error makes the engine undo the batch
  // with it, and its commit then only adds an echo of that.
  if (error)
    ErrorGuard::ShowMessage(*error);
  else if (batchError)
    ErrorGuard::ShowMessage(*batchError);
  ownBookId = chosenBookId;
  counts = before;
  // NoInventoryNumbers passes through so MergeTitle can stop the run and ask for the setting.
  return outcome == TitleOutcome::Written ? TitleOutcome::Failed : outcome;
}

bool MediaMerge::EndBatch() {
  const std::optional<QString> error = CommitBatch();
  if (error) ErrorGuard::ShowMessage(*error);
  return !error;
}

std::optional<QString> MediaMerge::CommitBatch() {
  if (!m_batch) return std::nullopt;
  const std::optional<QString> error = ErrorGuard::Collect([&] { m_batch->Commit(); });
  // A failed commit has rolled the batch back here, before its error is shown.
  m_batch.reset();
  if (!error) {
    m_counts.taken += m_batchCounts.taken;
    m_counts.takenInvNumbers += m_batchCounts.takenInvNumbers;
    m_counts.takenMarks += m_batchCounts.takenMarks;
  }
  // A failed batch's counts are discarded with its titles.
  m_batchCounts = {};
  if (error) {
    // The titles of the batch are gone: a run started again takes them.
    m_stopped = true;
    m_failed = true;
  }
  return error;
}

bool MediaMerge::WriteNewTitle(const MergeRows& title, int32_t sourceBookId, int32_t& ownBookId) {
  Books& books = m_own.books;
  if (!books.AddNew()) return false;
  // Columns are named as ASCII literals; Text returns the column's value as a string.
  const auto text = [&title](const char* column) {
    return title.Text(0, QString::fromLatin1(column));
  };
  books.SetAbstract(text("Abstract"));
  books.SetAdditional(text("Additional"));
  books.SetAuthor(text("Author"));
  books.SetCity(text("City"));
  books.SetComments(text("Comments"));
  books.SetEdition(text("Edition"));
  books.SetISBN(text("ISBN"));
  books.SetLanguage(text("Language"));
  books.SetPages(text("Pages"));
  books.SetPress(text("Press"));
  books.SetPublisher(text("Publisher"));
  books.SetScript(text("Script"));
  books.SetSearchAuthor(text("SearchAuthor"));
  books.SetSearchPublisher(text("SearchPublisher"));
  books.SetSearchSeries(text("SearchSeries"));
  books.SetSearchSubtitle(text("SearchSubtitle"));
  books.SetSearchTitle(text("SearchTitle"));
  books.SetSeries(text("Series"));
  books.SetSubtitle(text("Subtitle"));
  books.SetTitle(text("Title"));
  books.SetVariable1(text("Variable1"));
  books.SetVariable2(text("Variable2"));
  books.SetVariable3(text("Variable3"));
  books.SetVolume(text("Volume"));
  books.SetYear(text("Year"));
  // A media kind the source's list does not hold stays unset.
  if (const auto medium = m_maps.media.Find(title.Long(0, u"MediumID"_s, -1)))
    books.SetMediumID(*medium);
  if (!books.Update()) return false;
  // The new BookID is known only after Update; WriteTitle passes it on to every copy of the title.
  ownBookId = books.GetBookID();

  // Queues catalogue-card prints for the new title and leaves the label layouts as the ones
  // collected last, before the copies are written.
  m_own.prints.CollectCardSetLayouts(DialogTables::kCatalogueCards, -1);
  m_own.prints.AddPrintOrders(ownBookId);
  m_own.prints.CollectCardSetLayouts(DialogTables::kLabels, -1);

  const MergeRows links(*books.GetDatabase(),
                        u"SELECT KeywordID FROM AppBKeysTab WHERE BookID=?1"_s,
                        {DbValue(sourceBookId)});
  m_own.bookKeywords.SelectBook(ownBookId);
  QSet<int32_t> linked;
  for (int row = 0; row < links.Count(); ++row) {
    // A keyword the source's tree does not hold gives no link.
    const auto keyword = m_maps.keywords.Find(links.Long(row, u"KeywordID"_s, -1));
    // Two source keywords can map to the same own keyword; linked keeps that from adding one link
    // twice.
    if (!keyword || linked.contains(*keyword)) continue;
    linked.insert(*keyword);
    m_own.bookKeywords.Add(*keyword);
  }
  return true;
}

bool MediaMerge::WriteCopy(const MergeRows& copies, int row, int32_t ownBookId, const QString& code,
                           int32_t autoNumber, const QString& invPrefix, Counts& counts) {
  Invs& invs = m_own.invs;
  if (!invs.AddNew()) return false;
  invs.SetBookID(ownBookId);
  invs.SetMCode(code);
  // invPrefix is empty unless the hand-given inventory number was taken.
  QString comments = invPrefix + copies.Text(row, u"Comments"_s);
  if (autoNumber >= 0) {
    invs.SetInvNumber(autoNumber);
    // An automatic number gets the current year, whatever year the source gave.
    invs.SetInvYear(static_cast<int16_t>(GetToday(false).GetYear()));
  } else {
    invs.SetInvNumber(copies.Long(row, u"InvNumber"_s, -1));
    if (!copies.IsNull(row, u"InvYear"_s))
      invs.SetInvYear(static_cast<int16_t>(copies.Long(row, u"InvYear"_s, 0)));
  }
  const QString mark = copies.Text(row, u"Mark"_s);
  if (!mark.isEmpty()) {
    // Checked against the marks written before in this run and the own copies, under the
    // markHandling rule of IsMarkTaken.
    if (IsMarkTaken(mark, ownBookId)) {
      comments = kMarkDuplicatePrefix + comments;
      ++counts.takenMarks;
    }
    invs.SetMark(mark);
  }
  const auto has = [&](const char* column) {
    return !copies.IsNull(row, QString::fromLatin1(column));
  };
  const auto value = [&](const char* column) -> const DbValue& {
    return copies.Value(row, QString::fromLatin1(column));
  };
  const auto mapped = [&](const IdMap& map, const char* column) {
    // A null column and an id the map lacks both leave the field unset.
    return has(column) ? map.Find(copies.Long(row, QString::fromLatin1(column), -1)) : std::nullopt;
  };
  if (has("Variable1")) invs.SetVariable1(copies.Text(row, u"Variable1"_s));
  if (has("Variable2")) invs.SetVariable2(copies.Text(row, u"Variable2"_s));
  if (!comments.isEmpty()) invs.SetComments(comments);
  if (has("Acquisition")) invs.SetAcquisition(value("Acquisition").ToShort());
  if (has("BillDate")) invs.SetBillDate(value("BillDate").ToDate());
  if (has("BillNumber")) invs.SetBillNumber(copies.Text(row, u"BillNumber"_s));
  if (has("Catalogized")) invs.SetCatalogized(value("Catalogized").ToDate());
  if (const auto dealer = mapped(m_maps.addresses, "DealerID")) invs.SetDealerID(*dealer);
  if (has("Dismission")) invs.SetDismission(value("Dismission").ToShort());
  if (has("DismissionDate")) invs.SetDismissionDate(value("DismissionDate").ToDate());
  if (has("Lendable")) invs.SetLendable(value("Lendable").ToBool());
  // LendSince and LendTimes always get a value, 0 when the source has none.
  invs.SetLendSince(has("LendSince") ? value("LendSince").ToShort() : int16_t{0});
  invs.SetLendTimes(has("LendTimes") ? value("LendTimes").ToShort() : int16_t{0});
  if (const auto location = mapped(m_maps.locations, "LocationID")) invs.SetLocationID(*location);
  if (const auto owner = mapped(m_maps.addresses, "OwnerID")) invs.SetOwnerID(*owner);
  if (has("Price")) invs.SetPrice(value("Price").ToCurrency());
  if (has("PricePaid")) invs.SetPricePaid(value("PricePaid").ToCurrency());
  if (has("Proceeds")) invs.SetProceeds(value("Proceeds").ToCurrency());
  if (const auto recipient = mapped(m_maps.addresses, "RecipientID"))
    invs.SetRecipientID(*recipient);
  if (has("Status")) invs.SetStatus(value("Status").ToShort());
  // A missing tax becomes -1.
  invs.SetTax(has("Tax") ? static_cast<float>(value("Tax").ToDouble()) : -1.0F);
  // Update returns the new InvID, or a negative value when the write failed.
  const int32_t invId = invs.Update();
  if (invId < 0) return false;
  // Registered only after a successful write, and pending until WriteTitle commits or discards the
  // marks.
  if (!mark.isEmpty()) m_marks->Add(mark, ownBookId);
  // With labels printed in advance no label print order is queued for the copy.
  if (!m_settings.labelsInAdvance) m_own.prints.AddPrintOrders(invId);
  ++counts.taken;
  return true;
}

bool MediaMerge::IsInvNumberTaken(int32_t number) {
  // Asks the own InvsTab for any copy with this number.
  Statement taken(*m_own.invs.GetDatabase(), u"SELECT 1 FROM InvsTab WHERE InvNumber=?1 LIMIT 1"_s,
                  Statement::Dialect::Native);
  taken.Bind(1, DbValue(number));
  return taken.Step();
}

bool MediaMerge::IsMarkTaken(const QString& mark, int32_t ownBookId) const {
  // 2: one shelf mark per copy; 1: one per title, so the title's own copies may share it.
  if (m_settings.markHandling == 2) return m_marks->IsTaken(mark, -1);
  if (m_settings.markHandling == 1) return m_marks->IsTaken(mark, ownBookId);
  return false;
}

void MediaMerge::Report() {
  if (m_counts.refused > 0) {
    QString allowed;
    // With advance labels and foreign codes of length 8, the text reads "...Etiketten und
    // 8-stellige Fremd-Mediencodes ".
    if (m_settings.labelsInAdvance)
      allowed = u"Mediencodes von an diesem Arbeitsplatz im voraus gedruckten Etiketten "_s;
    if (m_settings.foreignCodesAllowed) {
      if (!allowed.isEmpty()) allowed += u"und "_s;
      if (m_settings.foreignCodeLength >= 0)
        allowed += QString::number(m_settings.foreignCodeLength) + u"-stellige "_s;
      allowed += u"Fremd-Mediencodes "_s;
    }
    MessageQuestion::Ask(QString::number(m_counts.refused) +
                             u" Medienexemplare wurden nicht importiert, da sie einen ungültigen "
                             u"Mediencode besitzen. (Es dürfen den Medienexemplaren bei der "
                             u"Erfassung an anderen Arbeitsplätzen nur "_s +
                             allowed + u"zugewiesen werden.)"_s,
                         u"OK"_s);
  }
  if (m_counts.withoutTitle > 0)
    MessageQuestion::Ask(QString::number(m_counts.withoutTitle) +
                             u" Medienexemplare wurden nicht importiert, da ihr Medientitel in der "
                             u"ausgewählten Datenbank fehlt."_s,
                         u"OK"_s);
  if (m_counts.takenInvNumbers > 0 || m_counts.takenMarks > 0) {
    // The copies' comments field is switched on when it is off, so the marked copies can be found.
    if (!g_pConfigSet->m_Inv_Comments) SwitchOnImportErrors();
    MessageQuestion::Ask(
        u"Von den importierten Medienexemplaren tragen "_s +
            QString::number(m_counts.takenInvNumbers) +
            u" eine bereits belegte Inventarnummer und "_s + QString::number(m_counts.takenMarks) +
            u" eine bereits belegte Signatur. Recherchieren Sie im Dialog 'Medien-Recherche' nach "
            u"dem Begriff 'Duplikat' im Feld '"_s +
            FieldDisplayNames.at(kCopyCommentsField) +
            u"', um diese Exemplare angezeigt zu bekommen."_s,
        u"OK"_s);
  }
  MessageQuestion::Ask(u"Es wurden "_s +
                           (m_counts.taken == 0 ? u"keine"_s : QString::number(m_counts.taken)) +
                           u" Medienexemplare importiert"_s +
                           // After an error the source may well hold new copies.
                           (m_counts.taken == 0 && m_counts.refused == 0 &&
                                    m_counts.withoutTitle == 0 && !m_failed
                                ? u", da die ausgewählte Datenbank keine neuen (unbekannte) "
                                  u"enthält."_s
                                : u"."_s),
                       u"OK"_s);
}

void MediaMerge::SwitchOnImportErrors() {
  try {
    g_pConfig->Edit();
    g_pConfigSet->m_Inv_Comments = true;
    // Stores kImportErrorsLabel as the configuration's m_Inv_Var3Name value.
    g_pConfigSet->m_Inv_Var3Name = QString::fromLatin1(kImportErrorsLabel);
    g_pConfig->Update();
  } catch (const DbException& error) {
    // The pending edit is cancelled before the error is shown; its own failure is not shown.
    ErrorGuard::Run(false, [] { g_pConfig->CancelUpdate(); });
    ErrorGuard::ShowDbError(error);
    return;
  }
  // Reached only after a successful update, so the labels are refreshed from the stored settings.
  SetVariableFieldLabels();
}
