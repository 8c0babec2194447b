#pragma once

#include "ui/WinRect.h"

#include <QDialog>
#include <QHash>
#include <QPointer>
#include <QRect>
#include <QString>

#include <array>
#include <cstdint>

class QAbstractButton;
class QKeyEvent;
class QPainter;
class QPushButton;

// Dialog messages of the dialog family (a "posted" message is a queued call, a "sent" one direct).
constexpr int WM_USER = 0x0400;

// Show commands of VMDialog::ShowWindow.
enum ShowCommand : int { SW_HIDE = 0, SW_SHOW = 5, SW_MINIMIZE = 6 };

// The base of every dialog: the common look (three coloured panels, a large title, buttons placed
// by instructions), the common keys and the chained close. A derived dialog builds its controls in
// its constructor at its template's positions (dialog units), registering each under its control
// id; it fills the placement instructions and flags before OnInitDialog runs the base's layout.
class VMDialog : public QDialog {
  Q_OBJECT

public:
  // Control ids shared by all dialogs (1 OK and 2 Cancel are IDOK and IDCANCEL).
  static constexpr int kHelpButton = 106;
  static constexpr int kSecondOK = 564;
  static constexpr int kMinimizeButton = 2000;
  // Commands of the dialog keys: F1, and F4 to F8 (731 to 735) for the lending desk.
  static constexpr int kHelpCommand = 707;
  static constexpr int kFirstDeskCommand = 731;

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

  // Runs the dialog modally through the modal runner; returns the id it ended with.
  int DoModal();
  // Shows the dialog modeless (splash and progress windows); the owner closes it.
  void Create();
  // Closes a modeless dialog.
  virtual void DestroyWindow();
  void EndDialog(int result);
  // Shows, hides or minimizes the dialog; returns whether it was visible before.
  bool ShowWindow(int command);

  // The control registered under id, or nullptr.
  QWidget* GetDlgItem(int id) const;
  bool HasControl(int id) const { return GetDlgItem(id) != nullptr; }

  // A command (a button click or a key), as WM_COMMAND with that id.
  void Command(int id);
  // A dialog message WM_USER+n handled at once (sent) or after the current handler (posted).
  void SendMessage(int message, intptr_t wParam = 0);
  void PostMessage(int message, intptr_t wParam = 0);

  // The dialog keys, seen before the focused control: true when the key was taken.
  bool PreTranslateMessage(QKeyEvent* event, QWidget* receiver);

  // Paints the panels and the title (the dialog title of m_nTitleID when title is empty).
  void PaintPanels(QPainter& painter, const QString& title);

  // Template positions in dialog units to client pixels (the 8-point dialog font at 96 dpi).
  static QRect DialogUnitsToPixels(const QRect& dialogUnits);

  uint16_t HelpID() const { return m_nHelpID; }
  int TemplateID() const { return m_nTemplateID; }
  // The dialog's title: the entry of the dialog titles at m_nTitleID.
  QString Title() const;
  // What the dialog says, for reports about it (the message box gives its text).
  virtual QString DescriptiveText() const;

  void setVisible(bool visible) override;

protected:
  // Runs once when the window is first shown: the base lays out the panels and buttons.
  virtual bool OnInitDialog();
  // Moves values between members and controls; the base has none.
  virtual void DoDataExchange(bool saveAndValidate);
  bool UpdateData(bool saveAndValidate = true);
  // Handles a command; a derived dialog handles its own ids and passes the rest to the base.
  virtual bool OnCommand(int id);
  // Handles a WM_USER message; a derived dialog passes what it does not handle to the base.
  virtual bool OnUserMessage(int message, intptr_t wParam);
  virtual void OnOK();
  virtual void OnCancel();

  // The template's size in dialog units becomes the fixed client size.
  void SetTemplateSize(int widthUnits, int heightUnits);
  // Places a control at its template rectangle (dialog units) and registers it under id.
  void AddControl(int id, QWidget* control, const QRect& dialogUnits);
  QPushButton* AddButton(int id, const QString& caption, const QRect& dialogUnits);
  void RegisterControl(int id, QWidget* control);
  void CenterOnDesktop();

  void paintEvent(QPaintEvent* event) override;
  void reject() override;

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

private:
  void CreateMinimizeButton();
  void ResetPanels();
  void ApplyMoveButtons();
  void PlaceStandardButtons();
  void MoveControl(QWidget* control, int x, int y, int width, int height);
  void Minimize();
  void ChainClose();
  void MoveFocusToNextEdit();

  int m_nTemplateID;
  bool m_bInitialised = false;
  QHash<int, QPointer<QWidget>> m_controls;
};
