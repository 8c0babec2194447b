#pragma once

#include "catalogue/TitleCopyCounts.h"
#include "print/JobScript.h"
#include "ui/ResultListModel.h"
#include "ui/VMDialog.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class MediaSearchDeletes;
class MediaSearchListFill;
class QComboBox;
class QLineEdit;
class VMEnterEdit;
class VMTransparentButton;
class ResultList;

// The staff media search ("Medien-Recherche"): up to five field rows and the keywords, joined by
// "Und" or "Oder", list the titles or the copies found with the columns the staff choose; from
// the list they enter new titles, edit and delete titles or copies, and look media up by a number
// (media code, ISBN, inventory number, shelf mark, bill number). Its own thirteen table objects;
// the system administration runs it modally. Closing stores the rows' fields and the shown mode's
// columns.
class VMMediaSearchDlg : public VMDialog {
  Q_OBJECT

public:
  static constexpr int kRows = 5;
  static constexpr std::array<int, kRows> kFieldCombos = {582, 584, 586, 588, 589};
  static constexpr std::array<int, kRows> kCriterionEdits = {591, 592, 593, 474, 594};
  static constexpr int kKeywordEdit = 125;
  static constexpr int kKeywordLabel = 296;
  static constexpr int kPickTree = 424;
  static constexpr int kAndRadio = 530;
  static constexpr int kOrRadio = 535;
  static constexpr int kTitlesRadio = 532;
  static constexpr int kCopiesRadio = 537;
  static constexpr int kSearchButton = 113;
  static constexpr int kFindByNumberButton = 456;
  static constexpr int kListFieldsButton = 455;
  static constexpr int kList = 325;
  static constexpr int kEditTitleButton = 183;
  static constexpr int kEditCopiesButton = 580;
  static constexpr int kDeleteButton = 198;
  static constexpr int kNewTitleButton = 243;
  static constexpr int kPrintButton = 132;
  static constexpr int kTotalsEdit = 179;
  static constexpr int kFoundEdit = 248;

  enum ListMode : uint8_t { kTitlesMode = 0, kCopiesMode = 1 };

  explicit VMMediaSearchDlg(QWidget* parent);
  ~VMMediaSearchDlg() override;

  ListMode Mode() const { return m_nListMode; }
  int16_t RowField(int row) const { return m_nRowField.at(static_cast<size_t>(row)); }
  ResultList* List() const { return m_lstResults; }
  int32_t FoundTitles() const { return m_lFoundTitles; }
  int32_t FoundCopies() const { return m_lFoundCopies; }
  const QString& CopyCondition() const { return m_strCopyCondition; }

  // The buttons.
  void OnSearch();
  void OnFindByNumber();
  void OnDelete();
  void OnNewTitle();
  void OnEditTitle() { EditSelected(false); }
  void OnEditCopies() { EditSelected(true); }
  void OnListFields();
  void OnPrintList();
  void OnTitlesMode();
  void OnCopiesMode();
  void OnFieldChoice();

  // Rewrites the row from the current title (titles mode) or copy and its title, or inserts a
  // new row (-1); the list stays sorted by its first column.
  void AddListRow(int row);
  void UpdateCounts();

  // What printing the list needs: the list layout kind of the mode (3 titles, 10 copies),
  // whether rows are marked, the ids of the rows to print in list order, and their job script
  // (step runs once per row).
  int16_t PrintListKind() const;
  bool HasMarkedRows() const;
  std::vector<int32_t> RowsToPrint(bool markedOnly) const;
  std::vector<JobScriptEntry> PrintScript(bool markedOnly, bool detailList,
                                          const QString& detailOrder,
                                          const std::function<void()>& step = {});

protected:
  bool OnInitDialog() override;
  bool OnCommand(int id) override;
  void DoDataExchange(bool saveAndValidate) override;
  void OnCancel() override;

private:
  void RegisterRow(int row);
  void FillFieldCombos();
  void LoadModeColumns();
  void SetMode(ListMode mode);
  // Lists the first count titles of the Books selection (copies mode: their copies that meet the
  // copy condition, up to the listing limit).
  void ListTitles(int32_t count);
  // A fill of the list with the shown columns and the copy condition.
  MediaSearchListFill Fill();
  void EditSelected(bool startWithCopies);
  // A title record an engine error left open for adding or editing is dropped.
  void CancelOpenTitle();
  // The first marked row at or below from, -1 for none.
  int FirstMarkedRow(int from) const;
  void Unmark(int row);
  int32_t RowId(int row) const;
  MediaSearchDeletes Deletes();
  // Deletes the title of the row with its orders; false when it was kept.
  bool DeleteTitleRow(int row);
  bool DeleteCopyRow(int row);
  int32_t LentAmongMarked();
  // Stores the rows' fields ("n," five times) in the settings.
  void StoreRowFields();

  ListMode m_nListMode = kTitlesMode;
  std::array<int16_t, kRows> m_nRowField{};
  std::array<QComboBox*, kRows> m_cmbFields{};
  std::array<QLineEdit*, kRows> m_edtCriteria{};
  VMEnterEdit* m_edtKeywords;
  PickTree* m_treePick;
  ResultList* m_lstResults;
  VMTransparentButton* m_rdoAnd;
  VMTransparentButton* m_rdoOr;
  VMTransparentButton* m_rdoTitles;
  VMTransparentButton* m_rdoCopies;
  int32_t m_lTotalTitles = 0;
  int32_t m_lTotalCopies = 0;
  int32_t m_lFoundTitles = 0;
  int32_t m_lFoundCopies = 0;
  QString m_strTotals;
  QString m_strFound;
  QString m_strCopyCondition;
  // Titles mode: what each listed title added to the found copies, so that a rewritten row
  // replaces its share.
  QHash<int32_t, int32_t> m_foundOfTitle;
  // Titles mode: the copy counts of the listed titles.
  TitleCopyCounts m_copyCounts;
  bool m_bFilling = false;
};
