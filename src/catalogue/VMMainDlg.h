#pragma once

#include "catalogue/IdleCriteria.h"
#include "ui/VMDialog.h"

#include <QString>

#include <cstdint>

class QCloseEvent;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QShowEvent;
class QTimerEvent;
class VMColorStatic;

// Id of the search form's one-second timer (clock and idle rule), 0 while it does not run.
extern int g_nSearchTimer;

// The main window: the public search form, run modally by the application object for the whole
// run. Readers type or choose criteria and search; the found titles open in the result list; a
// scanned copy's location is shown as a path or on the floor picture. Staff reach single lending,
// group lending and the administration through the dispatcher (login as the settings demand, then
// the staff dialogs in a loop). Its caption is the program's main window title, by which a second
// start finds it. Every way out calls ExitProgram first (end the computer in terminal mode, no
// restart, maintain).
class VMMainDlg : public VMDialog {
  Q_OBJECT

public:
  static constexpr int kTitleEdit = 121;
  static constexpr int kAuthorEdit = 124;
  static constexpr int kKeywordEdit = 125;
  static constexpr int kPressEdit = 135;
  static constexpr int kMediumEdit = 262;
  static constexpr int kMarkEdit = 267;
  static constexpr int kPickTree = 424;
  static constexpr int kAllRadio = 530;
  static constexpr int kAnyRadio = 535;
  static constexpr int kSearchButton = 113;
  static constexpr int kLocationButton = 115;
  static constexpr int kAbstractButton = 118;
  static constexpr int kSingleLendingButton = 153;
  static constexpr int kGroupLendingButton = 261;
  static constexpr int kSystemAdminButton = 120;
  static constexpr int kExitButton = 211;
  static constexpr int kAboutButton = 111;
  static constexpr int kClock = 551;
  static constexpr int kHint = 289;

  explicit VMMainDlg(QWidget* parent);
  ~VMMainDlg() override;

  // Kills the search timer and ends the modal loop with 1.
  void CloseMainWindow();
  // The dispatcher: firstId 120 (administration), 153 (single lending) or 261 (group lending).
  void RunStaffDialogs(int16_t firstId);
  // The search button: builds the condition, finds the titles, opens the result list.
  void OnSearch();
  // The location button: asks for a copy's media code and shows where the copy stands.
  void OnShowLocation();
  // The abstract button: a reader scans a copy and the own card, then writes an abstract of the
  // copy's title.
  void OnEnterAbstract();
  // A timer message; the search timer drives the clock and the idle rule.
  void OnTimer(int timerId);

  // The chosen medium kind (-1 none): the medium field's slot value, as the search reads it.
  int32_t MediumID() const { return m_nMediumSlot >= 0 ? m_nEditValue[m_nMediumSlot] : -1; }

protected:
  bool OnInitDialog() override;
  bool OnCommand(int id) override;
  void DoDataExchange(bool saveAndValidate) override;
  // Escape does nothing in the main window.
  void OnCancel() override {}
  void PaintClient(QPainter& painter) override;
  void timerEvent(QTimerEvent* event) override;
  // The close box leaves the program as the exit button does, but without the question, and only
  // while the settings let the public end the program.
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  void AddCriterionRow(int labelId, const QString& label, int editId, QWidget* edit, int y,
                       int height);
  void HideRow(int labelId, int editId);
  // Tab moves through the controls in the order of the control table, the title field first.
  void SetTabOrder();
  void EnableButtons();
  void OnExit();
  void OnHelp();
  void OnAbout();
  void LeaveProgram();
  // Sub-dialogs: the window minimises itself before and restores itself after.
  void HideForSubDialog();
  void RestoreAfterSubDialog();
  void KillSearchTimer();
  void CreateSearchTables();
  void DeleteSearchTables();
  // The staff dialogs one after the other from firstId: the next-dialog identifier they end with,
  // the search form (2) or the program's end (211, 376).
  int16_t RunStaffDialogLoop(int16_t firstId);
  // After the staff dialogs: the search tables again and the entry fields' checks with them; false
  // when they could not be read now, so that the next search tries again. Why not is shown by
  // the search (not quiet); after the staff dialogs it is not (quiet): a dialog that failed on the
  // same cause has told it, and one box for one cause is enough. A wait on another workstation's
  // write that outlasted the lock is said either way, as the form stood while it waited.
  bool RestoreSearchTables(bool quiet = true);

  IdleCriteria::Texts CriteriaTexts() const;
  void SetCriteriaTexts(const IdleCriteria::Texts& texts);

  int m_nShowCmd = 0;
  int m_nHideCmd = 0;
  bool m_bAutoClear = false;
  IdleCriteria m_idle;

  QString m_strTitle;
  QString m_strAuthor;
  QString m_strKeywords;
  QString m_strPress;
  QString m_strMark;
  QString m_strMedium;
  QString m_strClock;
  // Slots of the registered medium and keyword fields; -1 while their row is switched off.
  int16_t m_nMediumSlot = -1;
  int16_t m_nKeywordSlot = -1;

  QLineEdit* m_edtTitle;
  QLineEdit* m_edtAuthor;
  QPlainTextEdit* m_edtKeywords;
  QLineEdit* m_edtPress;
  QLineEdit* m_edtMedium;
  QLineEdit* m_edtMark;
  VMColorStatic* m_stcClock;
  QRadioButton* m_rdoAll;
  QRadioButton* m_rdoAny;
};
