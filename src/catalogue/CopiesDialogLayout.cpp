/*
 * Builds every control of the copies dialog at its position in dialog units and registers it with
 * the dialog through the dialog's own add-control and add-button members, which arrive as member
 * pointers. Small lambdas wrap the repeated steps: plain labels, read-only counters, and panel
 * fields with their labels in three columns. The copy list shares its area under the counters with
 * the mode texts, the hint field and the pick tree. The constructor keeps pointers only to the
 * list, the two radios, the mode texts and the tree; every other control is reached by its id. The
 * order of the add calls fixes the tab order.
 */
#include "catalogue/CopiesDialogLayout.h"

#include "catalogue/CopiesDialogIds.h"
#include "catalogue/MediaCodeField.h"
#include "common/TextHelpers.h"
#include "platform/Platform.h"
#include "ui/EntryFields.h"
#include "ui/PickTree.h"
#include "ui/ResultList.h"
#include "ui/VMColorStatic.h"
#include "ui/VMDialog.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

#include <array>

using namespace Qt::StringLiterals;

namespace {

using Ids = CopiesDialogIds;

// The panel's rows are 12 units apart from y 198, so row r lies at 198 + 12r: row 8, the lowest,
// starts at 294 and ends at 306, above the footer at 326.
constexpr int kPanelTop = 198;
constexpr int kPanelRowStep = 12;

} // namespace

CopiesDialogLayout::CopiesDialogLayout(VMDialog& dialog, AddControl addControl,
                                       AddButton addButton) {
  // Called through the member pointer, so the control is registered under id by the dialog base.
  const auto add = [&](int id, QWidget* control, const QRect& rect) {
    (dialog.*addControl)(id, control, rect);
  };
  const auto button = [&](int id, const QString& caption, const QRect& rect) {
    (dialog.*addButton)(id, caption, rect);
  };
  // A negative id leaves the label unregistered and only sets its pixel geometry. The static is
  // returned so that callers can keep it.
  const auto label = [&](int id, const QString& text, const QRect& rect) {
    auto* stc = new VMColorStatic(&dialog);
    stc->setText(text);
    if (id < 0) {
      stc->setGeometry(VMDialog::DialogUnitsToPixels(rect));
    } else {
      add(id, stc, rect);
    }
    return stc;
  };
  // Unfocusable, so tabbing skips the counters; they only show figures.
  const auto counter = [&](int id, const QRect& rect) {
    auto* edit = new QLineEdit(&dialog);
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::NoFocus);
    edit->setAlignment(Qt::AlignRight);
    add(id, edit, rect);
  };
  // A panel field with its label in one of the three columns.
  const auto panelEdit = [&](int id, const QString& caption, int column, int row,
                             int widthUnits = 0) {
    // Each label is 54 units wide and its edit starts right after it. For example, column 1 puts
    // its edit at 234 with width 112, ending at 346, which is 4 units before column 2's label at
    // 350. Column 2's edit ends at 404 + 106 = 510.
    constexpr std::array<int, 3> kLabelX{10, 180, 350};
    constexpr std::array<int, 3> kEditWidth{112, 112, 106};
    const int x = kLabelX[static_cast<size_t>(column)];
    const int y = kPanelTop + row * kPanelRowStep;
    // The label sits 2 units lower than its 12-unit edit so that its text lines up. It is
    // registered under the edit's id plus the offset.
    label(id + Ids::kLabelOffset, caption, QRect(x, y + 2, 54, 10));
    auto* edit = new QLineEdit(&dialog);
    // A width of 0 or less takes the column's default width.
    add(id, edit,
        QRect(x + 54, y, widthUnits > 0 ? widthUnits : kEditWidth[static_cast<size_t>(column)],
              12));
    return edit;
  };

  label(Ids::kTitleText + Ids::kLabelOffset, u"Titeldaten:"_s, QRect(10, 36, 60, 10));
  auto* title = new QPlainTextEdit(&dialog);
  title->setReadOnly(true);
  title->setFocusPolicy(Qt::NoFocus);
  add(Ids::kTitleText, title, QRect(10, 47, 270, 42));
  label(Ids::kOrderedCount + Ids::kLabelOffset, u"Exemplare:"_s, QRect(292, 36, 60, 10));
  // A second label of the same control takes twice the offset, so 10538 and 20538 stay apart.
  label(Ids::kOrderedCount + 2 * Ids::kLabelOffset, u"bestellt"_s, QRect(292, 49, 44, 10));
  counter(Ids::kOrderedCount, QRect(338, 47, 34, 12));
  label(Ids::kInStockCount + Ids::kLabelOffset, u"im Bestand"_s, QRect(292, 63, 44, 10));
  counter(Ids::kInStockCount, QRect(338, 61, 34, 12));
  label(Ids::kDeletedCount + Ids::kLabelOffset, u"gelöscht"_s, QRect(292, 77, 44, 10));
  counter(Ids::kDeletedCount, QRect(338, 75, 34, 12));
  label(Ids::kAllRadio + Ids::kLabelOffset, u"Anzeigen:"_s, QRect(392, 36, 60, 10));
  m_allRadio = new QRadioButton(u"gesamt"_s, &dialog);
  add(Ids::kAllRadio, m_allRadio, QRect(392, 47, 50, 12));
  counter(Ids::kAllCount, QRect(446, 47, 34, 12));
  m_foundRadio = new QRadioButton(u"gefunden"_s, &dialog);
  add(Ids::kFoundRadio, m_foundRadio, QRect(392, 61, 50, 12));
  counter(Ids::kFoundCount, QRect(446, 61, 34, 12));

  m_list = new ResultList(&dialog);
  // Several copies can be selected at once, always as whole rows.
  m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
  m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
  add(Ids::kCopyList, m_list, QRect(10, 94, 410, 98));
  // The mode title, mode text and hint fill x 10 to 270 of the list's area, and the tree takes x
  // 280 to 510.
  m_modeTitle = label(Ids::kModeTitle, QString(), QRect(10, 94, 260, 16));
  m_modeText = label(Ids::kModeText, QString(), QRect(10, 112, 260, 34));
  m_modeText->setWordWrap(true);
  auto* hint = new QPlainTextEdit(&dialog);
  hint->setReadOnly(true);
  hint->setFocusPolicy(Qt::NoFocus);
  // Registered under the entry fields' hint id, not under an id of this dialog.
  add(EntryFields::kHintField, hint, QRect(10, 148, 260, 44));
  m_tree = new PickTree(&dialog);
  add(Ids::kPickTree, m_tree, QRect(280, 94, 230, 98));

  // The panel, in the order the operator goes through it (the tab order).
  panelEdit(Ids::kCountEdit, u"Anzahl:"_s, 0, 0, 30);
  panelEdit(Ids::kCatalogizedEdit, u"Erf.datum:"_s, 0, 1, 50);
  MediaCodeField::Limit(*panelEdit(Ids::kMCodeEdit, u"Mediencode:"_s, 0, 2));
  panelEdit(Ids::kInvNumberText, u"Inventar-Nr.:"_s, 0, 3);
  // The year edit (62 to 92), the slash and the number edit (102 to 176) lie on the same row and
  // span as the single inventory edit, which runs from 64 to 176.
  const int invY = kPanelTop + 3 * kPanelRowStep;
  add(Ids::kInvYearEdit, new QLineEdit(&dialog), QRect(62, invY, 30, 12));
  label(Ids::kInvSlash, u"/"_s, QRect(95, invY + 2, 6, 10));
  add(Ids::kInvNumberEdit, new QLineEdit(&dialog), QRect(102, invY, 74, 12));
  panelEdit(Ids::kMarkEdit, u"Signatur:"_s, 0, 4)->setMaxLength(20);
  // The prefix, counter and postfix edits likewise cover the mark edit's span from 62 to 176.
  const int markY = kPanelTop + 4 * kPanelRowStep;
  add(Ids::kMarkPrefixEdit, new QLineEdit(&dialog), QRect(62, markY, 46, 12));
  add(Ids::kMarkCounterEdit, new QLineEdit(&dialog), QRect(110, markY, 24, 12));
  add(Ids::kMarkPostfixEdit, new QLineEdit(&dialog), QRect(136, markY, 40, 12));
  panelEdit(Ids::kAcquisitionEdit, u"Erwerbsart:"_s, 1, 0);
  panelEdit(Ids::kDealerEdit, u"Lieferant:"_s, 1, 1);
  panelEdit(Ids::kBillNumberEdit, u"Rechn.-Nr.:"_s, 1, 2);
  panelEdit(Ids::kBillDateEdit, u"Rechn.datum:"_s, 1, 3, 50)->setMaxLength(kDateInputLength);
  panelEdit(Ids::kPriceEdit, u"Preis:"_s, 1, 4, 60);
  panelEdit(Ids::kPricePaidEdit, u"bez. Preis:"_s, 1, 5, 60);
  panelEdit(Ids::kTaxEdit, u"enth. MwSt.:"_s, 1, 6, 40);
  panelEdit(Ids::kOwnerEdit, u"Eigentümer:"_s, 2, 0);
  panelEdit(Ids::kLocationEdit, u"Standort:"_s, 2, 1);
  panelEdit(Ids::kStatusEdit, u"Status:"_s, 2, 2);
  panelEdit(Ids::kLendableEdit, u"ausleihbar:"_s, 2, 3, 40);
  panelEdit(Ids::kDismissionEdit, u"Ausmusterung:"_s, 2, 4);
  panelEdit(Ids::kRecipientEdit, u"Empfänger:"_s, 2, 5);
  panelEdit(Ids::kDismissionDateEdit, u"Ausm.datum:"_s, 2, 6, 50)->setMaxLength(kDateInputLength);
  panelEdit(Ids::kProceedsEdit, u"Ausm.-Erlös:"_s, 2, 7, 60);
  // Created after column 2, so these fields come last in the tab order even though they sit in
  // columns 0 and 1.
  panelEdit(Ids::kCommentsEdit, u"Variabel 3:"_s, 1, 7);
  panelEdit(Ids::kVariable1Edit, u"Variabel 1:"_s, 0, 7);
  panelEdit(Ids::kVariable2Edit, u"Variabel 2:"_s, 0, 8);
  panelEdit(Ids::kLabelSetEdit, u"Etiketten-Set:"_s, 0, 5);
  panelEdit(Ids::kCardSetEdit, u"Karteikarten-Set:"_s, 0, 6);

  // The actions on the list stand beside it; "&OK" and "&Abbruch" take the footer while editing.
  constexpr int actionX = 426;
  // 426 + 84 ends at 510, the right edge of column 2's edits. The buttons are spaced 20 units
  // apart, with a wider gap before the list-fields button.
  constexpr int actionWidth = 84;
  button(Ids::kNewButton, u"&neues Exemplar"_s, QRect(actionX, 94, actionWidth, 15));
  button(Ids::kEditButton, u"Exemplar &editieren"_s, QRect(actionX, 114, actionWidth, 15));
  button(Ids::kCopyButton, u"Exemplar &kopieren"_s, QRect(actionX, 134, actionWidth, 15));
  button(Ids::kDeleteButton, u"Exemplar &löschen"_s, QRect(actionX, 154, actionWidth, 15));
  button(Ids::kListFieldsButton, u"Listen&felder.."_s, QRect(actionX, 177, actionWidth, 15));
  constexpr int footerY = 326;
  button(VMDialog::kSecondOK, u"&OK"_s, QRect(300, footerY, 56, 15));
  button(Ids::kCancelInputButton, u"&Abbruch"_s, QRect(362, footerY, 56, 15));
  button(Ids::kTitleDataButton, u"&Titeldaten.."_s, QRect(10, footerY, 60, 15));
  // "Ende" takes the standard cancel id.
  button(IDCANCEL, u"Ende"_s, QRect(450, footerY, 60, 15));
  button(VMDialog::kHelpButton, u"Hilfe"_s, QRect(450, 10, 60, 15));
}
