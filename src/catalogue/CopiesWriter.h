#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

class DialogTables;
class Invs;
class Lends;

// The values one copy of a store gets besides the panel's common fields.
struct GatheredCopy {
  int16_t year = 0;
  int32_t number = 0;
  // The number is drawn from the automatic counter when the copy is written.
  bool autoNumber = false;
  QString mark;
  // Empty: a new copy draws an own code from the counter; an edited copy keeps its stored one.
  QString mcode;
};

// Writes the copies of one "&OK" of the copies dialog, all in one transaction: the loans to be
// deleted, the new or edited copies, the automatic numbers and codes taken from the stored
// counters, the label orders and the catalogue-card orders. Either everything stands or nothing
// does; the engine's message is shown after the rollback. An edited copy that another workstation
// deleted meanwhile is left out, with its loans, numbers and labels, and the others are stored.
// Asks nothing.
class CopiesWriter {
public:
  struct Plan {
    // New copies (AddNew) or the edited copies, by InvID in the order of the gathered values.
    bool newCopies = true;
    std::vector<int32_t> editedIds;
    // The loans of the edited copies go (they are set to "gelöscht").
    bool deleteLoans = false;
    bool writeMark = false;
    bool writeMCode = false;
    // Labels: queued for each copy written, with the layouts of labelSet (-1: every label layout
    // that prints one); an edited copy's pending labels are withdrawn first.
    bool queueLabels = false;
    int32_t labelSet = -1;
    // Catalogue cards of the title: withdrawn and queued again with the layouts of cardSet.
    bool queueCards = false;
    int32_t cardSet = -1;
    int32_t bookId = -1;
  };
  // What went wrong when Write returned false, when no engine error was shown for it.
  enum class Failure { None, Engine, NoInvNumbers, NoMCodes };

  CopiesWriter(DialogTables& tables, Invs& invs, Lends& lends);

  // storeCommonFields fills the panel's fields into the current record between AddNew or Edit
  // and Update. True when everything was committed.
  bool Write(const Plan& plan, const std::vector<GatheredCopy>& copies,
             const std::function<void(Invs&)>& storeCommonFields);
  Failure LastFailure() const { return m_failure; }
  // The edited copies the last Write that stood left out: another workstation had deleted them.
  const std::vector<int32_t>& DeletedElsewhere() const { return m_deletedElsewhere; }

private:
  bool WriteAll(const Plan& plan, const std::vector<GatheredCopy>& copies,
                const std::function<void(Invs&)>& storeCommonFields);

  DialogTables& m_tables;
  Invs& m_invs;
  Lends& m_lends;
  Failure m_failure = Failure::None;
  std::vector<int32_t> m_deletedElsewhere;
};
