/*
 * Keeps the layout editor's three choice boxes (form kind, layout, letter subtype) in step with
 * the Layouts and Print tables and the PrintJob, and runs the operations on a whole layout. Attach
 * must come before any fill or load; the usual order is FillFormKinds, TakeFormKind, FillLayouts,
 * then LoadChosen. m_layoutId holds kNoLayout, kNewLayout or a stored row ID and decides what
 * Save, Copy, Rename and Delete may do. Writes go through AtomicWrite, so a layout row and its
 * elements are committed together. Every change made to the boxes here runs under a
 * QSignalBlocker, so the editor's change handlers do not fire.
 */
#include "print/LayoutChoice.h"

#include "common/CodeTables.h"
#include "common/TextHelpers.h"
#include "data/engine/AtomicWrite.h"
#include "data/engine/Database.h"
#include "data/tables/Layouts.h"
#include "data/tables/Print.h"
#include "platform/Platform.h"
#include "print/LayoutEditorFields.h"
#include "print/LayoutFieldLists.h"
#include "print/PrintJob.h"
#include "ui/CollatedChoices.h"
#include "ui/VMColorStatic.h"
#include "ui/VMInputDlg.h"
#include "ui/VMMessageDlg.h"

#include <QComboBox>

#include <algorithm>
#include <iterator>

using namespace Qt::StringLiterals;

LayoutChoice::LayoutChoice(QWidget& dialog)
    : m_dialog(dialog), m_formKinds(new QComboBox), m_layouts(new QComboBox),
      m_subtypes(new QComboBox), m_subtypeLabel(LayoutEditorFields::Label(u"Subtyp:"_s)) {}

void LayoutChoice::Attach(Layouts& layouts, Print& print, PrintJob& job) {
  m_table = &layouts;
  m_print = &print;
  m_job = &job;
}

void LayoutChoice::FillFormKinds() {
  const QSignalBlocker quiet(m_formKinds);
  // Each entry's data is its index in LayoutKindNames; TakeFormKind reads it back as the form
  // kind.
  for (int16_t kind = 0; kind < static_cast<int16_t>(std::size(LayoutKindNames)); ++kind)
    CollatedChoices::AddToCombo(*m_formKinds, LayoutKindNames[kind].toString(), kind);
  m_formKinds->setCurrentIndex(0);
}

bool LayoutChoice::TakeFormKind() {
  if (m_formKinds->currentIndex() < 0) return false;
  m_formKind = static_cast<int16_t>(m_formKinds->currentData().toInt());
  const QSignalBlocker quiet(m_subtypes);
  m_subtypes->clear();
  // Letter kinds 5 and 6 offer subtypes 0 to 2, and kind 6 also offers subtype 5.
  if (HasLetters()) {
    for (const int letter : {0, 1, 2})
      m_subtypes->addItem(LetterKindNames[letter].toString(), letter);
    if (m_formKind == 6) m_subtypes->addItem(LetterKindNames[5].toString(), 5);
  }
  m_subtypes->setEnabled(HasLetters());
  m_subtypeLabel->setEnabled(HasLetters());
  return true;
}

void LayoutChoice::FillLayouts(int32_t chosenId) {
  const QSignalBlocker quiet(m_layouts);
  m_layouts->clear();
  CollatedChoices::AddToCombo(*m_layouts, u"(neu)"_s, kNewLayout);
  m_table->SelectForm(m_formKind, -1);
  for (int32_t i = 0; i < m_table->GetCount(); ++i) {
    m_table->SetPos(i);
    CollatedChoices::AddToCombo(*m_layouts, m_table->GetName(), m_table->GetLayoutID());
  }
  // findData gives -1 for an ID that is not listed; max turns that into the first entry.
  m_layouts->setCurrentIndex(std::max(0, m_layouts->findData(chosenId)));
}

QVariant LayoutChoice::Chosen() const { return m_layouts->currentData(); }

void LayoutChoice::ChooseAgain(const QVariant& chosen) {
  const QSignalBlocker quiet(m_layouts);
  m_layouts->setCurrentIndex(m_layouts->findData(chosen));
}

bool LayoutChoice::LoadChosen() {
  // Cleared first, so a failing load leaves kNoLayout and an empty job.
  m_layoutId = kNoLayout;
  m_job->ResetLayout();
  if (m_layouts->currentIndex() < 0) return false;
  m_layoutId = m_layouts->currentData().toInt();
  if (m_layoutId == kNewLayout) {
    if (HasLetters()) ChooseSubtypeOf(0);
    return true;
  }
  // If the row is gone, the job stays empty but m_layoutId keeps the ID; only "(neu)" returns
  // true.
  if (m_table->FindID(m_layoutId)) {
    const int16_t subtype = m_table->GetSubtypeID();
    m_job->LoadLayout(m_layoutId, subtype);
    if (HasLetters()) ChooseSubtypeOf(subtype);
  }
  return false;
}

void LayoutChoice::ChooseSubtypeOf(int16_t subtype) {
  if (subtype < 0 || subtype >= static_cast<int16_t>(std::size(LetterKindNames))) return;
  const QSignalBlocker quiet(m_subtypes);
  for (int i = 0; i < m_subtypes->count(); ++i) {
    // Matched by the start of the item text. A subtype the form kind does not offer leaves the
    // current choice unchanged.
    if (m_subtypes->itemText(i).startsWith(LetterKindNames[subtype])) {
      m_subtypes->setCurrentIndex(i);
      return;
    }
  }
}

bool LayoutChoice::BelowLayoutLimit() {
  if (m_table->Count() < kMaxLayouts) return true;
  VMMessageDlg::ShowNotice(u"Es werden maximal "_s + QString::number(kMaxLayouts) +
                               u" Layouts unterstützt."_s,
                           &m_dialog);
  return false;
}

QString LayoutChoice::AskNewName(const QString& prompt) {
  for (;;) {
    VMInputDlg input(prompt, QString(), kMaxNameLength, &m_dialog);
    // Cancel gives the empty name, which Save and Copy treat as "nothing to do".
    if (input.DoModal() != IDOK) return {};
    QString name = input.Value();
    if (!CheckDesignation(name, kMaxNameLength, false, kQuoteCharacters, kQuoteCharactersName, {}))
      continue;
    // The name check covers only the current form kind; it also replaces the table's selection, so
    // callers find their row again afterwards.
    m_table->SelectForm(m_formKind, -1);
    if (m_table->FindName(name)) {
      VMMessageDlg::ShowNotice(u"Es existiert bereits ein Layout mit dieser Bezeichnung !"_s,
                               &m_dialog);
      continue;
    }
    return name;
  }
}

int16_t LayoutChoice::WorkOutSubtype() const {
  if (HasLetters()) return static_cast<int16_t>(m_subtypes->currentData().toInt());
  // Non-letter kinds other than labels always get subtype 0. A label's subtype follows from the
  // placeholders in its text elements.
  if (m_formKind != kLabelForm) return 0;
  QStringList texts;
  for (int16_t i = 0; i < m_job->GetElementCount(); ++i) {
    int16_t kind = 0;
    const ElementValues& values = m_job->GetElement(m_job->GetElementAt(i), &kind);
    if (kind == kTextElement) texts << values.text;
  }
  return LayoutFieldLists::LabelSubtype(texts);
}

bool LayoutChoice::Save() {
  // Nothing has been loaded or chosen, so there is nothing to save.
  if (m_layoutId == kNoLayout) {
    Platform::Instance().MessageBeep(MB_ICONEXCLAMATION);
    return false;
  }
  QString name;
  if (m_layoutId == kNewLayout) {
    if (!BelowLayoutLimit()) return false;
    name = AskNewName(u"Bitte geben Sie die Bezeichnung für das neue Layout ein:"_s);
    if (name.isEmpty()) return false;
  }
  const int16_t subtype = WorkOutSubtype();
  int32_t id = m_layoutId;
  // A new layout's row, the elements and the subtype are written together; an error is shown
  // after the rollback.
  const bool saved = AtomicWrite::Run(*g_pDatabase, [&] {
    // id is captured by reference. It may hold a new row ID even after a rollback, but m_layoutId
    // takes it over only when the save succeeded.
    if (id == kNewLayout) id = m_table->Add(name, subtype);
    if (id < 0 || m_job->SaveLayout(id) < 0) return false;
    // An existing layout keeps its name, but its subtype is written again from what WorkOutSubtype
    // found.
    if (m_table->FindID(id)) m_table->Edit(m_table->GetName(), subtype);
    return true;
  });
  if (!saved) return false;
  if (m_layoutId == kNewLayout) {
    m_layoutId = id;
    const QSignalBlocker quiet(m_layouts);
    // The new layout's entry is added and chosen quietly, so the list shows what was saved.
    m_layouts->setCurrentIndex(CollatedChoices::AddToCombo(*m_layouts, name, id));
  }
  return true;
}

bool LayoutChoice::Copy() {
  // A negative ID covers both "(neu)" and no choice: only a stored layout can be copied.
  if (m_layoutId < 0) {
    Platform::Instance().MessageBeep(MB_ICONEXCLAMATION);
    return false;
  }
  if (!BelowLayoutLimit()) return false;
  const QString name =
      AskNewName(u"Bitte geben Sie die Bezeichnung für die Kopie dieses Layouts ein:"_s);
  if (name.isEmpty()) return false;
  // The copy gets the subtype saving works out, so a copied reminder stays a reminder. Its row
  // and its elements are written together: no named copy without elements.
  int32_t id = -1;
  const bool copied = AtomicWrite::Run(*g_pDatabase, [&] {
    // The job's current elements go into the copy, so edits that have not been saved are copied as
    // well.
    id = m_table->Add(name, WorkOutSubtype());
    return id >= 0 && m_job->SaveLayout(id) >= 0;
  });
  if (copied) {
    const QSignalBlocker quiet(m_layouts);
    CollatedChoices::AddToCombo(*m_layouts, name, id);
    // The list stays on the original layout, not on the copy.
    m_layouts->setCurrentIndex(m_layouts->findData(m_layoutId));
  }
  // AskNewName's search moved the table's current row; this makes the original row current again,
  // whether or not the copy succeeded.
  m_table->FindID(m_layoutId);
  return copied;
}

void LayoutChoice::Rename() {
  if (!m_table->FindID(m_layoutId)) return;
  const QString current = m_table->GetName();
  QString name;
  for (;;) {
    VMInputDlg input(u"Bitte geben Sie die neue Bezeichnung für das Layout ein:"_s, current,
                     kMaxNameLength, &m_dialog);
    if (input.DoModal() != IDOK) return;
    name = input.Value();
    if (!CheckDesignation(name, kMaxNameLength, false, kQuoteCharacters, kQuoteCharactersName, {}))
      continue;
    // An unchanged name writes nothing.
    if (name == current) return;
    m_table->SelectForm(m_formKind, -1);
    // The layout itself, found under its name in other case, is no clash.
    if (m_table->FindName(name) && m_table->GetLayoutID() != m_layoutId) {
      VMMessageDlg::ShowNotice(u"Dieser Name existiert bereits !"_s, &m_dialog);
      continue;
    }
    break;
  }
  // Found again because the name search replaced the table's selection.
  if (!m_table->FindID(m_layoutId)) return;
  m_table->Edit(name, m_table->GetSubtypeID());
  const QSignalBlocker quiet(m_layouts);
  // The entry is removed and added again under the new name; AddToCombo returns the index to
  // choose.
  m_layouts->removeItem(m_layouts->currentIndex());
  m_layouts->setCurrentIndex(CollatedChoices::AddToCombo(*m_layouts, name, m_layoutId));
}

bool LayoutChoice::Delete() {
  if (m_layoutId < 0 || !m_table->FindID(m_layoutId)) {
    Platform::Instance().MessageBeep(MB_ICONEXCLAMATION);
    return false;
  }
  QString question = u"Wollen Sie das Layout '"_s + m_table->GetName() + u"' wirklich löschen ?"_s;
  // The number of pending print jobs of this layout, which would be deleted along with it.
  const int32_t pending = m_print->Select(-1, m_layoutId, -1, QString(), QString());
  if (pending > 0)
    question += u" Es sind noch "_s + QString::number(pending) +
                u" Druckaufträge dieses Layouts vorhanden, die dann auch gelöscht würden !"_s;
  VMMessageDlg ask(question, u"Nein"_s, u"Ja"_s, QString(), &m_dialog);
  // Any answer other than 2 leaves the layout in place.
  if (ask.DoModal() != 2) return false;
  // The relations delete the layout's elements, pending prints and card-set rows with it.
  return m_table->FindID(m_layoutId) && m_table->Delete();
}
