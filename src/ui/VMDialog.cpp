#include "ui/VMDialog.h"

#include "common/CodeTables.h"
#include "data/engine/QueuedCall.h"
#include "data/tables/KeyTree.h"
#include "data/tables/Keywords.h"
#include "data/tables/LocTree.h"
#include "data/tables/Locations.h"
#include "platform/Platform.h"
#include "ui/DataExchange.h"
#include "ui/DialogFonts.h"
#include "ui/DialogKeyFilter.h"
#include "ui/DialogLinks.h"
#include "ui/DialogScroller.h"
#include "ui/DialogSettings.h"
#include "ui/EntryEdit.h"
#include "ui/KeyKinds.h"
#include "ui/MinimizeButton.h"
#include "ui/ModalRunner.h"
#include "ui/PanelColors.h"
#include "ui/PickTree.h"
#include "ui/ReadCode.h"
#include "ui/ScanReader.h"
#include "ui/VMHelpDlg.h"
#include "ui/VMMessageDlg.h"
#include "ui/WaitCursor.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPainter>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>
#include <QWindow>

using namespace Qt::StringLiterals;

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>

namespace {

// Sizes of the placement instructions' size classes (all 25 pixels high).
constexpr std::array<int, 4> kSizeClassWidth = {95, 135, 155, 238};
constexpr int kButtonHeight = 25;
constexpr int kStandardWidth = 95;

int Round(double value) { return static_cast<int>(std::lround(value)); }

void FrameRect(QPainter& painter, const WinRect& rect, const QColor& color) {
  const QRect r = rect.ToQRect();
  if (r.width() <= 0 || r.height() <= 0) {
    return;
  }
  painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), color);
  painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), color);
  painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), color);
  painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), color);
}

// The dialogs that made way for a sub-dialog (hidden or minimized) and are still out of sight,
// the newest last.
QList<QPointer<VMDialog>>& DialogsThatMadeWay() {
  static QList<QPointer<VMDialog>> dialogs;
  return dialogs;
}

void ForgetMadeWay(VMDialog* dialog) {
  DialogsThatMadeWay().removeIf(
      [dialog](const QPointer<VMDialog>& entry) { return entry.isNull() || entry == dialog; });
}

} // namespace

VMDialog::VMDialog(uint16_t helpId, int templateId, QWidget* parent)
    : QDialog(parent), ListColumns(*this), EntryFields(*this), m_nHelpID(helpId),
      m_nTitleID(helpId), m_nTemplateID(templateId) {
  ResetPanels();
  setFont(DialogFonts::ControlFont());
  // The style's grey of disabled captions vanishes on the coloured panels.
  QPalette colors = palette();
  colors.setColor(QPalette::Disabled, QPalette::WindowText, PanelColors::DisabledText());
  setPalette(colors);
  DialogKeyFilter::InstallOnce();
}

VMDialog::~VMDialog() { ForgetMadeWay(this); }

int VMDialog::DoModal() { return ModalRunner::Instance().Run(*this); }

int VMDialog::exec() {
  // A dialog whose start failed has said why; one that ended itself in its start has its result.
  if (!Start()) return IDCANCEL;
  if (m_bEndedAtStart) return result();
  const bool wasModal = testAttribute(Qt::WA_ShowModal);
  setAttribute(Qt::WA_ShowModal, true);
  setResult(0);
  QEventLoop loop;
  bool ended = false;
  connect(this, &QDialog::finished, &loop, [&loop, &ended] {
    ended = true;
    loop.quit();
  });
  const QPointer<VMDialog> alive(this);
  show();
  if (!ended) loop.exec(QEventLoop::DialogExec);
  if (alive.isNull()) return QDialog::Rejected;
  setAttribute(Qt::WA_ShowModal, wasModal);
  return result();
}

void VMDialog::Create() {
  setModal(false);
  show();
  // Let the window appear and paint, without handing input to any window: the caller goes on
  // working on this thread at once.
  QElapsedTimer waited;
  waited.start();
  do {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  } while (windowHandle() != nullptr && !windowHandle()->isExposed() && waited.elapsed() < 200);
  repaint();
}

void VMDialog::DestroyWindow() { hide(); }

void VMDialog::EndDialog(int result) { done(result); }

bool VMDialog::ShowWindow(int command) {
  const bool wasVisible = isVisible();
  ForgetMadeWay(this);
  switch (command) {
    case SW_HIDE:
      // Only the window goes: QDialog's own hide would also end a running modal loop, and dialogs
      // hide themselves while a child dialog runs.
      QWidget::setVisible(false);
      DialogsThatMadeWay().append(this);
      break;
    case SW_MINIMIZE:
      showMinimized();
      DialogsThatMadeWay().append(this);
      break;
    default:
      if (command == SW_RESTORE) {
        showNormal();
      } else {
        show();
      }
      // A window shown again after a sub-dialog gets the keyboard back: without a window manager
      // (the terminal mode) nothing else hands it over, and keys would then pass the dialog's
      // shortcuts into its focused field.
      activateWindow();
      break;
  }
  return wasVisible;
}

bool VMDialog::MadeWay() const {
  return DialogsThatMadeWay().contains(const_cast<VMDialog*>(this));
}

QWidget* VMDialog::GetDlgItem(int id) const { return m_controls.value(id).data(); }

int VMDialog::GetDlgCtrlID(const QWidget* control) const {
  for (auto it = m_controls.cbegin(); it != m_controls.cend(); ++it) {
    if (control != nullptr && it.value() == control) return it.key();
  }
  return -1;
}

QString VMDialog::DescriptiveText() const { return Title(); }

QString VMDialog::Title() const {
  return m_nTitleID < std::size(HelpTopicNames) ? HelpTopicNames[m_nTitleID].toString() : QString();
}

bool VMDialog::Start() {
  if (!m_bInitialised) {
    m_bInitialised = true;
    // A table the start could not read leaves the dialog without its data: it closes.
    const std::optional<QString> failure = EventGuard::Collect([this] {
      OnInitDialog();
      DialogScroller::FitIntoScreen(*this);
    });
    m_bStartFailed = failure.has_value();
    m_bEndedAtStart = m_bEnded;
    if (failure) {
      BringBackTheWindowThatMadeWay();
      EventGuard::Show(*failure);
    }
  }
  return !m_bStartFailed;
}

void VMDialog::BringBackTheWindowThatMadeWay() {
  ForgetMadeWay(nullptr);
  const QList<QPointer<VMDialog>>& dialogs = DialogsThatMadeWay();
  if (dialogs.isEmpty()) return;
  VMDialog* newest = dialogs.last();
  if (!newest->isVisible() || newest->isMinimized()) newest->ShowWindow(SW_RESTORE);
}

void VMDialog::setVisible(bool visible) {
  if (visible && !Start()) return;
  QDialog::setVisible(visible);
}

bool VMDialog::eventFilter(QObject* watched, QEvent* event) {
  bool taken = false;
  Guarded([&] { taken = FilterEvent(watched, event); });
  return taken;
}

bool VMDialog::FilterEvent(QObject* watched, QEvent* event) {
  return QDialog::eventFilter(watched, event);
}

void VMDialog::done(int result) {
  m_bEnded = true;
  // An ended dialog does not come back.
  ForgetMadeWay(this);
  QDialog::done(result);
}

// --- Layout -------------------------------------------------------------------------------------

QRect VMDialog::DialogUnitsToPixels(const QRect& du) {
  const int left = Round(du.x() * 1.5);
  const int top = Round(du.y() * 1.625);
  const int right = Round((du.x() + du.width()) * 1.5);
  const int bottom = Round((du.y() + du.height()) * 1.625);
  return {left, top, right - left, bottom - top};
}

void VMDialog::SetTemplateSize(int widthUnits, int heightUnits) {
  setFixedSize(DialogUnitsToPixels(QRect(0, 0, widthUnits, heightUnits)).size());
}

void VMDialog::AddControl(int id, QWidget* control, const QRect& dialogUnits) {
  control->setParent(this);
  control->setGeometry(DialogUnitsToPixels(dialogUnits));
  RegisterControl(id, control);
}

QPushButton* VMDialog::AddButton(int id, const QString& caption, const QRect& dialogUnits) {
  return AddCommandButton(id, id, caption, dialogUnits);
}

QPushButton* VMDialog::AddCommandButton(int id, int command, const QString& caption,
                                        const QRect& dialogUnits) {
  auto* button = new QPushButton(caption, this);
  button->setGeometry(DialogUnitsToPixels(dialogUnits));
  RegisterControl(id, button, command);
  return button;
}

void VMDialog::RegisterControl(int id, QWidget* control) { RegisterControl(id, control, id); }

void VMDialog::RegisterControl(int id, QWidget* control, int command) {
  m_controls.insert(id, control);
  // Tab walks on from every field, as from a one-line one; the texts hold no tab characters.
  if (auto* plain = qobject_cast<QPlainTextEdit*>(control)) plain->setTabChangesFocus(true);
  if (auto* button = qobject_cast<QAbstractButton*>(control)) {
    connect(button, &QAbstractButton::clicked, this, [this, command] { Command(command); });
  }
}

void VMDialog::GotoDlgCtrl(QWidget* control) {
  control->setFocus(Qt::TabFocusReason);
  DialogScroller::EnsureVisible(*this, control);
  EntryEdit::SelectAll(control);
}

void VMDialog::CenterOnDesktop() {
  const QScreen* desktop = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
  if (desktop == nullptr) {
    return;
  }
  // The client area is centred; a frame, where a window manager draws one, lies around it.
  QRect client = geometry();
  client.moveCenter(desktop->geometry().center());
  setGeometry(client);
}

bool VMDialog::OnInitDialog() {
  CreateMinimizeButton();
  const int w = width();
  const int h = height();
  ResetPanels();
  m_rcPanels[HeaderPanel][0] = {6, 6, w - 7, 51};
  m_rcPanels[BodyPanel][0] = {6, 57, w - 7, h - 58};
  m_rcPanels[FooterPanel][0] = {6, h - 52, w - 7, h - 7};
  ApplyMoveButtons();
  PlaceStandardButtons();
  return true;
}

void VMDialog::CreateMinimizeButton() {
  const DialogSettings& settings = DialogSettings::Current();
  if (m_bNoMinimizeButton || (settings.recordOpen && !settings.minimizeButtons)) {
    return;
  }
  m_btnMinimize = new MinimizeButton(this);
  m_btnMinimize->setGeometry(width() - 18, 1, 16, 14);
  RegisterControl(kMinimizeButton, m_btnMinimize);
  m_btnMinimize->show();
}

void VMDialog::ResetPanels() {
  for (auto& panel : m_rcPanels) {
    panel.fill(WinRect{});
  }
}

void VMDialog::ApplyMoveButtons() {
  const int w = width();
  const int h = height();
  for (int i = 0; i < kMoveButtonCount && m_MoveButtons[i].id != -1; ++i) {
    const MoveButton& mb = m_MoveButtons[i];
    QWidget* control = GetDlgItem(mb.id);
    const bool valid = control != nullptr && mb.column >= -3 && mb.column <= 8 && mb.row >= 0 &&
                       mb.row <= 2 && mb.sizeClass >= 0 && mb.sizeClass <= 3;
    if (!valid) {
      Platform::Instance().SystemMessageBox(QStringLiteral("MoveButton-Anweisung Nr. ") +
                                                QString::number(i) + QStringLiteral(" ungültig"),
                                            MB_OK);
      continue;
    }
    const int bw = kSizeClassWidth[mb.sizeClass];
    const int y = mb.row == 0 ? 16 : (mb.row == 1 ? h - 73 : h - 42);
    const int x =
        mb.column >= 1 ? 20 + (mb.column - 1) * (bw + 10) : w + mb.column * (bw + 10) - 10;
    MoveControl(control, x, y, bw, kButtonHeight);
  }
}

void VMDialog::PlaceStandardButtons() {
  const int w = width();
  const int h = height();
  if (QWidget* help = GetDlgItem(kHelpButton); help != nullptr && !m_bNoHelpPlace) {
    MoveControl(help, w - 115, 16, kStandardWidth, kButtonHeight);
  }
  QWidget* ok = HasControl(IDOK) ? GetDlgItem(IDOK) : GetDlgItem(kSecondOK);
  QWidget* cancel = GetDlgItem(IDCANCEL);
  if (cancel != nullptr && !m_bNoCancelPlace) {
    MoveControl(cancel, w - 115, h - 42, kStandardWidth, kButtonHeight);
    if (ok != nullptr && !m_bNoOKPlace) {
      MoveControl(ok, w - 220, h - 42, kStandardWidth, kButtonHeight);
    }
  } else if (ok != nullptr && !m_bNoOKPlace) {
    MoveControl(ok, w - 115, h - 42, kStandardWidth, kButtonHeight);
  }
}

void VMDialog::MoveControl(QWidget* control, int x, int y, int width, int height) {
  control->setGeometry(x, y, width, height);
  control->update();
}

// --- Painting -----------------------------------------------------------------------------------

void VMDialog::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  PaintClient(painter);
}

void VMDialog::PaintClient(QPainter& painter) { PaintPanels(painter, QString()); }

void VMDialog::UpdateClient(const QRect& area) {
  QWidget* surface = DialogScroller::Surface(*this);
  if (area.isNull()) {
    surface->update();
  } else {
    surface->update(area);
  }
}

void VMDialog::UseOnePanel() {
  // The header band reaches down over the body; the footer band takes the header colour too.
  m_rcPanels[HeaderPanel][0].bottom = m_rcPanels[BodyPanel][0].bottom;
  m_rcPanels[BodyPanel][0] = {};
  m_rcPanels[HeaderPanel][1] = m_rcPanels[FooterPanel][0];
  m_rcPanels[FooterPanel][0] = {};
  m_bNoTitle = true;
}

void VMDialog::PaintPanels(QPainter& painter, const QString& title) {
  const QColor face = PanelColors::ButtonFace();
  // The whole client area, also where a scrolled surface paints it (DialogScroller).
  painter.fillRect(painter.window(), face);

  std::array<QColor, 3> colors = {PanelColors::Header(), PanelColors::Body(),
                                  PanelColors::Footer()};
  const bool framed = std::any_of(colors.begin(), colors.end(),
                                  [&face](const QColor& c) { return c.rgb() == face.rgb(); });
  if (framed) {
    // Once a panel colour is the button face, every dialog shows frames for the rest of the run.
    PanelColors::Set(face, face, face);
  }
  const std::array<QColor, 3> frames = {PanelColors::HeaderFrame(), PanelColors::BodyFrame(),
                                        PanelColors::FooterFrame()};
  for (int panel = 0; panel < 3; ++panel) {
    for (const WinRect& rect : m_rcPanels[panel]) {
      if (rect.IsNull()) {
        break;
      }
      if (framed) {
        WinRect outer = rect;
        FrameRect(painter, outer, frames[panel]);
        outer.Inflate(1, 1);
        FrameRect(painter, outer, frames[panel]);
      } else {
        painter.fillRect(rect.ToQRect(), colors[panel]);
      }
    }
  }

  if (m_bNoTitle) {
    return;
  }
  const QString text = title.isEmpty() ? Title() : title;
  painter.save();
  const QFont font = DialogFonts::WithCellHeight(QStringLiteral("Arial"), 35);
  painter.setFont(font);
  painter.setPen(PanelColors::Title());
  painter.drawText(m_nTitleX, m_nTitleY + QFontMetrics(font).ascent(), text);
  painter.restore();
}

// --- Keys, commands and messages ----------------------------------------------------------------

bool VMDialog::PreTranslateMessage(QKeyEvent* event, QWidget* receiver) {
  const int key = event->key();
  const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
  if (modifiers == Qt::NoModifier && key == Qt::Key_F1) {
    Command(kHelpCommand);
    return true;
  }
  if (modifiers == Qt::NoModifier && key >= Qt::Key_F4 && key <= Qt::Key_F8) {
    Command(kFirstDeskCommand + (key - Qt::Key_F4));
    return true;
  }
  if (m_codeKeys.PassToCodeField(event, receiver)) {
    return true;
  }
  if (!KeyKinds::IsEnterKey(key)) {
    return false;
  }
  if (modifiers == Qt::ShiftModifier || modifiers == Qt::AltModifier) {
    Command(kSecondOK);
    return true;
  }
  if (modifiers != Qt::NoModifier) {
    return false;
  }
  // What stands in the code field is the whole code once Enter ends it: taken or refused aloud.
  if (receiver == m_codeKeys.UsableCodeField() && EndCodeEntry()) {
    return true;
  }
  // A focused push button takes Enter itself; so does a field where it makes a new line.
  if (qobject_cast<QPushButton*>(receiver) != nullptr || EnterMakesNewLine(receiver)) {
    return false;
  }
  Command(m_nEnterCommand);
  return true;
}

bool VMDialog::EnterMakesNewLine(const QWidget* control) const {
  // A registered multi-line entry field holds one line that only wraps.
  const bool multiLine = qobject_cast<const QPlainTextEdit*>(control) != nullptr ||
                         qobject_cast<const QTextEdit*>(control) != nullptr;
  return multiLine && !IsRegisteredField(control);
}

bool VMDialog::CouldReadAsCode(QStringView keys) const { return CouldBeCode(keys); }

bool VMDialog::PassMenuKeyToCodeField(QKeyEvent* event, QWidget* menu) {
  return m_codeKeys.PassToCodeField(event, menu);
}

void VMDialog::Command(int id) {
  const bool shown = isVisible() && !isMinimized();
  m_bEnded = false;
  ++m_nRunningCommands;
  const std::optional<QString> failure = EventGuard::Collect([this, id] { RunCommand(id); });
  // Scans kept while the command's boxes stood go once it is done.
  if (--m_nRunningCommands == 0) ScanReader::CommandEnded();
  if (!failure) return;
  // A command that failed after the dialog had made way for a sub-dialog (hidden or minimized)
  // leaves it as the operator saw it, unless it has ended; it is there before the message, which
  // belongs to it (a window manager would hide a message of a minimized window with it).
  if (shown && !m_bEnded && (!isVisible() || isMinimized())) ShowWindow(SW_RESTORE);
  EventGuard::Show(*failure);
}

void VMDialog::RunCommand(int id) {
  if (id == kSecondOK && !HasControl(kSecondOK)) {
    if (!HasControl(IDOK)) {
      Platform::Instance().MessageBeep(MB_ICONEXCLAMATION);
      return;
    }
    id = IDOK;
  } else if (id == IDOK && !HasControl(IDOK)) {
    const DialogSettings& settings = DialogSettings::Current();
    if (settings.recordOpen && settings.returnLikeTab) {
      MoveFocusToNextEdit();
      return;
    }
    if (!HasControl(kSecondOK)) {
      Platform::Instance().MessageBeep(MB_ICONEXCLAMATION);
      return;
    }
    id = kSecondOK;
  }
  if (!OnCommand(id) && id == kSecondOK) {
    Platform::Instance().MessageBeep(MB_OK);
  }
}

bool VMDialog::OnCommand(int id) {
  switch (id) {
    case IDOK:
      OnOK();
      return true;
    case IDCANCEL:
      OnCancel();
      return true;
    case kMinimizeButton:
      Minimize();
      return true;
    case kHelpCommand:
      PostMessage(WM_USER + 8, 1);
      return false;
    case kHelpButton: {
      // The help window takes the dialog's place while it is open.
      ShowWindow(SW_HIDE);
      VMHelpDlg help(m_nHelpID, this);
      help.DoModal();
      ShowWindow(SW_SHOW);
      return true;
    }
    default:
      return false;
  }
}

void VMDialog::SendMessage(int message, intptr_t wParam) {
  Guarded([this, message, wParam] { RunMessage(message, wParam); });
}

void VMDialog::RunMessage(int message, intptr_t wParam) {
  if (message == WM_USER + 8 && wParam == 1) {
    if (HasControl(kHelpButton)) {
      Command(kHelpButton);
    } else {
      Platform::Instance().MessageBeep(MB_ICONEXCLAMATION);
    }
    return;
  }
  OnUserMessage(message, wParam);
}

void VMDialog::PostMessage(int message, intptr_t wParam) {
  QueuedCall::Post(this, [this, message, wParam] { SendMessage(message, wParam); });
}

bool VMDialog::OnUserMessage(int message, intptr_t /*wParam*/) {
  switch (message) {
    case WM_USER + 1:
      TakePickListEntry();
      return true;
    case WM_USER + 3:
      SelectFirstPickListEntry();
      return true;
    case WM_USER + 4:
      ChainClose();
      return true;
    case WM_USER + 2: {
      VMMessageDlg box(QStringLiteral("Die ISBN (oder ISSN) ist fehlerhaft. Prüfen Sie bitte Ihre "
                                      "Eingabe. Eventuell liegt auch ein Druckfehler vor."),
                       QStringLiteral("OK"), QString(), QString(), nullptr);
      box.DoModal();
      return true;
    }
    default:
      return false;
  }
}

void VMDialog::OnOK() {
  if (UpdateData(true)) {
    EndDialog(IDOK);
  }
}

void VMDialog::OnCancel() { EndDialog(IDCANCEL); }

void VMDialog::reject() {
  // Escape and the close box are the Cancel command, as for every dialog of the family.
  Command(IDCANCEL);
}

void VMDialog::DoDataExchange(bool /*saveAndValidate*/) {}

bool VMDialog::UpdateData(bool saveAndValidate) {
  try {
    DoDataExchange(saveAndValidate);
  } catch (const DataExchangeFailure&) {
    // The exchange has shown its message and focused the refused control.
    return false;
  }
  return true;
}

void VMDialog::Minimize() {
  // The window is only minimized, not parked off-screen as well: here a move while minimized would
  // become the size and place the window is restored to.
  ShowWindow(SW_MINIMIZE);
  Platform::Instance().PlaySystemSound(QStringLiteral("Minimize"));
}

void VMDialog::ChainClose() {
  QWidget* mainWindow = DialogLinks::MainWindow();
  if (this == mainWindow) {
    DialogLinks::KillSearchTimer();
    DialogLinks::ExitProgram(DialogLinks::TerminalMode(), false, true);
    m_bPickListOn = false;
    EndDialog(IDCANCEL);
    return;
  }
  // A dialog without a parent belongs to the main window.
  QWidget* parent = parentWidget() != nullptr ? parentWidget()->window() : mainWindow;
  if (auto* parentDialog = qobject_cast<VMDialog*>(parent)) {
    parentDialog->PostMessage(WM_USER + 4);
  }
  EndDialog(IDCANCEL);
}

void VMDialog::MoveFocusToNextEdit() {
  // Where codes are read, the walk's one stop is the code field; the next scan is read where the
  // last one was.
  if (m_codeKeys.KeepsCodeField()) {
    if (focusWidget() == m_codeKeys.UsableCodeField()) {
      Platform::Instance().MessageBeep(MB_OK);
    } else {
      m_codeKeys.FocusCodeField();
    }
    return;
  }
  // The controls lie on the dialog, or on its scrolled surface in a dialog larger than the screen.
  QWidget* surface = DialogScroller::Surface(*this);
  QWidget* start = focusWidget();
  while (start != nullptr && start->parentWidget() != surface) {
    start = start->parentWidget();
  }
  if (start == nullptr) {
    Platform::Instance().MessageBeep(MB_OK);
    return;
  }
  QList<QWidget*> siblings;
  for (QObject* child : surface->children()) {
    if (auto* widget = qobject_cast<QWidget*>(child); widget != nullptr && !widget->isWindow()) {
      siblings.append(widget);
    }
  }
  const qsizetype first = siblings.indexOf(start);
  for (qsizetype step = 1; step < siblings.size(); ++step) {
    QWidget* edit = siblings[(first + step) % siblings.size()];
    // Every edit takes part, one-line or multi-line, except a read-only multi-line box, which only
    // shows a text (a help, a title's details, a file's start): Enter there would press the
    // dialog's default button. Where codes are scanned no read-only field is a stop: scans typed
    // there would be lost.
    if (!EntryEdit::IsEntryEdit(edit)) continue;
    if (EntryEdit::IsReadOnly(edit) &&
        (m_codeKeys.TakesCodes() || qobject_cast<QPlainTextEdit*>(edit) != nullptr))
      continue;
    if (edit->isEnabled() && edit->isVisibleTo(this) && (edit->focusPolicy() & Qt::TabFocus) != 0) {
      if (!EnterMakesNewLine(edit)) {
        GotoDlgCtrl(edit);
        return;
      }
      // The next Enter makes a new line there: a selected text would give way to it.
      edit->setFocus(Qt::OtherFocusReason);
      DialogScroller::EnsureVisible(*this, edit);
      EntryEdit::PutCaretAtEnd(edit);
      return;
    }
  }
  Platform::Instance().MessageBeep(MB_OK);
}

// --- Table objects and pick trees ----------------------------------------------------------------

DialogTables* VMDialog::OwnerTables() const {
  QWidget* owner = parentWidget();
  return owner != nullptr ? qobject_cast<VMDialog*>(owner->window()) : nullptr;
}

void VMDialog::AttachPickTree(PickTree* tree) {
  if (m_pPickList != nullptr) disconnect(m_pPickList, nullptr, this, nullptr);
  m_pPickList = tree;
  m_nPickListID = static_cast<uint16_t>(std::max(0, GetDlgCtrlID(tree)));
  if (tree == nullptr) return;
  // A click on a keyword's plus sign and an opened keyword read its next level.
  connect(tree, &PickTree::LabelClicked, this,
          [this](QTreeWidgetItem* item) { Guarded([&] { OnPickTreeClick(item, false); }); });
  connect(tree, &PickTree::ButtonClicked, this,
          [this](QTreeWidgetItem* item) { Guarded([&] { OnPickTreeClick(item, true); }); });
  connect(tree, &PickTree::ExpandedByUser, this, [this](QTreeWidgetItem* item, bool expanded) {
    Guarded([&] { OnPickTreeExpanded(item, expanded); });
  });
}

void VMDialog::FillKeywordTree(int32_t parentId, QTreeWidgetItem* parent) {
  if (m_pPickList == nullptr) return;
  if (m_pKeywords == nullptr) {
    Platform::Instance().SystemMessageBox(u"FillKeywordTree(): m_pKeywords nicht initialisiert !"_s,
                                          MB_OK);
    NewKeywords(false);
  }
  m_pPickList->FillKeywords(*m_pKeyTree, *m_pKeywords, parentId, parent,
                            m_nHelpID == kPickListsHelpID);
}

void VMDialog::FillLocationTree(int32_t parentId, QTreeWidgetItem* parent) {
  if (m_pPickList == nullptr) return;
  if (m_pLocations == nullptr) {
    Platform::Instance().SystemMessageBox(
        u"FillLocationTree(): m_pLocations nicht initialisiert !"_s, MB_OK);
    NewLocations(false);
  }
  m_pPickList->FillLocations(*m_pLocTree, *m_pLocations, parentId, parent);
}

void VMDialog::LoadKeywordLevel(QTreeWidgetItem* item) {
  if (m_nActiveKind != kKeywordKind || m_nHelpID == kPickListsHelpID) return;
  if (item->parent() == nullptr || item->childCount() > 0) return;
  const WaitCursor wait;
  // A level read in part would stay so: what a failed read added goes, and the next click reads
  // the level again.
  const std::optional<QString> failure = EventGuard::Collect(
      [&] { FillKeywordTree(static_cast<int32_t>(PickTree::ItemData(item)), item); });
  if (failure) {
    qDeleteAll(item->takeChildren());
    EventGuard::Show(*failure);
    return;
  }
  m_pPickList->scrollToItem(item);
}

void VMDialog::OnPickTreeClick(QTreeWidgetItem* item, bool onButton) {
  if (item == nullptr || m_pPickList == nullptr) return;
  if (!onButton) {
    PostMessage(WM_USER + 1);
    return;
  }
  LoadKeywordLevel(item);
}

void VMDialog::OnPickTreeExpanded(QTreeWidgetItem* item, bool expanded) {
  if (item == nullptr || m_pPickList == nullptr) return;
  if (m_nActiveKind == kKeywordKind) {
    // Opening a keyword by keyboard or double click loads its level as the plus sign does.
    if (expanded) LoadKeywordLevel(item);
    return;
  }
  if (m_nActiveKind == kLocationKind || m_nActiveKind == kHolidayKind) return;
  if (!m_bFirstExpand) {
    m_bFirstExpand = true;
    return;
  }
  if (expanded) m_pPickList->scrollToItem(item);
}
