#pragma once

#include "ui/VMDialog.h"

#include <QList>

#include <cstdint>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;
class ResultList;
struct UserSearchCriteria;

// The user search and administration ("Benutzer-Recherche"): a search by names, class, group,
// status, properties, loans and update date fills a list, whose users are edited, deleted and
// exported; new users are entered; every update date is set alike, and the school classes are
// renamed for a new school year. Ends with "Ende"; the list's column setup is stored then.
class VMUserResearchDlg : public VMDialog {
  Q_OBJECT

public:
  static constexpr int kSurnameEdit = 173;
  static constexpr int kNameEdit = 160;
  static constexpr int kClassEdit = 287;
  static constexpr int kClassLabel = 288;
  static constexpr int kGroupCombo = 303;
  static constexpr int kFromCombo = 145;
  static constexpr int kToCombo = 148;
  static constexpr int kAllRadio = 250;
  static constexpr int kReaderRadio = 322;
  static constexpr int kLenderRadio = 321;
  static constexpr int kAdministratorRadio = 320;
  static constexpr int kTeacherCheck = 361;
  static constexpr int kPermissionCheck = 280;
  static constexpr int kLoansCheck = 213;
  static constexpr int kAndRadio = 530;
  static constexpr int kOrRadio = 535;
  static constexpr int kUserCountEdit = 179;
  static constexpr int kFoundEdit = 246;
  static constexpr int kList = 128;
  static constexpr int kSearchButton = 113;
  static constexpr int kShowByCodeButton = 456;
  static constexpr int kListFieldsButton = 455;
  static constexpr int kEqualizeButton = 117;
  static constexpr int kAgeClassesButton = 335;
  static constexpr int kExportButton = 338;
  static constexpr int kEditButton = 183;
  static constexpr int kDeleteButton = 198;
  static constexpr int kNewUserButton = 243;
  static constexpr int kPrintButton = 132;
  // From so many distinct update dates on, the first opening in a run offers to set them alike.
  static constexpr int32_t kManyUpdateDates = 50;

  explicit VMUserResearchDlg(QWidget* parent);

  ResultList* List() const { return m_lstUsers; }
  int32_t FoundCount() const { return m_lFound; }
  // The UserIDs of the marked rows, in list order.
  QList<int32_t> MarkedUserIds() const;
  // A new run asks about many update dates again.
  static void ResetManyUpdatesQuestion() { s_bManyUpdatesAsked = false; }

protected:
  bool OnInitDialog() override;
  bool OnCommand(int id) override;
  void OnCancel() override;

private:
  // Whether this run has asked about many update dates.
  static bool s_bManyUpdatesAsked;

  UserSearchCriteria ReadCriteria() const;
  void FillUpdateLists();
  void FillGroupList();
  // Writes the current user of m_pUsers into row, or with -1 adds a row for it.
  void SetListRow(int row);
  void ShowValues();
  // Sets every update date to 1.1.2000; false after an error (shown).
  bool EqualizeUpdateDates();

  void OnSearch();
  void OnShowByCode();
  void OnListFields();
  void OnPrintList();
  void OnEqualizeUpdates();
  void OnAgeClasses();
  void OnExport();
  void OnEdit();
  void OnDelete();
  void OnNewUser();
  // The delete checks of the current user in their order; false after a refusal (shown).
  bool MayDeleteUser(int32_t userId);

  int16_t m_nStatus = 0;
  int32_t m_lUserCount = 0;
  int32_t m_lFound = 0;
  QLineEdit* m_edtSurname;
  QLineEdit* m_edtName;
  QLineEdit* m_edtClass;
  QComboBox* m_cmbGroup;
  QComboBox* m_cmbFrom;
  QComboBox* m_cmbTo;
  QRadioButton* m_radAll;
  QRadioButton* m_radAnd;
  QRadioButton* m_radOr;
  QCheckBox* m_chkTeacher;
  QCheckBox* m_chkPermission;
  QCheckBox* m_chkLoans;
  QLineEdit* m_edtUserCount;
  QLineEdit* m_edtFound;
  ResultList* m_lstUsers;
};
