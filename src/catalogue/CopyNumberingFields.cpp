#include "catalogue/CopyNumberingFields.h"

#include "catalogue/CopyCodeGenerators.h"
#include "catalogue/VMCopiesDlg.h"
#include "common/CodeEntryState.h"
#include "data/tables/Config.h"
#include "data/tables/ConfigRecords.h"
#include "platform/Platform.h"
#include "ui/PickTree.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTreeWidgetItem>

CopyMethodChoices::Situation CopyNumberingFields::MethodSituation() const {
  return {m_dlg.m_nCount, g_bMultiEdit, g_pConfigSet->m_Misc_MarkHandling,
          g_pConfigSet->m_Misc_CardsInAdvance};
}

void CopyNumberingFields::ShowHint(const QString& text, bool showEnd) {
  auto* hint = qobject_cast<QPlainTextEdit*>(m_dlg.GetDlgItem(VMCopiesDlg::kHintField));
  hint->setPlainText(text);
  // A preview stands at the end of its hint: it stays in sight while the start is typed.
  if (showEnd) hint->verticalScrollBar()->setValue(hint->verticalScrollBar()->maximum());
}

void CopyNumberingFields::ChooseMethod(CopyMethodChoices::Kind kind, int16_t current) {
  m_dlg.m_treePick->clear();
  const std::vector<CopyMethodChoices::Entry> entries =
      CopyMethodChoices::Entries(kind, MethodSituation(), current);
  if (entries.empty()) return;
  // The root carries no method: choosing it changes nothing.
  auto* root = new QTreeWidgetItem(m_dlg.m_treePick, QStringList{CopyMethodChoices::Root(kind)});
  root->setData(0, Qt::UserRole, QVariant::fromValue<qint64>(-1));
  for (const CopyMethodChoices::Entry& entry : entries) {
    auto* item = new QTreeWidgetItem(root, QStringList{entry.text});
    item->setData(0, Qt::UserRole, QVariant::fromValue<qint64>(entry.method));
  }
  m_dlg.m_treePick->ExpandItem(root);
}

void CopyNumberingFields::ChooseInvNumberMethod() {
  ChooseMethod(CopyMethodChoices::InvNumber, m_dlg.m_nInvNumMethod);
}

void CopyNumberingFields::ChooseMarkMethod() {
  ChooseMethod(CopyMethodChoices::Mark, m_dlg.m_nMarkMethod);
}

void CopyNumberingFields::ChooseMediaCodeMethod() {
  ChooseMethod(CopyMethodChoices::MCode, m_dlg.m_nMCodeMethod);
}

void CopyNumberingFields::ShowInvNumberFields(bool focus) {
  const bool apart = m_dlg.m_nInvNumMethod == 1 || m_dlg.m_nInvNumMethod == 3;
  m_dlg.GetDlgItem(VMCopiesDlg::kInvNumberText)->setVisible(!apart);
  for (const int id :
       {VMCopiesDlg::kInvYearEdit, VMCopiesDlg::kInvSlash, VMCopiesDlg::kInvNumberEdit})
    m_dlg.GetDlgItem(id)->setVisible(apart);
  if (focus)
    m_dlg.GetDlgItem(apart ? VMCopiesDlg::kInvYearEdit : VMCopiesDlg::kInvNumberText)
        ->setFocus(Qt::OtherFocusReason);
}

void CopyNumberingFields::ShowMarkFields(bool focus) {
  const bool generator = m_dlg.m_nCount > 1 && m_dlg.m_nMarkMethod == 3;
  m_dlg.GetDlgItem(VMCopiesDlg::kMarkEdit)->setVisible(!generator);
  for (const int id :
       {VMCopiesDlg::kMarkPrefixEdit, VMCopiesDlg::kMarkCounterEdit, VMCopiesDlg::kMarkPostfixEdit})
    m_dlg.GetDlgItem(id)->setVisible(generator);
  if (focus)
    m_dlg.GetDlgItem(generator ? VMCopiesDlg::kMarkPrefixEdit : VMCopiesDlg::kMarkEdit)
        ->setFocus(Qt::OtherFocusReason);
}

void CopyNumberingFields::ShowInvNumberPreview() {
  if (m_dlg.m_nMode == VMCopiesDlg::kBrowse ||
      (m_dlg.m_nInvNumMethod != 1 && m_dlg.m_nInvNumMethod != 3))
    return;
  ShowHint(CopyMethodChoices::InvNumberPreview(
               m_dlg.m_nInvNumMethod, m_dlg.FieldText(VMCopiesDlg::kInvYearEdit),
               m_dlg.FieldText(VMCopiesDlg::kInvNumberEdit), m_dlg.m_nCount),
           m_dlg.m_nInvNumMethod == 3);
}

void CopyNumberingFields::ShowMarkPreview() {
  if (m_dlg.m_nMode == VMCopiesDlg::kBrowse || m_dlg.m_nMarkMethod != 3 || m_dlg.m_nCount <= 1)
    return;
  ShowHint(CopyMethodChoices::MarkPreview(m_dlg.FieldText(VMCopiesDlg::kMarkPrefixEdit),
                                          m_dlg.FieldText(VMCopiesDlg::kMarkCounterEdit),
                                          m_dlg.FieldText(VMCopiesDlg::kMarkPostfixEdit),
                                          m_dlg.m_nCount),
           true);
}

void CopyNumberingFields::ShowMCodePreview() {
  if (m_dlg.m_nMode == VMCopiesDlg::kBrowse || m_dlg.m_nMCodeMethod != 3 || m_dlg.m_nCount <= 1)
    return;
  const QString start = m_dlg.FieldText(VMCopiesDlg::kMCodeEdit);
  ShowHint(CopyMethodChoices::MCodePreview(
      start, CopyCodeGenerators::LastGeneratedMCode(start, m_dlg.m_nCount, m_dlg.m_nAuxCodeLength,
                                                    g_pConfigSet->m_Misc_CardsInAdvance)));
}

void CopyNumberingFields::NormalizeField(CopyMethodChoices::Kind kind, int editId, int16_t method) {
  bool putBack = false;
  const QString text = CopyMethodChoices::Normalized(kind, m_dlg.FieldText(editId), method,
                                                     MethodSituation(), putBack);
  m_dlg.SetFieldText(editId, text);
  if (putBack && m_dlg.m_bBeepOnReset) Platform::Instance().MessageBeep(MB_ICONEXCLAMATION);
}

void CopyNumberingFields::NormalizeInvNumberField() {
  NormalizeField(CopyMethodChoices::InvNumber, VMCopiesDlg::kInvNumberText, m_dlg.m_nInvNumMethod);
}

void CopyNumberingFields::NormalizeMarkField() {
  NormalizeField(CopyMethodChoices::Mark, VMCopiesDlg::kMarkEdit, m_dlg.m_nMarkMethod);
}

void CopyNumberingFields::NormalizeMCodeField() {
  NormalizeField(CopyMethodChoices::MCode, VMCopiesDlg::kMCodeEdit, m_dlg.m_nMCodeMethod);
}

void CopyNumberingFields::ShowFocusHint(CopyMethodChoices::Kind kind, int16_t method) {
  if (const auto hint = CopyMethodChoices::FocusHint(kind, method, m_dlg.m_nCount)) ShowHint(*hint);
}

void CopyNumberingFields::OnCodeFieldFocus(int id) {
  using C = CopyMethodChoices;
  switch (id) {
    case VMCopiesDlg::kInvNumberText:
    case VMCopiesDlg::kInvYearEdit:
    case VMCopiesDlg::kInvNumberEdit: {
      m_dlg.m_nActiveKind = -2;
      if (id == VMCopiesDlg::kInvNumberText) {
        ShowFocusHint(C::InvNumber, m_dlg.m_nInvNumMethod);
      } else {
        ShowInvNumberPreview();
      }
      ChooseInvNumberMethod();
      return;
    }
    case VMCopiesDlg::kMarkEdit:
    case VMCopiesDlg::kMarkPrefixEdit:
    case VMCopiesDlg::kMarkCounterEdit:
    case VMCopiesDlg::kMarkPostfixEdit: {
      m_dlg.m_nActiveKind = -3;
      if (id == VMCopiesDlg::kMarkEdit) {
        ShowFocusHint(C::Mark, m_dlg.m_nMarkMethod);
      } else {
        ShowMarkPreview();
      }
      ChooseMarkMethod();
      return;
    }
    case VMCopiesDlg::kMCodeEdit: {
      m_dlg.m_nActiveKind = -4;
      if (m_dlg.m_nCount > 1 && m_dlg.m_nMCodeMethod == 3) {
        ShowMCodePreview();
      } else {
        ShowFocusHint(C::MCode, m_dlg.m_nMCodeMethod);
      }
      ChooseMediaCodeMethod();
      return;
    }
    default:
      return;
  }
}

void CopyNumberingFields::PickMethod(uint32_t choice) {
  if (choice > 4) return;
  const auto method = static_cast<int16_t>(choice);
  using C = CopyMethodChoices;
  switch (m_dlg.m_nActiveKind) {
    case -2:
      m_dlg.m_nInvNumMethod = method;
      m_dlg.SetFieldText(VMCopiesDlg::kInvNumberText,
                         C::Placeholder(C::InvNumber, method, m_dlg.m_nCount));
      ShowInvNumberFields(true);
      ChooseInvNumberMethod();
      return;
    case -3: {
      const int16_t old = m_dlg.m_nMarkMethod;
      m_dlg.m_nMarkMethod = method;
      const QString placeholder = C::Placeholder(C::Mark, method, m_dlg.m_nCount);
      // A placeholder of the old method never stays behind as a mark.
      if (!placeholder.isEmpty() || old == 0 || old == 2 || old == 4)
        m_dlg.SetFieldText(VMCopiesDlg::kMarkEdit, placeholder);
      ShowMarkFields(true);
      ChooseMarkMethod();
      return;
    }
    case -4:
      m_dlg.m_nMCodeMethod = method;
      m_dlg.SetFieldText(VMCopiesDlg::kMCodeEdit, C::Placeholder(C::MCode, method, m_dlg.m_nCount));
      m_dlg.GetDlgItem(VMCopiesDlg::kMCodeEdit)->setFocus(Qt::OtherFocusReason);
      OnCodeFieldFocus(VMCopiesDlg::kMCodeEdit);
      return;
    default:
      return;
  }
}
