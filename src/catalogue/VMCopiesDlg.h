#pragma once

#include "catalogue/CopiesDialogIds.h"
#include "catalogue/CopiesDialogLayout.h"
#include "catalogue/CopiesPanelModel.h"
#include "catalogue/CopyNumberingFields.h"
#include "catalogue/CopyPanelFields.h"
#include "catalogue/CopyPanelSteps.h"
#include "ui/VMDialog.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class CopiesWriter;
class CopyPanelRules;
class CopyPanelTexts;
class ResultList;

// The copies dialog: every copy of the current title of the borrowed Books object with its
// counters, the list of all or of the found copies, and a panel that starts new copies, copies
// modelled on one, or edits one or several copies at once ("*" where their values differ), and
// deletes copies. It ends with 215 ("&Titeldaten..": the opener shows the title dialog) or 2.
//
// The dialog wires its controls and handlers; the rest stands beside it (catalogue/):
// - state: CopiesPanelModel holds the mode, the count, the numbering methods with their memory for
//   one copy and for several, the stored codes' length, and the panel's texts and slot values as
//   the dialog hands them over before "&OK" checks and gathers.
// - rules, no display: CopyPanelRules refuses numbers, marks, codes and the panel's fields and
//   says what leaving the status field does to the fields after it;
//   CopyMethodChoices gives the numbering methods' choices, placeholders, hints and previews;
//   CopyCodeGenerators the generators' series.
// - on the screen: CopiesDialogLayout places the controls; CopyPanelFields maps the panel's
//   fields by id, registers those the settings switch on and hands them over to the model;
//   CopyNumberingFields shows the numbering fields' choosers, previews and hints and puts their
//   texts back; CopyPanelSteps shows a refusal and moves the focus, asks the questions and the
//   per-copy entry of "&OK", sets the first field and carries out the status field's rule.
// - texts shown: CopyPanelTexts gives a stored copy's (or several copies' shared) panel texts,
//   CopyCellTexts the list's cells.
// - what is stored: CopyPanelGathering gathers each copy's number, mark and code, the shared
//   fields and the recent values; CopiesWriter writes them in one transaction; StoredCopyMethods
//   keeps the methods in the Info record.
// The parts are members of the dialog, or free functions on the model.
class VMCopiesDlg : public VMDialog, public CopiesDialogIds {
  Q_OBJECT

public:
  // copyCondition selects the copies the opener found (empty: none); noCardSetReprint never
  // offers the catalogue-card set; startNew enters new-copy mode at once.
  VMCopiesDlg(const QString& copyCondition, bool noCardSetReprint, bool startNew, QWidget* parent);
  ~VMCopiesDlg() override;

  // Installs the dialog as the one the duplicate-title dialog opens for new copies.
  static void InstallAsNewCopiesDialog();

  CopiesDialogIds::Mode Mode() const { return m_model.Mode(); }
  const CopiesPanelModel& Model() const { return m_model; }
  // The slot of a registered panel field, -1 for one that is not registered.
  int16_t SlotOfField(int editId) const { return m_fields.SlotOf(editId); }
  int32_t SlotValue(int editId) const { return m_fields.SlotValue(editId); }
  QString FieldText(int editId) const { return m_fields.Text(editId); }
  // The InvIDs of the selected rows in list order.
  std::vector<int32_t> SelectedCopies() const;
  ResultList* CopyList() const { return m_layout.List(); }

  // Fills the panel with the first selected copy (the list's selection handler).
  void ShowSelectedCopy();
  // Switches between Browse mode and an editing mode.
  void EnablePanel(bool editing, bool dismissalEditable, bool lendableEditable);
  void ShowAllCopies();
  void ShowFoundCopies();

protected:
  bool OnInitDialog() override;
  bool OnCommand(int id) override;
  // "&OK": checks the panel, gathers every copy's number, mark and code and stores the copies.
  void OnOK() override;
  void OnCancel() override;
  // A method chosen in the pick tree (kinds -2, -3, -4).
  void OnCustomPickListChoice(uint32_t choice) override;
  bool FilterEvent(QObject* watched, QEvent* event) override;

private:
  void CountCopies();
  void FillList(int32_t count);
  // The panel shows the texts; each registered field's slot takes the value of its new text.
  void ShowTexts(const QHash<int, QString>& texts);
  // The multi-edit of the model, and the program-wide flag the entry fields read.
  void SetMultiEdit(bool on);

  void OnNewCopy();
  void OnCopyCopy();
  void OnEditCopy();
  void OnDeleteCopies();
  void OnListFields();
  void PresetCardSets();
  void OnCountChange();
  void OnCountFocus();
  void OnCountKillFocus();
  void OnLabelSetFocus();
  void OnCardSetFocus();
  void OnCancelInput();
  void OnTitleData();
  // The refreshed list of the choice shown ("gesamt" or "gefunden").
  void ShowChosenCopies();

  QString m_strCopyCondition;
  bool m_bNoCardSetReprint;
  bool m_bStartNew;
  CopiesPanelModel m_model;
  CopiesDialogLayout m_layout;
  CopyPanelFields m_fields;
  CopyNumberingFields m_numbering{m_model, m_fields};
  CopyPanelSteps m_steps{m_model, m_fields, this};
  // Made when the dialog's table objects are.
  std::unique_ptr<CopyPanelRules> m_rules;
  std::unique_ptr<CopyPanelTexts> m_texts;
  std::unique_ptr<CopiesWriter> m_writer;
};
