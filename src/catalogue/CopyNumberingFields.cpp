/*
 * Drives the copies panel's three numbering fields (inventory number, shelf mark and media code).
 * CopiesPanelModel holds count, mode and methods, and CopyPanelFields holds the controls. When a
 * numbering field takes the focus, OnCodeFieldFocus shows its hint or generator preview, fills the
 * pick tree with the method entries and returns a pick kind. When an entry is picked, PickMethod
 * receives that kind with the entry's method, applies it through the model and refreshes the
 * fields, hint and list. FollowCount re-normalizes field texts and visibility after the count
 * changes.
 */
#include "catalogue/CopyNumberingFields.h"

#include "catalogue/CopiesDialogIds.h"
#include "catalogue/CopiesPanelModel.h"
#include "catalogue/CopyCodeGenerators.h"
#include "catalogue/CopyPanelFields.h"
#include "data/tables/ConfigRecords.h"
#include "platform/Platform.h"
#include "ui/EntryFields.h"
#include "ui/PickTree.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTreeWidgetItem>

namespace {

using Ids = CopiesDialogIds;
using Kind = CopyMethodChoices::Kind;

// The pick list's kinds of the three method lists.
constexpr int16_t kInvNumberMethods = -2;
// OnCodeFieldFocus hands out these kinds and PickMethod switches on them, so each value must stay
// distinct.
constexpr int16_t kMarkMethods = -3;
constexpr int16_t kMCodeMethods = -4;

// The field that shows the kind's method as one text.
int FieldOfKind(Kind kind) {
  switch (kind) {
    case Kind::InvNumber:
      return Ids::kInvNumberText;
    case Kind::Mark:
      return Ids::kMarkEdit;
    case Kind::MCode:
      return Ids::kMCodeEdit;
  }
  // Reached only for a Kind value outside the enum.
  return Ids::kMCodeEdit;
}

} // namespace

CopyNumberingFields::CopyNumberingFields(CopiesPanelModel& model, CopyPanelFields& fields)
    : m_model(model), m_fields(fields) {}

void CopyNumberingFields::ShowHint(const QString& text, bool showEnd) {
  // Replaces the whole hint text.
  auto* hint = qobject_cast<QPlainTextEdit*>(m_fields.Control(EntryFields::kHintField));
  hint->setPlainText(text);
  // A preview stands at the end of its hint: it stays in sight while the start is typed.
  if (showEnd) hint->verticalScrollBar()->setValue(hint->verticalScrollBar()->maximum());
}

void CopyNumberingFields::ChooseMethod(Kind kind) {
  auto* tree = qobject_cast<PickTree*>(m_fields.Control(Ids::kPickTree));
  // The tree is cleared first, so a kind without entries (marks and codes of one copy) leaves it
  // empty.
  tree->clear();
  const std::vector<CopyMethodChoices::Entry> entries =
      CopyMethodChoices::Entries(kind, m_model.MethodSituation(), m_model.Method(kind));
  if (entries.empty()) return;
  // The root carries no method: choosing it changes nothing.
  auto* root = new QTreeWidgetItem(tree, QStringList{CopyMethodChoices::Root(kind)});
  root->setData(0, Qt::UserRole, QVariant::fromValue<qint64>(-1));
  for (const CopyMethodChoices::Entry& entry : entries) {
    auto* item = new QTreeWidgetItem(root, QStringList{entry.text});
    item->setData(0, Qt::UserRole, QVariant::fromValue<qint64>(entry.method));
  }
  tree->ExpandItem(root);
}

void CopyNumberingFields::ShowInvNumberFields(bool focus) {
  const int16_t method = m_model.Method(Kind::InvNumber);
  const bool apart =
      method == CopyMethodChoices::kOneForAll || method == CopyMethodChoices::kGenerator;
  // Methods 1 and 3 are typed as year and number in separate fields; the other methods show one
  // text field with the placeholder.
  m_fields.Control(Ids::kInvNumberText)->setVisible(!apart);
  for (const int id : {Ids::kInvYearEdit, Ids::kInvSlash, Ids::kInvNumberEdit})
    m_fields.Control(id)->setVisible(apart);
  if (focus)
    m_fields.Control(apart ? Ids::kInvYearEdit : Ids::kInvNumberText)
        ->setFocus(Qt::OtherFocusReason);
}

void CopyNumberingFields::ShowMarkFields(bool focus) {
  // For one copy the mark is always a single field, whatever method is remembered.
  const bool generator =
      m_model.Count() > 1 && m_model.Method(Kind::Mark) == CopyMethodChoices::kGenerator;
  m_fields.Control(Ids::kMarkEdit)->setVisible(!generator);
  for (const int id : {Ids::kMarkPrefixEdit, Ids::kMarkCounterEdit, Ids::kMarkPostfixEdit})
    m_fields.Control(id)->setVisible(generator);
  if (focus)
    m_fields.Control(generator ? Ids::kMarkPrefixEdit : Ids::kMarkEdit)
        ->setFocus(Qt::OtherFocusReason);
}

void CopyNumberingFields::ShowInvNumberPreview() {
  const int16_t method = m_model.Method(Kind::InvNumber);
  // Browse mode shows no preview, and only methods 1 and 3 have preview text. Only the generator's
  // hint scrolls to its end.
  if (m_model.Mode() == Ids::kBrowse || (method != 1 && method != CopyMethodChoices::kGenerator))
    return;
  ShowHint(CopyMethodChoices::InvNumberPreview(method, m_fields.Text(Ids::kInvYearEdit),
                                               m_fields.Text(Ids::kInvNumberEdit), m_model.Count()),
           method == CopyMethodChoices::kGenerator);
}

void CopyNumberingFields::ShowMarkPreview() {
  if (m_model.Mode() == Ids::kBrowse ||
      m_model.Method(Kind::Mark) != CopyMethodChoices::kGenerator || m_model.Count() <= 1)
    return;
  ShowHint(CopyMethodChoices::MarkPreview(m_fields.Text(Ids::kMarkPrefixEdit),
                                          m_fields.Text(Ids::kMarkCounterEdit),
                                          m_fields.Text(Ids::kMarkPostfixEdit), m_model.Count()),
           true);
}

void CopyNumberingFields::ShowMCodePreview() {
  if (m_model.Mode() == Ids::kBrowse ||
      m_model.Method(Kind::MCode) != CopyMethodChoices::kGenerator || m_model.Count() <= 1)
    return;
  const QString start = m_fields.Text(Ids::kMCodeEdit);
  // The last code depends on the foreign-code length and the cards-in-advance setting, as
  // LastGeneratedMCode checks them.
  ShowHint(CopyMethodChoices::MCodePreview(
      start, CopyCodeGenerators::LastGeneratedMCode(start, m_model.Count(), m_model.AuxCodeLength(),
                                                    m_model.Settings().m_Misc_CardsInAdvance)));
}

void CopyNumberingFields::Normalize(Kind kind, bool quiet) {
  const int field = FieldOfKind(kind);
  bool putBack = false;
  m_fields.SetText(field, m_model.Normalized(kind, m_fields.Text(field), putBack));
  // quiet suppresses only the beep; the text is replaced either way.
  if (putBack && !quiet) Platform::Instance().MessageBeep(MB_ICONEXCLAMATION);
}

void CopyNumberingFields::FollowCount() {
  const ConfigRecords& config = m_model.Settings();
  // The inventory field is always normalized; the mark and media code only when their settings
  // enable them.
  Normalize(Kind::InvNumber, true);
  if (config.m_Inv_Mark) Normalize(Kind::Mark, true);
  if (m_model.MCodeOptionOn()) Normalize(Kind::MCode, true);
  // Passing false refreshes visibility without moving the focus.
  if (config.m_Misc_CatOldInv) ShowInvNumberFields(false);
  if (config.m_Inv_Mark) ShowMarkFields(false);
}

void CopyNumberingFields::ShowFocusHint(Kind kind) {
  if (const auto hint = CopyMethodChoices::FocusHint(kind, m_model.Method(kind), m_model.Count()))
    ShowHint(*hint);
}

std::optional<int16_t> CopyNumberingFields::OnCodeFieldFocus(int id) {
  switch (id) {
    case Ids::kInvNumberText:
    case Ids::kInvYearEdit:
    case Ids::kInvNumberEdit:
      // The single text field gets the method hint and the split fields get the preview.
      if (id == Ids::kInvNumberText) {
        ShowFocusHint(Kind::InvNumber);
      } else {
        ShowInvNumberPreview();
      }
      ChooseMethod(Kind::InvNumber);
      return kInvNumberMethods;
    case Ids::kMarkEdit:
    case Ids::kMarkPrefixEdit:
    case Ids::kMarkCounterEdit:
    case Ids::kMarkPostfixEdit:
      if (id == Ids::kMarkEdit) {
        ShowFocusHint(Kind::Mark);
      } else {
        ShowMarkPreview();
      }
      ChooseMethod(Kind::Mark);
      return kMarkMethods;
    case Ids::kMCodeEdit:
      // The media code has only one field, so the generator case is recognized from count and
      // method.
      if (m_model.Count() > 1 && m_model.Method(Kind::MCode) == CopyMethodChoices::kGenerator) {
        ShowMCodePreview();
      } else {
        ShowFocusHint(Kind::MCode);
      }
      ChooseMethod(Kind::MCode);
      return kMCodeMethods;
    default:
      return std::nullopt;
  }
}

void CopyNumberingFields::PickMethod(int16_t activeKind, uint32_t choice) {
  // Choices above 4 are not methods and are ignored.
  if (choice > 4) return;
  const auto method = static_cast<int16_t>(choice);
  switch (activeKind) {
    case kInvNumberMethods:
      // The text the model gives for the new method replaces the field.
      m_fields.SetText(Ids::kInvNumberText, *m_model.ChooseMethod(Kind::InvNumber, method));
      ShowInvNumberFields(true);
      // The list is rebuilt so that ">>" moves to the new method.
      ChooseMethod(Kind::InvNumber);
      return;
    case kMarkMethods:
      // The mark field changes only when the model returns a text.
      if (const auto text = m_model.ChooseMethod(Kind::Mark, method))
        m_fields.SetText(Ids::kMarkEdit, *text);
      ShowMarkFields(true);
      ChooseMethod(Kind::Mark);
      return;
    case kMCodeMethods:
      m_fields.SetText(Ids::kMCodeEdit, *m_model.ChooseMethod(Kind::MCode, method));
      m_fields.Control(Ids::kMCodeEdit)->setFocus(Qt::OtherFocusReason);
      // Running the focus handler again refreshes the hint or preview and the method list for the
      // new method.
      OnCodeFieldFocus(Ids::kMCodeEdit);
      return;
    default:
      return;
  }
}
