#pragma once

#include "import/IdMap.h"

#include <QSet>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class BookKeywords;
class Books;
class DialogTables;
class Invs;
class MergeRows;
class MergeSource;
class ShelfMarkLookup;
class TableBase;
class TitleLookup;
class Transaction;

// The second stage of a merge run: every copy of the source whose media code is not known here,
// with its title and the title's keyword links. A source title becomes a new own title, or the
// operator identifies it with an own title of the same ISBN or main title (the duplicate
// question). Media codes are checked against the rules for codes captured elsewhere, automatic
// inventory numbers renumbered from the own counter, taken inventory numbers and shelf marks
// marked in the copy's comments, pick-list ids translated through the run's maps.
//
// Each source title is written in one transaction with its copies, keyword links, queued prints
// and the numbers it takes from the counters (a savepoint: the titles of a short span share one
// commit); the duplicate question comes before it opens, with nothing open. A title whose writes
// fail leaves nothing behind and the run goes on; a run started again skips the copies already
// taken over, whose codes are known by then.
class MediaMerge {
public:
  // Shows the duplicate question for the source title (sourceTitle positioned on its row) with
  // the candidates selected in candidates: 1 takes it as a new title, any other result means the
  // own title whose BookID it put into chosenBookId.
  using DuplicateQuestion =
      std::function<int(Books& candidates, TableBase& sourceTitle, int32_t& chosenBookId)>;

  struct OwnTables {
    Books& books;
    Invs& invs;
    BookKeywords& bookKeywords;
    // The print orders of catalogue cards and labels.
    DialogTables& prints;
  };

  struct Counts {
    int32_t taken = 0;
    int32_t refused = 0;
    int32_t takenInvNumbers = 0;
    int32_t takenMarks = 0;
    // Copies whose title the source does not hold: they cannot be taken over.
    int32_t withoutTitle = 0;
  };

  MediaMerge(MergeSource& source, const MergeMaps& maps, OwnTables own, DuplicateQuestion ask);
  ~MediaMerge();
  MediaMerge(const MediaMerge&) = delete;
  MediaMerge& operator=(const MediaMerge&) = delete;

  // The whole merge with its reports; the number of copies taken over (0 when the source tables
  // cannot be reached: the engine's error has been shown).
  int32_t Run();
  const Counts& GetCounts() const { return m_counts; }
  // Whether the last run met an error (shown) that kept copies of the source from being taken
  // over: the source unreachable, a title that could not be written, a failed commit, no
  // automatic inventory numbers.
  bool Failed() const { return m_failed; }
  // Whether the last run took over every new copy of the source: only then does the merged
  // database hold all that the source holds.
  bool TookAll() const { return !m_failed && m_counts.refused == 0 && m_counts.withoutTitle == 0; }

  // The label of the copies' comments field under which the marked copies are found.
  static constexpr const char* kImportErrorsLabel = "Importfehler";

private:
  struct Settings {
    bool foreignCodesAllowed = false;
    bool labelsInAdvance = false;
    int32_t nextMCode = 0;
    int32_t firstAutoInvNumber = -1;
    int16_t markHandling = 0;
    // Length of the foreign codes used here, -1 when none is.
    int32_t foreignCodeLength = -1;
  };
  // One source copy that passed the code check.
  struct AcceptedCopy {
    int row;
    bool newOwnCode;
  };
  enum class TitleOutcome { Written, Failed, NoInventoryNumbers };

  void ReadSettings();
  void MergeTitle(const MergeRows& copies, int first, int end);
  // The decision of the duplicate question: the own BookID, -1 for a new title.
  int32_t ChosenTitle(int32_t sourceBookId, const MergeRows& title);
  bool IsRefused(const QString& code) const;
  TitleOutcome WriteTitle(const MergeRows& copies, const std::vector<AcceptedCopy>& accepted,
                          const MergeRows& title, int32_t sourceBookId, int32_t& ownBookId,
                          Counts& counts);
  // Commits the titles written since the last commit; false (shown) when that failed, which
  // stops the run.
  bool EndBatch();
  // The same without showing: the error's text when the commit failed.
  std::optional<QString> CommitBatch();
  bool WriteNewTitle(const MergeRows& title, int32_t sourceBookId, int32_t& ownBookId);
  bool WriteCopy(const MergeRows& copies, int row, int32_t ownBookId, const QString& code,
                 int32_t autoNumber, const QString& invPrefix, Counts& counts);
  bool IsInvNumberTaken(int32_t number);
  bool IsMarkTaken(const QString& mark, int32_t ownBookId) const;
  void Report();
  void SwitchOnImportErrors();

  MergeSource& m_source;
  const MergeMaps& m_maps;
  OwnTables m_own;
  DuplicateQuestion m_ask;
  Settings m_settings;
  Counts m_counts;
  std::unique_ptr<TitleLookup> m_titles;
  std::unique_ptr<ShelfMarkLookup> m_marks;
  // The codes taken over in this run (folded): a second source copy with one of them is refused.
  QSet<QString> m_takenCodes;
  bool m_stopped = false;
  bool m_failed = false;
  // The open transaction of the titles written last, each in a savepoint of its own, and what
  // they count once it is committed.
  std::unique_ptr<Transaction> m_batch;
  int64_t m_batchStart = 0;
  Counts m_batchCounts;
};
