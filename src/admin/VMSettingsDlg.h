#pragma once

#include "common/Currency.h"
#include "ui/VMDialog.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

class ConfigRecords;
class DataExchange;
class QAbstractButton;
class QCheckBox;
class QLineEdit;
class QWidget;
class VMColorStatic;
class VMTransparentButton;

// "Grundeinstellungen": the library's settings. The caller puts the settings record into edit
// mode (Config::Edit) before DoModal and saves it (SetSave) or cancels it; the dialog writes the
// values into the record at its data exchange and keeps the server computer, the server port, the
// database password and the names of the school and the library (from the information record) in
// members the caller reads after "OK". Ends with 1 ("OK", after the checks passed and the save
// let it end) or 2 ("Abbruch").
class VMSettingsDlg : public VMDialog {
  Q_OBJECT

public:
  // Lending.
  static constexpr int kSingleLendsCheck = 415;
  static constexpr int kGroupLendsCheck = 261;
  static constexpr int kRemindersCheck = 265;
  static constexpr int kMaxExtensionsEdit = 291;
  static constexpr int kMaxBooksEdit = 293;
  static constexpr int kStdDaysEdit = 297;
  static constexpr int kRemindPeriodEdit = 219;
  static constexpr int kFirstFeeEdit = 216;
  static constexpr int kDailyFeeEdit = 217;
  static constexpr int kAbstractRoyaltyEdit = 288;
  // The weekdays from Sunday (bit 0 of Lend_FeeDays) to Saturday (bit 6).
  static constexpr std::array<int, 7> kWeekdayChecks = {356, 337, 340, 345, 347, 350, 353};
  // Field switches the rules look at.
  static constexpr int kInvNumberCheck = 830;
  static constexpr int kMarkCheck = 831;
  static constexpr int kLocationCheck = 840;
  static constexpr int kStatusCheck = 841;
  static constexpr std::array<int, 4> kDismissalChecks = {843, 844, 845, 846};
  // The variable fields' switches and name edits, titles V1-V4, copies V1-V3, users V1-V3.
  static constexpr std::array<int, 10> kVariableChecks = {816, 817, 818, 819, 847,
                                                          848, 849, 866, 867, 868};
  static constexpr std::array<int, 10> kVariableNameEdits = {820, 821, 822, 823, 850,
                                                             851, 852, 869, 870, 871};
  // Security.
  static constexpr int kPWordAtStartCheck = 880;
  static constexpr int kPWordAtSystemCheck = 881;
  static constexpr int kSResPrintPublicCheck = 882;
  static constexpr int kShutdownPublicCheck = 883;
  static constexpr int kDeactivateWindowsCheck = 884;
  // Miscellaneous.
  static constexpr int kBBaseMaxEdit = 370;
  static constexpr int kUBaseMaxEdit = 372;
  static constexpr int kSResMaxEdit = 374;
  static constexpr int kFirstAutoInvNumberEdit = 692;
  static constexpr int kPasswordEdit = 698;
  static constexpr int kServerComputerEdit = 700;
  static constexpr int kServerPortEdit = 696;
  static constexpr int kNoMarkCheckRadio = 167;
  static constexpr int kMarkPerTitleRadio = 397;
  static constexpr int kMarkUniqueRadio = 400;
  static constexpr int kCatOldInvCheck = 326;
  static constexpr int kCardsInAdvanceCheck = 557;
  static constexpr int kAuxInvCodeCheck = 555;
  static constexpr int kUseCardSetsCheck = 194;
  static constexpr int kUseLocPicCheck = 302;
  static constexpr int kAskRightLayoutCheck = 552;
  static constexpr int kScannerCheck = 549;
  static constexpr int kMinimizeButtonsCheck = 304;
  static constexpr int kReturnLikeTabCheck = 550;
  // The names printed on cards, labels, receipts and reminders.
  static constexpr int kInstitutionEdit = 890;
  static constexpr int kLibraryEdit = 891;

  static constexpr int kMaxServerComputer = 20;
  static constexpr int kMaxPassword = 14;

  explicit VMSettingsDlg(QWidget* parent);

  // The values the caller applies after "OK".
  const QString& ServerComputer() const { return m_strServerComputer; }
  int32_t ServerPort() const { return m_lServerPort; }
  const QString& DatabasePassword() const { return m_strDatabasePassword; }
  // Trimmed; either may be empty.
  const QString& InstitutionName() const { return m_strInstitution; }
  const QString& LibraryName() const { return m_strLibrary; }
  // True when the operator turned the terminal-mode setting on in this dialog (also off and on
  // again while it was on): the account that does so is asked at its next start whether it is
  // to be the terminal.
  bool TerminalModeTurnedOn() const { return m_bTerminalModeTurnedOn; }
  // Runs at "OK" once the checks have passed, with the record and the members above filled: false
  // keeps the dialog open with every value as typed (the save was refused for the moment and
  // said so), for "OK" again. Without it "OK" ends the dialog.
  void SetSave(std::function<bool()> save) { m_save = std::move(save); }

  // The currency exchange of one edit: the amount formatted on loading; on saving the trimmed
  // text read back and shown formatted, or "Eingabe des Währungsbetrages fehlerhaft !".
  static void DDX_Currency(const DataExchange& dx, QLineEdit* edit, Currency& amount);

protected:
  bool OnInitDialog() override;
  void DoDataExchange(bool saveAndValidate) override;
  bool OnCommand(int id) override;
  void OnOK() override;

private:
  // A check box bound to a field of the settings record.
  struct BoundCheck {
    int id;
    bool ConfigRecords::*field;
  };

  VMColorStatic* AddLabel(const QString& text, const QRect& dialogUnits);
  QCheckBox* AddCheck(int id, const QString& caption, bool ConfigRecords::*field,
                      const QRect& dialogUnits);
  QLineEdit* AddEdit(int id, const QRect& dialogUnits);
  void AddGroup(const QString& caption, const QRect& dialogUnits);
  void BuildLending();
  void BuildTitleFields();
  void BuildCopyFields();
  void BuildUserFields();
  void BuildSecurity();
  void BuildMiscellaneous();
  void BuildNames();
  // Field switches in a grid of two columns below the always-present fields (plain labels), then
  // the variable fields with their name edits.
  struct FieldSwitch {
    int id;
    const char16_t* caption;
    bool ConfigRecords::*field;
  };
  struct VariableSwitch {
    const char16_t* caption;
    bool ConfigRecords::*field;
    QString ConfigRecords::*name;
  };
  void AddFieldGrid(const std::vector<const char16_t*>& fixed,
                    const std::vector<FieldSwitch>& switches, int firstVariable,
                    const std::vector<VariableSwitch>& variables, int left, int top);

  QCheckBox* Check(int id) const;
  QLineEdit* Edit(int id) const;
  bool IsChecked(int id) const;
  void Notice(const QString& text);

  // The enabling rules.
  void ApplyLendingRule();
  void ApplyMarkRule();
  void ApplyStatusRule();
  // The click handlers with their notices.
  void OnLendingClicked(int id);
  void OnPasswordClicked(int id);
  void OnLocationClicked();
  void OnInvNumberClicked();
  void OnDeactivateWindowsClicked();
  void OnScannerClicked();

  ConfigRecords& m_record;
  std::vector<BoundCheck> m_boundChecks;
  std::vector<std::pair<int, QString ConfigRecords::*>> m_nameEdits;
  // Labels enabled with the lending functions.
  std::vector<QWidget*> m_singleLendingLabels;
  std::vector<QWidget*> m_anyLendingLabels;
  std::vector<QWidget*> m_reminderLabels;
  QWidget* m_securityFrame = nullptr;

  QString m_strServerComputer;
  int32_t m_lServerPort = 0;
  QString m_strDatabasePassword;
  QString m_strInstitution;
  QString m_strLibrary;
  bool m_bNoMarkCheck = false;
  bool m_bMarkPerTitle = false;
  bool m_bMarkUnique = false;
  bool m_bTerminalModeTurnedOn = false;
  // "Inventar-Nummer" was switched off in this dialog: the yearly numbering goes with it.
  bool m_bInvNumPerYearCleared = false;
  std::function<bool()> m_save;
};
