#pragma once

#include "ui/CandidatePaging.h"
#include "ui/VMDialog.h"

#include <QString>

#include <array>
#include <cstdint>

class Books;
class QLineEdit;
class TableBase;
class VMColorStatic;

// The duplicate question of a media merge: a title of the other database beside the own titles
// of the same main title and/or ISBN, field by field, one own title at a time (the arrows leaf
// through them, wrapping at both ends). The operator takes the title over as a new one ("Titel
// importieren", result 1) or names the own title shown as the same ("Dieser Titel ist's !", and
// Escape, result 2; ChosenBookID gives it). The dialog only reads.
//
// The candidates are the caller's Books selection and the source title is the current row of the
// caller's query; both are borrowed and never deleted, and the titles object is given back before
// the dialog ends. The media kind of the source title is named through the merge's media-kind map,
// which the parent offers as MergedMediaKinds.
class VMDuplicateTitleDlg : public VMDialog {
  Q_OBJECT

public:
  static constexpr int kFieldCount = 16;
  static constexpr int kImportHeading = 289;
  static constexpr int kExistingHeading = 292;
  static constexpr int kSpin = 222;
  static constexpr int kThisTitleButton = 693;
  static constexpr int kImportTitleButton = 751;
  static constexpr int kImportTitle = 1;
  static constexpr int kThisTitle = 2;
  // The read-only fields of row r: the imported title's at kFirstImportedEdit + r, the existing
  // title's at kFirstExistingEdit + r.
  static constexpr int kFirstImportedEdit = 800;
  static constexpr int kFirstExistingEdit = 820;

  VMDuplicateTitleDlg(Books* candidateTitles, TableBase* sourceTitleRow, QWidget* parent);

  // The BookID of the candidate shown last; -1 before one was shown.
  long ChosenBookID() const { return m_lChosenBookID; }

  // Leafs one step (+1 or -1) and shows that candidate.
  void OnDeltaPos(int delta);
  // Fills the right column with the candidate at the current index.
  void ShowExistingTitle();

protected:
  bool OnInitDialog() override;
  bool OnCommand(int id) override;
  void OnCancel() override;

private:
  void ShowNotice(int32_t count);
  // The media kind's name, empty when there is none of that id.
  QString MediumName(int32_t mediumId);
  void FillImportedTitle();
  void OnThisTitle();
  void OnImportTitle();
  // Ends with result after handing the titles object back to the caller.
  void GiveBackAndEnd(int result);

  TableBase* m_pSourceTitle;
  CandidatePaging m_Paging{0};
  long m_lChosenBookID = -1;
  std::array<QString, kFieldCount> m_strImported;
  std::array<QString, kFieldCount> m_strExisting;
  std::array<QLineEdit*, kFieldCount> m_edtImported{};
  std::array<QLineEdit*, kFieldCount> m_edtExisting{};
  VMColorStatic* m_stcExisting;
  QWidget* m_spnCandidates;
};
