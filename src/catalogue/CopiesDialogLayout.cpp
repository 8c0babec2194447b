#include "catalogue/CopiesDialogLayout.h"

#include "catalogue/VMCopiesDlg.h"
#include "data/tables/Config.h"
#include "data/tables/ConfigRecords.h"
#include "ui/PickTree.h"
#include "ui/ResultList.h"
#include "ui/VMColorStatic.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

#include <array>

using namespace Qt::StringLiterals;

namespace {

constexpr int kPanelTop = 198;
constexpr int kPanelRowStep = 12;

// A registered panel field: its edit, field kind, check options and switch (nullptr: always).
struct CopiesPanelField {
  int id;
  int16_t kind;
  uint32_t options;
  bool ConfigRecords::*on;
};

// In the order the panel registers them.
const std::array<CopiesPanelField, 17> kCopiesPanelFields{{
    {VMCopiesDlg::kAcquisitionEdit, 38, 0, &ConfigRecords::m_Inv_Acquisition},
    {VMCopiesDlg::kDealerEdit, 39, 0, &ConfigRecords::m_Inv_Dealer},
    {VMCopiesDlg::kBillNumberEdit, 40, 0, &ConfigRecords::m_Inv_BillNumber},
    {VMCopiesDlg::kBillDateEdit, 41, EntryFields::kNoFutureDate, &ConfigRecords::m_Inv_BillDate},
    {VMCopiesDlg::kPriceEdit, 42, 0, &ConfigRecords::m_Inv_Price},
    {VMCopiesDlg::kPricePaidEdit, 43, 0, &ConfigRecords::m_Inv_PricePaid},
    {VMCopiesDlg::kTaxEdit, 56, 0, &ConfigRecords::m_Inv_Tax},
    {VMCopiesDlg::kOwnerEdit, 44, 0, &ConfigRecords::m_Inv_Owner},
    {VMCopiesDlg::kStatusEdit, 49, 0, &ConfigRecords::m_Inv_Status},
    {VMCopiesDlg::kLendableEdit, 48, 0, &ConfigRecords::m_Inv_Lendable},
    {VMCopiesDlg::kDismissionEdit, 50, 0, &ConfigRecords::m_Inv_Dismission},
    {VMCopiesDlg::kRecipientEdit, 51, 0, &ConfigRecords::m_Inv_Recipient},
    {VMCopiesDlg::kDismissionDateEdit, 52, EntryFields::kNoFutureDate,
     &ConfigRecords::m_Inv_DismissionDate},
    {VMCopiesDlg::kProceedsEdit, 53, 0, &ConfigRecords::m_Inv_Proceeds},
    {VMCopiesDlg::kVariable1Edit, 54, 0, &ConfigRecords::m_Inv_Var1},
    {VMCopiesDlg::kVariable2Edit, 55, 0, &ConfigRecords::m_Inv_Var2},
    {VMCopiesDlg::kLocationEdit, 45, 0, &ConfigRecords::m_Inv_Location},
}};

} // namespace

void CopiesDialogLayout::PlaceControls() {
  const auto label = [this](int id, const QString& text, const QRect& rect) {
    auto* stc = new VMColorStatic(&m_dlg);
    stc->setText(text);
    if (id < 0) {
      stc->setGeometry(m_dlg.DialogUnitsToPixels(rect));
    } else {
      m_dlg.AddControl(id, stc, rect);
    }
    return stc;
  };
  const auto counter = [this](int id, const QRect& rect) {
    auto* edit = new QLineEdit(&m_dlg);
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::NoFocus);
    edit->setAlignment(Qt::AlignRight);
    m_dlg.AddControl(id, edit, rect);
  };

  label(VMCopiesDlg::kTitleText + VMCopiesDlg::kLabelOffset, u"Titeldaten:"_s,
        QRect(10, 36, 60, 10));
  auto* title = new QPlainTextEdit(&m_dlg);
  title->setReadOnly(true);
  title->setFocusPolicy(Qt::NoFocus);
  m_dlg.AddControl(VMCopiesDlg::kTitleText, title, QRect(10, 47, 270, 42));
  label(VMCopiesDlg::kOrderedCount + VMCopiesDlg::kLabelOffset, u"Exemplare:"_s,
        QRect(292, 36, 60, 10));
  label(VMCopiesDlg::kOrderedCount + 2 * VMCopiesDlg::kLabelOffset, u"bestellt"_s,
        QRect(292, 49, 44, 10));
  counter(VMCopiesDlg::kOrderedCount, QRect(338, 47, 34, 12));
  label(VMCopiesDlg::kInStockCount + VMCopiesDlg::kLabelOffset, u"im Bestand"_s,
        QRect(292, 63, 44, 10));
  counter(VMCopiesDlg::kInStockCount, QRect(338, 61, 34, 12));
  label(VMCopiesDlg::kDeletedCount + VMCopiesDlg::kLabelOffset, u"gelöscht"_s,
        QRect(292, 77, 44, 10));
  counter(VMCopiesDlg::kDeletedCount, QRect(338, 75, 34, 12));
  label(VMCopiesDlg::kAllRadio + VMCopiesDlg::kLabelOffset, u"Anzeigen:"_s, QRect(392, 36, 60, 10));
  m_dlg.m_radAll = new QRadioButton(u"gesamt"_s, &m_dlg);
  m_dlg.AddControl(VMCopiesDlg::kAllRadio, m_dlg.m_radAll, QRect(392, 47, 50, 12));
  counter(VMCopiesDlg::kAllCount, QRect(446, 47, 34, 12));
  m_dlg.m_radFound = new QRadioButton(u"gefunden"_s, &m_dlg);
  m_dlg.AddControl(VMCopiesDlg::kFoundRadio, m_dlg.m_radFound, QRect(392, 61, 50, 12));
  counter(VMCopiesDlg::kFoundCount, QRect(446, 61, 34, 12));

  m_dlg.m_lstCopies = new ResultList(&m_dlg);
  m_dlg.m_lstCopies->setSelectionMode(QAbstractItemView::ExtendedSelection);
  m_dlg.m_lstCopies->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_dlg.AddControl(VMCopiesDlg::kCopyList, m_dlg.m_lstCopies, QRect(10, 94, 450, 98));
  m_dlg.m_stcModeTitle = label(VMCopiesDlg::kModeTitle, QString(), QRect(10, 94, 260, 16));
  m_dlg.m_stcModeText = label(VMCopiesDlg::kModeText, QString(), QRect(10, 112, 260, 34));
  m_dlg.m_stcModeText->setWordWrap(true);
  auto* hint = new QPlainTextEdit(&m_dlg);
  hint->setReadOnly(true);
  hint->setFocusPolicy(Qt::NoFocus);
  m_dlg.AddControl(VMCopiesDlg::kHintField, hint, QRect(10, 148, 260, 44));
  m_dlg.m_treePick = new PickTree(&m_dlg);
  m_dlg.AddControl(VMCopiesDlg::kPickTree, m_dlg.m_treePick, QRect(280, 94, 270, 98));

  // The panel, in the order the operator goes through it (the tab order).
  AddPanelEdit(VMCopiesDlg::kCountEdit, u"Anzahl:"_s, 0, 0, 30);
  AddPanelEdit(VMCopiesDlg::kCatalogizedEdit, u"Erf.datum:"_s, 0, 1, 50);
  AddPanelEdit(VMCopiesDlg::kMCodeEdit, u"Mediencode:"_s, 0, 2);
  AddPanelEdit(VMCopiesDlg::kInvNumberText, u"Inventar-Nr.:"_s, 0, 3);
  const int invY = kPanelTop + 3 * kPanelRowStep;
  m_dlg.AddControl(VMCopiesDlg::kInvYearEdit, new QLineEdit(&m_dlg), QRect(62, invY, 30, 12));
  label(VMCopiesDlg::kInvSlash, u"/"_s, QRect(95, invY + 2, 6, 10));
  m_dlg.AddControl(VMCopiesDlg::kInvNumberEdit, new QLineEdit(&m_dlg), QRect(102, invY, 78, 12));
  AddPanelEdit(VMCopiesDlg::kMarkEdit, u"Signatur:"_s, 0, 4)->setMaxLength(20);
  const int markY = kPanelTop + 4 * kPanelRowStep;
  m_dlg.AddControl(VMCopiesDlg::kMarkPrefixEdit, new QLineEdit(&m_dlg), QRect(62, markY, 46, 12));
  m_dlg.AddControl(VMCopiesDlg::kMarkCounterEdit, new QLineEdit(&m_dlg), QRect(110, markY, 24, 12));
  m_dlg.AddControl(VMCopiesDlg::kMarkPostfixEdit, new QLineEdit(&m_dlg), QRect(136, markY, 44, 12));
  AddPanelEdit(VMCopiesDlg::kAcquisitionEdit, u"Erwerbsart:"_s, 1, 0);
  AddPanelEdit(VMCopiesDlg::kDealerEdit, u"Lieferant:"_s, 1, 1);
  AddPanelEdit(VMCopiesDlg::kBillNumberEdit, u"Rechn.-Nr.:"_s, 1, 2);
  AddPanelEdit(VMCopiesDlg::kBillDateEdit, u"Rechn.datum:"_s, 1, 3, 50);
  AddPanelEdit(VMCopiesDlg::kPriceEdit, u"Preis:"_s, 1, 4, 60);
  AddPanelEdit(VMCopiesDlg::kPricePaidEdit, u"bez. Preis:"_s, 1, 5, 60);
  AddPanelEdit(VMCopiesDlg::kTaxEdit, u"enth. MwSt.:"_s, 1, 6, 40);
  AddPanelEdit(VMCopiesDlg::kOwnerEdit, u"Eigentümer:"_s, 2, 0);
  AddPanelEdit(VMCopiesDlg::kLocationEdit, u"Standort:"_s, 2, 1);
  AddPanelEdit(VMCopiesDlg::kStatusEdit, u"Status:"_s, 2, 2);
  AddPanelEdit(VMCopiesDlg::kLendableEdit, u"ausleihbar:"_s, 2, 3, 40);
  AddPanelEdit(VMCopiesDlg::kDismissionEdit, u"Ausmusterung:"_s, 2, 4);
  AddPanelEdit(VMCopiesDlg::kRecipientEdit, u"Empfänger:"_s, 2, 5);
  AddPanelEdit(VMCopiesDlg::kDismissionDateEdit, u"Ausm.datum:"_s, 2, 6, 50);
  AddPanelEdit(VMCopiesDlg::kProceedsEdit, u"Ausm.-Erlös:"_s, 2, 7, 60);
  AddPanelEdit(VMCopiesDlg::kCommentsEdit, u"Variabel 3:"_s, 1, 7);
  AddPanelEdit(VMCopiesDlg::kVariable1Edit, u"Variabel 1:"_s, 0, 7);
  AddPanelEdit(VMCopiesDlg::kVariable2Edit, u"Variabel 2:"_s, 0, 8);
  AddPanelEdit(VMCopiesDlg::kLabelSetEdit, u"Etiketten-Set:"_s, 0, 5);
  AddPanelEdit(VMCopiesDlg::kCardSetEdit, u"Karteikarten-Set:"_s, 0, 6);

  // The actions on the list stand beside it; "&OK" and "&Abbruch" take the footer while editing.
  constexpr int actionX = 466;
  constexpr int actionWidth = 84;
  m_dlg.AddButton(VMCopiesDlg::kNewButton, u"&neues Exemplar"_s,
                  QRect(actionX, 94, actionWidth, 15));
  m_dlg.AddButton(VMCopiesDlg::kEditButton, u"Exemplar &editieren"_s,
                  QRect(actionX, 114, actionWidth, 15));
  m_dlg.AddButton(VMCopiesDlg::kCopyButton, u"Exemplar &kopieren"_s,
                  QRect(actionX, 134, actionWidth, 15));
  m_dlg.AddButton(VMCopiesDlg::kDeleteButton, u"Exemplar &löschen"_s,
                  QRect(actionX, 154, actionWidth, 15));
  m_dlg.AddButton(VMCopiesDlg::kListFieldsButton, u"Listen&felder.."_s,
                  QRect(actionX, 177, actionWidth, 15));
  constexpr int footerY = 326;
  m_dlg.AddButton(VMCopiesDlg::kSecondOK, u"&OK"_s, QRect(300, footerY, 56, 15));
  m_dlg.AddButton(VMCopiesDlg::kCancelInputButton, u"&Abbruch"_s, QRect(362, footerY, 56, 15));
  m_dlg.AddButton(VMCopiesDlg::kTitleDataButton, u"&Titeldaten.."_s, QRect(10, footerY, 60, 15));
  m_dlg.AddButton(IDCANCEL, u"Ende"_s, QRect(490, footerY, 60, 15));
  m_dlg.AddButton(VMCopiesDlg::kHelpButton, u"Hilfe"_s, QRect(490, 10, 60, 15));
  m_dlg.m_bNoOKPlace = true;
  m_dlg.m_MoveButtons[0] = {VMCopiesDlg::kTitleDataButton, 1, 2, 1};
}

QLineEdit* CopiesDialogLayout::AddPanelEdit(int id, const QString& label, int column, int row,
                                            int widthUnits) {
  constexpr std::array<int, 3> kLabelX{10, 188, 370};
  constexpr std::array<int, 3> kEditWidth{118, 116, 126};
  const int x = kLabelX[static_cast<size_t>(column)];
  const int y = kPanelTop + row * kPanelRowStep;
  auto* stc = new VMColorStatic(&m_dlg);
  stc->setText(label);
  m_dlg.AddControl(id + VMCopiesDlg::kLabelOffset, stc, QRect(x, y + 2, 54, 10));
  auto* edit = new QLineEdit(&m_dlg);
  m_dlg.AddControl(
      id, edit,
      QRect(x + 54, y, widthUnits > 0 ? widthUnits : kEditWidth[static_cast<size_t>(column)], 12));
  return edit;
}

void CopiesDialogLayout::RegisterPanelFields() {
  const ConfigRecords& config = *g_pConfigSet;
  m_dlg.ShowField(VMCopiesDlg::kMarkEdit, config.m_Inv_Mark);
  const auto registerField = [this](int id, int16_t kind, uint32_t options) {
    m_dlg.m_nSlots.insert(id, m_dlg.AdoptTavEdit(m_dlg.GetDlgItem(id), kind, options));
  };
  for (const CopiesPanelField& field : kCopiesPanelFields) {
    if (config.*field.on) {
      registerField(field.id, field.kind, field.options);
    } else {
      m_dlg.GetDlgItem(field.id)->hide();
      qobject_cast<VMColorStatic*>(m_dlg.GetDlgItem(field.id + VMCopiesDlg::kLabelOffset))->clear();
    }
  }
  if (config.m_Inv_Comments) {
    registerField(VMCopiesDlg::kCommentsEdit, 46, 0);
  } else {
    m_dlg.GetDlgItem(VMCopiesDlg::kCommentsEdit)->hide();
    qobject_cast<VMColorStatic*>(
        m_dlg.GetDlgItem(VMCopiesDlg::kCommentsEdit + VMCopiesDlg::kLabelOffset))
        ->clear();
  }
  // The free fields carry the names configured for them.
  const struct {
    bool on;
    const QString& name;
    int id;
  } variables[] = {{config.m_Inv_Var1, config.m_Inv_Var1Name, VMCopiesDlg::kVariable1Edit},
                   {config.m_Inv_Var2, config.m_Inv_Var2Name, VMCopiesDlg::kVariable2Edit},
                   {config.m_Inv_Comments, config.m_Inv_Var3Name, VMCopiesDlg::kCommentsEdit}};
  for (const auto& variable : variables) {
    if (variable.on)
      qobject_cast<VMColorStatic*>(m_dlg.GetDlgItem(variable.id + VMCopiesDlg::kLabelOffset))
          ->setText(variable.name + u':');
  }

  m_dlg.m_bUseLabelSet = config.m_Misc_UseCardSets && !config.m_Misc_CardsInAdvance;
  if (m_dlg.m_bUseLabelSet) registerField(VMCopiesDlg::kLabelSetEdit, 136, 0);
  m_dlg.m_bUseCardSet =
      config.m_Misc_UseCardSets && g_bCatalogueCardsPrintable && !m_dlg.m_bNoCardSetReprint;
  if (m_dlg.m_bUseCardSet) registerField(VMCopiesDlg::kCardSetEdit, 137, 0);
}
