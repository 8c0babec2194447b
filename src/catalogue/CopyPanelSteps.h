#pragma once

#include "catalogue/CopyPanelGathering.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

class CopiesPanelModel;
class CopyPanelFields;
class CopyPanelRules;
class Lends;
class QWidget;
struct CopyRefusal;
struct EditedCopy;
struct GatheredCopy;

// The copies panel's steps on the screen: a refusal of the rules shown with the focus on its field,
// the question before edited copies' loans go, the per-copy entry of the values asked copy by copy,
// the field an input starts in, and what the status field's rule (CopyPanelRules::LeaveStatus)
// does to the fields and the focus. Messages and entries open over owner.
class CopyPanelSteps {
public:
  CopyPanelSteps(CopiesPanelModel& model, CopyPanelFields& fields, QWidget* owner);

  // "&OK" checks the panel (handed over to the model) before anything is gathered for the edited
  // copies (none for new copies) of the title. False: refused, or the operator keeps the loans;
  // deleteLoans: the operator agreed that the edited copies' loans go.
  bool CheckPanel(CopyPanelRules& rules, Lends& lends, const std::vector<EditedCopy>& edited,
                  int32_t titleId, bool& deleteLoans);
  // The per-copy entry for each copy of the gathered ones: a refused entry comes again with what
  // was typed. Cancelled at a later copy, the operator may have the copies accepted before written
  // (copies then holds only those). False: nothing is to be written.
  bool AskPerCopy(CopyPanelRules& rules, const std::vector<EditedCopy>& edited, int32_t titleId,
                  std::vector<GatheredCopy>& copies);
  // Tells that deleted of the edited copies were deleted at another workstation, and whether the
  // others' changes were stored.
  void TellDeletedElsewhere(int deleted, int edited);
  // The field an input starts in: an edit's (editing) or new copies'.
  void SetFirstFocus(bool editing);
  // The status field lost the focus to the field newFocus (its id, -1 for a window that is no
  // field of the dialog; none when no window has the focus).
  void OnStatusKillFocus(std::optional<int> newFocus);

private:
  // The refusal, when there is one, is shown and the focus goes to its field.
  bool Refused(const std::optional<CopyRefusal>& refusal);
  // The per-copy entry for copy index: accepted, the copies accepted so far are written, or
  // nothing is.
  enum class EntryAnswer { Accepted, WriteEarlier, WriteNothing };
  EntryAnswer AskCopy(CopyPanelRules& rules, const CopyPanelGathering::Asked& asked, int32_t index,
                      const std::vector<EditedCopy>& edited, int32_t titleId,
                      std::vector<GatheredCopy>& copies);

  CopiesPanelModel& m_model;
  CopyPanelFields& m_fields;
  QWidget* m_owner;
};
