#pragma once

#include "ui/CodeKeyRouting.h"
#include "ui/DialogTables.h"
#include "ui/EntryFields.h"
#include "ui/EventGuard.h"
#include "ui/ListColumns.h"
#include "ui/WinRect.h"

#include <QDialog>
#include <QHash>
#include <QPointer>
#include <QRect>
#include <QString>

#include <array>
#include <cstdint>
#include <utility>

class QAbstractButton;
class QKeyEvent;
class QPainter;
class QPushButton;
class QTreeWidgetItem;
class PickTree;

// Dialog messages of the dialog family (a "posted" message is a queued call, a "sent" one direct).
constexpr int WM_USER = 0x0400;

// Show commands of VMDialog::ShowWindow.
enum ShowCommand : int { SW_HIDE = 0, SW_SHOW = 5, SW_MINIMIZE = 6, SW_RESTORE = 9 };

// The base of every dialog: the common look (three coloured panels, a large title, buttons placed
// by instructions), the common keys and the chained close. A derived dialog builds its controls in
// its constructor at its template's positions (dialog units), registering each under its control
// id; it fills the placement instructions and flags before OnInitDialog runs the base's layout.
//
// The table objects and print orders (DialogTables), the result-list columns (ListColumns) and the
// registered entry fields with their pick list (EntryFields) are base classes, so that a dialog
// uses their members (m_pBooks, m_nColOrder, m_nEditValue ...) as its own.
class VMDialog : public QDialog, public DialogTables, public ListColumns, public EntryFields {
  Q_OBJECT
  // The entry fields work on the dialog's table objects and pick tree.
  friend class EntryFields;
  friend class EntryFieldChecks;
  friend class PickListFiller;

public:
  // Control ids shared by all dialogs (1 OK and 2 Cancel are IDOK and IDCANCEL).
  static constexpr int kHelpButton = 106;
  static constexpr int kSecondOK = 564;
  static constexpr int kMinimizeButton = 2000;
  // Commands of the dialog keys: F1, and F4 to F8 (731 to 735) for the lending desk.
  static constexpr int kHelpCommand = 707;
  static constexpr int kFirstDeskCommand = 731;
  // The pick-lists dialog loads the keyword tree whole.
  static constexpr uint16_t kPickListsHelpID = 29;
  // Field kinds of the pick trees: keywords, locations, holiday periods.
  static constexpr int16_t kKeywordKind = 16;
  static constexpr int16_t kLocationKind = 45;
  static constexpr int16_t kHolidayKind = 119;

  using CodeWalk = CodeKeyRouting::CodeWalk;
  using FieldContent = CodeKeyRouting::FieldContent;
  // One placement instruction; the list ends at the first control id -1.
  struct MoveButton {
    int16_t id = -1;
    int16_t column = 0;
    int16_t row = 0;
    int16_t sizeClass = 0;
  };
  static constexpr int kMoveButtonCount = 10;
  enum Panel { HeaderPanel = 0, BodyPanel = 1, FooterPanel = 2 };
  static constexpr int kPanelRectCount = 10;

  VMDialog(uint16_t helpId, int templateId, QWidget* parent);
  ~VMDialog() override;

  // Runs the dialog modally through the modal runner; returns the id it ended with (IDCANCEL when
  // its start failed).
  int DoModal();
  // The dialog's own modal loop: it ends when the dialog ends, also when the dialog had hidden
  // itself for a sub-dialog (Qt's loop ends only when the window hides, and a hidden window does
  // not hide again).
  int exec() override;
  // Runs OnInitDialog once, before the window is first shown. An error there is said as the event
  // guard says it (ui/EventGuard.h): the dialog then counts as failed and is never shown. The
  // window that made way for it (hidden or minimized, the newest of them) comes back first, as
  // the message belongs to it. False for a dialog whose start failed.
  bool Start();
  // The dialog ended itself (EndDialog) during its start.
  bool EndedAtStart() const { return m_bEndedAtStart; }
  // Shows the dialog modeless (splash and progress windows); the owner closes it.
  void Create();
  // Closes a modeless dialog.
  virtual void DestroyWindow();
  void EndDialog(int result);
  // Shows, hides, minimizes or restores the dialog; returns whether it was visible before. Shown
  // or restored, it takes the keyboard with the field that had the focus (its first field when
  // none had it). Hidden or minimized, it has made way (for a sub-dialog) until it is shown again
  // or ends.
  bool ShowWindow(int command);

  // The control registered under id, or nullptr.
  QWidget* GetDlgItem(int id) const;
  bool HasControl(int id) const { return GetDlgItem(id) != nullptr; }
  // The control id a control is registered under, or -1.
  int GetDlgCtrlID(const QWidget* control) const;

  // A command (a button click or a key), as WM_COMMAND with that id. An error of any kind ends the
  // command with the event guard's message; the dialog stays, and one that had made way for a
  // sub-dialog comes back before the message.
  void Command(int id);
  // A dialog message WM_USER+n handled at once (sent) or after the current handler (posted), in
  // the event guard as a command.
  void SendMessage(int message, intptr_t wParam = 0);
  void PostMessage(int message, intptr_t wParam = 0);

  // The dialog keys, seen before the focused control: true when the key was taken.
  bool PreTranslateMessage(QKeyEvent* event, QWidget* receiver);
  // A key typed in a context menu opened over the dialog: where the dialog takes codes, a code's
  // character closes the menu and goes on to the code field with the rest of its scan. True when
  // it went.
  bool PassMenuKeyToCodeField(QKeyEvent* event, QWidget* menu);
  // Enter makes a new line in the field: a multi-line edit that is no registered entry field.
  bool EnterMakesNewLine(const QWidget* control) const;
  // Staff scan codes into the dialog (TakesCodes): the keyboard's reader holds its keys until it
  // has told a scan from typing.
  bool ReadsScans() const { return m_codeKeys.TakesCodes(); }
  // Its code field can take a code now.
  bool HasCodeField() const { return m_codeKeys.UsableCodeField() != nullptr; }
  // The code field while it can take a code, else null.
  QWidget* CodeField() const { return m_codeKeys.UsableCodeField(); }
  // A scan is about to be typed: the code field takes the keyboard, ready to have whatever stands
  // there replaced; null where the dialog has no code field that can take it.
  QWidget* TakeScan() { return m_codeKeys.TakeScan(); }
  // Keys of one burst could be a code the dialog reads (CouldBeCode, ui/ReadCode.h): the
  // keyboard's reader takes only such a burst for a scan.
  virtual bool CouldReadAsCode(QStringView keys) const;
  // The keyboard's reader tells of a burst with the form of a user's card made for this dialog at
  // a scanner's pace (where it takes codes, or at a window over it): CardComing before its keys
  // reach a field, CardGone once they have, or once it was dropped. A dialog that holds a pupil
  // (the lending desk) holds none from then on unless its code field took a card in between; the
  // base holds none.
  virtual void CardComing() {}
  virtual void CardGone() {}
  // A command (Command) is running: what it opens belongs to it.
  bool RunsCommand() const { return m_nRunningCommands > 0; }
  // Out of sight (hidden or minimized) while a sub-dialog runs in its place.
  bool MadeWay() const;

  // The panel's first rectangle in client pixels (null before the layout or without one).
  QRect PanelRect(Panel panel) const { return m_rcPanels[panel][0].ToQRect(); }
  // Paints the panels and the title (the dialog title of m_nTitleID when title is empty).
  void PaintPanels(QPainter& painter, const QString& title);
  // Paints the client area: the panels and the title; a dialog that draws more (a text, a
  // picture) adds it here. painter draws on the dialog, or on the scrolled surface of a dialog
  // too large for its screen (DialogScroller).
  virtual void PaintClient(QPainter& painter);
  // Repaints area of the client area (all of it when null) where PaintClient draws it.
  void UpdateClient(const QRect& area = QRect());
  // After the base's layout: one panel in the header colour over the whole client area, no title
  // (the message box and the prompts).
  void UseOnePanel();

  // Template positions in dialog units to client pixels (the 8-point dialog font at 96 dpi).
  static QRect DialogUnitsToPixels(const QRect& dialogUnits);

  uint16_t HelpID() const { return m_nHelpID; }
  int TemplateID() const { return m_nTemplateID; }
  // The dialog's title: the entry of the dialog titles at m_nTitleID.
  QString Title() const;
  // What the dialog says, for reports about it (the message box gives its text).
  virtual QString DescriptiveText() const;

  void setVisible(bool visible) override;
  void done(int result) override;
  // The events of the controls the dialog watches run its FilterEvent in the event guard: a focus
  // change, key or click whose work fails ends there with its message, and the control gets the
  // event as if nothing had taken it.
  bool eventFilter(QObject* watched, QEvent* event) final;

protected:
  // Runs once when the window is first shown: the base lays out the panels and buttons.
  virtual bool OnInitDialog();
  // Moves values between members and controls; the base has none. A refused value ends the
  // exchange with DataExchangeFailure (ui/DataExchange.h): UpdateData then gives false.
  virtual void DoDataExchange(bool saveAndValidate);
  bool UpdateData(bool saveAndValidate = true);
  // Handles a command; a derived dialog handles its own ids and passes the rest to the base.
  virtual bool OnCommand(int id);
  // Handles a WM_USER message; a derived dialog passes what it does not handle to the base.
  virtual bool OnUserMessage(int message, intptr_t wParam);
  virtual void OnOK();
  virtual void OnCancel();
  // An event of a control the dialog watches (installEventFilter(dialog)); true when it was taken.
  virtual bool FilterEvent(QObject* watched, QEvent* event);
  // Enter on the code field (TakesCodes): the dialog reads what stands there as the whole code,
  // which is taken or refused with its message, never ignored. False where the field holds
  // nothing to read: Enter then does what it does everywhere.
  virtual bool EndCodeEntry() { return false; }

  // Runs body, work an event starts, in the event guard: an error of any kind ends the work with
  // its message; true when it ended without one.
  template <class Body> static bool Guarded(Body&& body) {
    return EventGuard::Run(std::forward<Body>(body));
  }
  // The slot of a control's signal that reaches the database, run in the event guard: no error
  // leaves it into the control that emitted the signal.
  template <class Slot> static auto GuardedSlot(Slot slot) {
    return EventGuard::Slot(std::move(slot));
  }

  // The template's size in dialog units becomes the fixed client size.
  void SetTemplateSize(int widthUnits, int heightUnits);
  // Places a control at its template rectangle (dialog units) and registers it under id.
  void AddControl(int id, QWidget* control, const QRect& dialogUnits);
  QPushButton* AddButton(int id, const QString& caption, const QRect& dialogUnits);
  // A button whose click is the command, not its control id: the template's id stays where it
  // means another command in a related dialog.
  QPushButton* AddCommandButton(int id, int command, const QString& caption,
                                const QRect& dialogUnits);
  void RegisterControl(int id, QWidget* control);
  void CenterOnDesktop();
  // Gives the control the focus as the dialog's keyboard walk does: scrolled into view, an entry
  // field with its whole text selected, so that typing replaces it.
  void GotoDlgCtrl(QWidget* control);
  // Staff scan codes here all day (the lending desk, group lending, the per-copy entry, the code
  // prompts): read-only fields are no stops of Enter's walk. codeField, the field that takes the
  // codes where the dialog has one of its own, gets every scan wherever the keyboard stands (the
  // field typed into keeps its value), and a character typed by hand while anything but an
  // editable text field has the keyboard (a list, a read-only field, a button, a check box);
  // Enter in a list or a read-only field goes back to it. The other fields (such as the desk's
  // loan period and due date) are reached by click or Tab.
  void TakesCodes(QWidget* codeField, CodeWalk walk = CodeWalk::KeepsCodeField) {
    m_codeKeys.TakesCodes(codeField, walk);
  }
  // The field holds only digits or a date: a code's prefix typed there by hand, where its value
  // cannot hold it (in digits anywhere; in a date anywhere but a date's separator "." or "-"
  // typed behind the date's first digits), goes to the code field with the rest of its code, and
  // Enter there takes the keyboard back to the code field once the field's value is checked (on
  // leaving it).
  void HoldsOnly(QWidget* field, FieldContent content) { m_codeKeys.HoldsOnly(field, content); }

  void paintEvent(QPaintEvent* event) override;
  void reject() override;

  // The owner's table objects: the dialog this one runs under.
  DialogTables* OwnerTables() const override;

  // --- Pick trees
  // --------------------------------------------------------------------------------- Takes tree as
  // the dialog's pick list and routes its clicks and expansions to the handlers below.
  void AttachPickTree(PickTree* tree);
  // Inserts the keywords below parentId under the entry parent: one level, or the whole tree in
  // the pick-lists dialog (help id 29).
  void FillKeywordTree(int32_t parentId, QTreeWidgetItem* parent);
  // Inserts every location below parentId under the entry parent.
  void FillLocationTree(int32_t parentId, QTreeWidgetItem* parent);
  // A click on an entry's label takes the entry (WM_USER+1, posted); a click on a keyword's plus
  // sign loads its next level once.
  void OnPickTreeClick(QTreeWidgetItem* item, bool onButton);
  // The operator opened or closed an entry.
  void OnPickTreeExpanded(QTreeWidgetItem* item, bool expanded);

  PickTree* m_pPickList = nullptr;
  uint16_t m_nPickListID = 0;
  // The field kind the pick list is filled for (16 keywords, 45 locations, 119 holidays ...).
  int16_t m_nActiveKind = -1;
  // Cleared after a group of recently entered values was filled: the next expansion is ignored.
  bool m_bFirstExpand = true;

  uint16_t m_nHelpID;
  QAbstractButton* m_btnMinimize = nullptr;
  bool m_bNoMinimizeButton = false;
  uint16_t m_nTitleID;
  int16_t m_nTitleX = 16;
  int16_t m_nTitleY = 11;
  std::array<MoveButton, kMoveButtonCount> m_MoveButtons{};
  std::array<std::array<WinRect, kPanelRectCount>, 3> m_rcPanels{};
  bool m_bNoHelpPlace = false;
  bool m_bNoCancelPlace = false;
  bool m_bNoOKPlace = false;
  bool m_bNoTitle = false;
  // The command Enter gives: IDOK, or the id of the template's default button where it has one.
  // A dialog whose OK is the second OK (564) keeps IDOK: without a control 1 the base moves to the
  // next entry field or presses 564, as the setting "Return wechselt zum nächsten Eingabefeld"
  // says.
  int m_nEnterCommand = 1;

private:
  void RunCommand(int id);
  void RunMessage(int message, intptr_t wParam);
  // Registers the control under id; a button's click gives the command.
  void RegisterControl(int id, QWidget* control, int command);
  void CreateMinimizeButton();
  // The newest dialog still out of sight that made way for a sub-dialog comes back.
  static void BringBackTheWindowThatMadeWay();
  void ResetPanels();
  void ApplyMoveButtons();
  void PlaceStandardButtons();
  void MoveControl(QWidget* control, int x, int y, int width, int height);
  void Minimize();
  void ChainClose();
  void MoveFocusToNextEdit();
  // Loads the next keyword level below the entry unless it is the root or already loaded.
  void LoadKeywordLevel(QTreeWidgetItem* item);

  int m_nTemplateID;
  bool m_bInitialised = false;
  bool m_bStartFailed = false;
  // Ended (done) during its start or the current command.
  bool m_bEnded = false;
  bool m_bEndedAtStart = false;
  int m_nRunningCommands = 0;
  CodeKeyRouting m_codeKeys;
  QHash<int, QPointer<QWidget>> m_controls;
};
