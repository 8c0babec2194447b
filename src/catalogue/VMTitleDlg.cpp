/*
 * Builds and runs the title form. The constructor lays out one labelled line edit per entry of
 * kTitleTextFields, plus the medium, keyword and set fields. OnInitDialog hides what the
 * configuration switches off and fills the form from the current Books record, and DoDataExchange
 * moves the 18 text fields between form and record through member pointers. Every closing button
 * goes through CloseDialog, which uses IsChanged to end at once, ask, or call StoreTitle.
 * StoreTitle checks the entries, sets the reprint flags and search columns and marks m_bStored;
 * the opener then calls WriteStoredValues inside its own transaction.
 */
#include "catalogue/VMTitleDlg.h"

#include "catalogue/VMAbstractDlg.h"
#include "data/engine/ConditionBuilders.h"
#include "data/engine/DbException.h"
#include "data/engine/ErrorGuard.h"
#include "data/tables/BookRecords.h"
#include "data/tables/Books.h"
#include "data/tables/CardSets.h"
#include "data/tables/Config.h"
#include "data/tables/ConfigRecords.h"
#include "data/tables/Info.h"
#include "data/tables/InfoRecords.h"
#include "data/tables/Keywords.h"
#include "data/tables/Media.h"
#include "data/tables/Text.h"
#include "data/tables/TextTypes.h"
#include "platform/Platform.h"
#include "services/RecentValues.h"
#include "ui/CheckDuplicateTitle.h"
#include "ui/EntryEdit.h"
#include "ui/PickTree.h"
#include "ui/VMColorStatic.h"
#include "ui/VMMessageDlg.h"
#include "ui/WaitCursor.h"

#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <array>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int kTitleTemplate = 119;
constexpr uint16_t kTitleHelpId = 4;
// The pick-list options of the form.
constexpr uint32_t kTitlePickOptions = 20031;
// Posted: the form ends at once (no automatic inventory number), or a set field's own hint.
constexpr int kEndAtOnce = WM_USER + 20;
// Posted with the focused set field's kind as wParam, so OnUserMessage knows which hint to write.
constexpr int kSetHint = WM_USER + 21;
// The apostrophe and the double quote, handed to NormalizeSearchText for every search column
// StoreTitle writes.
const QString kTitleQuoteCharacters = u"'\""_s;
// Field kinds of the label-set and card-set fields.
constexpr int16_t kLabelSetKind = 136;
constexpr int16_t kCardSetKind = 137;

// A text field bound straight to the record, with its switch, field kind and recent-value list.
struct TitleTextField {
  // Control id of the line edit; DoDataExchange, IsChanged and HideSwitchedOffFields find the
  // control by it.
  int edit;
  // A fixed label id, or -1 when LabelIdOf computes one; a fixed label takes its text from the
  // configured field name.
  int label;
  // Empty for the four fields with fixed labels, because HideSwitchedOffFields replaces their text
  // with the configured name.
  const char16_t* caption;
  // Member of the record that DoDataExchange fills and reads; StoreTitle and WriteStoredValues
  // take the values from there.
  QString BookRecords::*field;
  // Limit on typed characters; AddField sets no limit for 0 or less.
  int maxChars;
  bool ConfigRecords::*shown; // nullptr: always
  // Passed to AdoptTavEdit together with the edit when the field is shown.
  int16_t kind;
  int16_t recentType; // -1: none
};

// In the order the operator goes through them.
const std::array<TitleTextField, 18> kTitleTextFields{{
    {121, -1, u"Haupttitel:", &BookRecords::m_Title, 200, nullptr, 3, TextTypes::RecentTitles},
    {421, -1, u"Untertitel:", &BookRecords::m_Subtitle, 200, &ConfigRecords::m_Book_Subtitle, 4,
     TextTypes::RecentSubtitles},
    {124, -1, u"Autoren:", &BookRecords::m_Author, 200, &ConfigRecords::m_Book_Author, 6,
     TextTypes::RecentAuthors},
    {576, -1, u"Herausgeber:", &BookRecords::m_Publisher, 200, &ConfigRecords::m_Book_Publisher, 7,
     TextTypes::RecentEditors},
    {517, -1, u"Gesamttitel:", &BookRecords::m_Series, 200, &ConfigRecords::m_Book_Series, 2,
     TextTypes::RecentSeries},
    {266, -1, u"Band:", &BookRecords::m_Volume, 50, &ConfigRecords::m_Book_Volume, 5, -1},
    {420, -1, u"Ausgabe:", &BookRecords::m_Edition, 50, &ConfigRecords::m_Book_Edition, 8, -1},
    {239, -1, u"Ersch.ort:", &BookRecords::m_City, 50, &ConfigRecords::m_Book_City, 9,
     TextTypes::RecentPlaces},
    {135, -1, u"Verlag:", &BookRecords::m_Press, 200, &ConfigRecords::m_Book_Press, 11,
     TextTypes::RecentPublishers},
    {419, -1, u"Ersch.jahr:", &BookRecords::m_Year, 50, &ConfigRecords::m_Book_Year, 10, -1},
    {634, -1, u"Sprache:", &BookRecords::m_Language, 50, &ConfigRecords::m_Book_Language, 12,
     TextTypes::RecentLanguages},
    {418, -1, u"Umfang:", &BookRecords::m_Pages, 50, &ConfigRecords::m_Book_Pages, 13, -1},
    {417, -1, u"Begleitmat.:", &BookRecords::m_Additional, 50, &ConfigRecords::m_Book_Additional,
     14, TextTypes::RecentMaterials},
    {169, -1, u"ISBN:", &BookRecords::m_ISBN, 13, &ConfigRecords::m_Book_ISBN, 15, -1},
    {269, 548, u"", &BookRecords::m_Comments, 200, &ConfigRecords::m_Book_Comments, 17,
     TextTypes::RecentTitleComments},
    {577, 618, u"", &BookRecords::m_Variable1, 200, &ConfigRecords::m_Book_Var1, 18,
     TextTypes::RecentTitleVariable1},
    {578, 619, u"", &BookRecords::m_Variable2, 200, &ConfigRecords::m_Book_Var2, 19,
     TextTypes::RecentTitleVariable2},
    {579, 620, u"", &BookRecords::m_Variable3, 200, &ConfigRecords::m_Book_Var3, 20,
     TextTypes::RecentTitleVariable3},
}};

// Label ids of the fields whose labels the template leaves without an id.
constexpr int kFirstOwnLabel = 3000;
constexpr int kMediumLabel = kFirstOwnLabel;
constexpr int kKeywordLabel = kFirstOwnLabel + 1;
constexpr int kLabelSetLabel = 251;
constexpr int kCardSetLabel = 245;
// Gives fields without a fixed label ids after the medium and keyword labels. The main title at
// index 0 gets 3002 and the ISBN at index 13 gets 3015, so none of them meets 3000 or 3001.
int LabelIdOf(const TitleTextField& field, size_t index) {
  return field.label >= 0 ? field.label : kFirstOwnLabel + 2 + static_cast<int>(index);
}

constexpr int kRowHeight = 13;
// Top of a form row in template units: row 3 starts at 36 + 3 * 13 = 75.
constexpr int TitleFormRow(int row) { return 36 + row * kRowHeight; }

// Maps the fixed label ids to the configured field names followed by a colon; the default branch
// serves 620, the only other fixed id in the table.
QString ConfiguredLabel(const ConfigRecords& config, int labelId) {
  switch (labelId) {
    case 548:
      return config.m_Book_Var4Name + u':';
    case 618:
      return config.m_Book_Var1Name + u':';
    case 619:
      return config.m_Book_Var2Name + u':';
    default:
      return config.m_Book_Var3Name + u':';
  }
}

// Shows a modal message box with up to three button texts (empty for unused ones) and returns its
// DoModal result, which the callers compare with 2 or 3.
int AskTitleQuestion(const QString& text, const QString& b1, const QString& b2, const QString& b3,
                     QWidget* parent) {
  VMMessageDlg box(text, b1, b2, b3, parent);
  return box.DoModal();
}

} // namespace

// Rows run down from the medium field at row 0. The 14 fields before the comments take rows 1 to
// 14, the keywords rows 15 and 16, and the four free fields rows 17 to 20. The two set fields take
// rows 21 and 22, which puts the card set at 36 + 22 * 13 = 322.
VMTitleDlg::VMTitleDlg(int16_t edit, QWidget* parent)
    : VMDialog(kTitleHelpId, kTitleTemplate, parent), m_nEdit(edit) {
  SetTemplateSize(470, 380);
  int row = 0;
  AddField(kMediumEdit, kMediumLabel, u"Medienart:"_s, 0, row++);
  for (size_t i = 0; i < kTitleTextFields.size(); ++i) {
    const TitleTextField& field = kTitleTextFields[i];
    if (field.edit == 269) {
      // The keywords stand before the free fields.
      auto* label = new VMColorStatic(this);
      label->setText(u"Schlagwörter:"_s);
      AddControl(kKeywordLabel, label, QRect(10, TitleFormRow(row) + 2, 56, 10));
      m_edtKeywords = new QPlainTextEdit(this);
      AddControl(kKeywordEdit, m_edtKeywords, QRect(68, TitleFormRow(row), 212, 24));
      // The keyword box is 24 units high, so it takes two rows.
      row += 2;
    }
    AddField(field.edit, LabelIdOf(field, i), QString::fromUtf16(field.caption), field.maxChars,
             row++);
  }
  // Builds one set row: a caption, a shorter line edit, and a note to its right that
  // SetUpSetFields later fills or clears.
  const auto setRow = [this](int labelId, const QString& caption, int editId, int noteId, int row) {
    auto* label = new VMColorStatic(this);
    label->setText(caption);
    AddControl(labelId, label, QRect(10, TitleFormRow(row) + 2, 56, 10));
    AddControl(editId, new QLineEdit(this), QRect(68, TitleFormRow(row), 140, 12));
    auto* note = new VMColorStatic(this);
    AddControl(noteId, note, QRect(212, TitleFormRow(row) + 2, 68, 10));
  };
  setRow(kLabelSetLabel, u"Etiketten-Set:"_s, kLabelSetEdit, kLabelSetNote, row++);
  setRow(kCardSetLabel, u"Karteikarten-Set:"_s, kCardSetEdit, kCardSetNote, row++);

  m_pTree = new PickTree(this);
  AddControl(kPickTree, m_pTree, QRect(290, 36, 170, 188));
  auto* hint = new QPlainTextEdit(this);
  hint->setReadOnly(true);
  hint->setFocusPolicy(Qt::NoFocus);
  AddControl(kHintField, hint, QRect(290, 228, 170, 70));
  AddButton(kAbstractButton, u"&Abstract.."_s, QRect(290, 304, 82, 14));
  AddButton(kNotesButton, u"&Notizfeld.."_s, QRect(378, 304, 82, 14));
  AddButton(kUndoButton, u"n&icht Einsetzen"_s, QRect(290, 322, 82, 14));
  AddButton(kDuplicateButton, u"&Duplikatprüfung"_s, QRect(378, 322, 82, 14));
  AddButton(kCopiesButton, u"&Exemplardaten.."_s, QRect(10, 360, 70, 15));
  AddButton(kSecondOK, u"OK"_s, QRect(340, 360, 58, 15))->setDefault(true);
  AddButton(IDCANCEL, u"Abbruch"_s, QRect(402, 360, 58, 15));
  AddButton(kHelpButton, u"Hilfe"_s, QRect(402, 10, 58, 15));
  m_MoveButtons[0] = {static_cast<int16_t>(kCopiesButton), 1, 2, 1};
  NewBooks(true);
  NewKeyTree(true);
  NewKeywords(true);

  // The filter lets FilterEvent see the focus arriving in the two set fields.
  for (const int id : {kLabelSetEdit, kCardSetEdit})
    GetDlgItem(id)->installEventFilter(this);
}

void VMTitleDlg::AddField(int editId, int labelId, const QString& label, int maxChars, int row) {
  auto* caption = new VMColorStatic(this);
  caption->setText(label);
  AddControl(labelId, caption, QRect(10, TitleFormRow(row) + 2, 56, 10));
  auto* edit = new QLineEdit(this);
  if (maxChars > 0) edit->setMaxLength(maxChars);
  AddControl(editId, edit, QRect(68, TitleFormRow(row), 212, 12));
}

// Reads the registry value for a slot returned by AdoptTavEdit. A negative slot (a hidden field)
// yields -1, and at() throws for a slot beyond the registry.
int32_t VMTitleDlg::ChosenSet(int16_t slot) const {
  return slot >= 0 ? m_nEditValue.at(static_cast<size_t>(slot)) : -1;
}

QString VMTitleDlg::FieldText(int editId) const { return EntryEdit::Text(GetDlgItem(editId)); }

// When no first automatic inventory number is configured, the form says so and ends with IDCANCEL
// before anything is loaded.
bool VMTitleDlg::OnInitDialog() {
  VMDialog::OnInitDialog();
  const ConfigRecords& config = *g_pConfigSet;
  if (config.m_Misc_NextAutoInvNumber < 0) {
    AskTitleQuestion(u"Bevor Sie Exemplare inventarisieren können, müssen Sie in den "
                     u"Grundeinstellungen einen Wert für die erste automatische Inventarnummer "
                     u"eingeben !"_s,
                     u"OK"_s, QString(), QString(), this);
    // Posted rather than ended here, so OnUserMessage calls EndDialog once initialisation has
    // returned.
    PostMessage(kEndAtOnce);
    return true;
  }
  CenterOnDesktop();
  NewMedia(true);
  NewLayouts(true);
  NewCardSetLayouts(true);
  NewCardSets(true);
  // DoDataExchange returns at once while this pointer is null, so nothing is exchanged before this
  // line.
  m_pRecord = m_pBooks->GetSet();
  ClearEditRegistry();
  SetPickList(m_pTree, kTitlePickOptions);
  // Only the abstract and notes dialogs set it again; IsChanged reports it last.
  m_bModified = false;

  HideSwitchedOffFields();
  SetUpSetFields();
  SetUpMediumKind();

  // The keyword text is kept as loaded, so IsChanged can tell whether the selection changed.
  m_pKeywords->LoadForBook(m_pRecord->m_BookID);
  m_strKeywordText = m_pKeywords->GetSelectionText();
  m_edtKeywords->setPlainText(m_strKeywordText);

  GetDlgItem(kUndoButton)->setEnabled(false);
  // Fills the text fields from the record.
  UpdateData(false);
  GetDlgItem(kTitleEdit)->setFocus(Qt::OtherFocusReason);
  return true;
}

// A field switched off in the configuration loses its edit and its label text. A shown field is
// registered with AdoptTavEdit under its kind; the main title has no switch and is always
// registered.
void VMTitleDlg::HideSwitchedOffFields() {
  const ConfigRecords& config = *g_pConfigSet;
  const auto hide = [this](int editId, int labelId) {
    GetDlgItem(editId)->hide();
    qobject_cast<VMColorStatic*>(GetDlgItem(labelId))->clear();
  };
  if (config.m_Book_Medium)
    AdoptTavEdit(GetDlgItem(kMediumEdit), 1, 0);
  else
    hide(kMediumEdit, kMediumLabel);
  for (size_t i = 0; i < kTitleTextFields.size(); ++i) {
    const TitleTextField& field = kTitleTextFields[i];
    const int labelId = LabelIdOf(field, i);
    // The keywords are handled at the comments' position in the table, before the switch check, so
    // the comments field's own switch does not affect them.
    if (field.edit == 269) {
      if (config.m_Book_Keywords)
        AdoptTavEdit(m_edtKeywords, kKeywordKind, 0);
      else
        hide(kKeywordEdit, kKeywordLabel);
    }
    if (field.shown != nullptr && !(config.*field.shown)) {
      hide(field.edit, labelId);
      continue;
    }
    // Only the four fixed-label fields take their caption from the configuration.
    if (field.label >= 0)
      qobject_cast<VMColorStatic*>(GetDlgItem(labelId))->setText(ConfiguredLabel(config, labelId));
    AdoptTavEdit(GetDlgItem(field.edit), field.kind, 0);
  }
}

// The label set is offered only when editing a title, with card sets in use and cards not printed
// in advance. The card set is offered whenever card sets are in use and catalogue cards can be
// printed. A hidden field keeps slot -1, so ChosenSet reports no set.
void VMTitleDlg::SetUpSetFields() {
  const ConfigRecords& config = *g_pConfigSet;
  const auto label = [this](int id) { return qobject_cast<VMColorStatic*>(GetDlgItem(id)); };
  if (m_nEdit == kEditTitle && !config.m_Misc_CardsInAdvance && config.m_Misc_UseCardSets) {
    m_nLabelSetSlot = AdoptTavEdit(GetDlgItem(kLabelSetEdit), kLabelSetKind, 0);
    label(kLabelSetNote)->setText(u"für Neudruck"_s);
  } else {
    label(kLabelSetLabel)->clear();
    label(kLabelSetNote)->clear();
    GetDlgItem(kLabelSetEdit)->hide();
    m_nLabelSetSlot = -1;
  }
  if (config.m_Misc_UseCardSets && g_bCatalogueCardsPrintable) {
    m_nCardSetSlot = AdoptTavEdit(GetDlgItem(kCardSetEdit), kCardSetKind, 0);
    if (m_nEdit == kEditTitle) {
      label(kCardSetNote)->setText(u"für Neudruck"_s);
      // An edited title starts with no card set chosen, so cards are reprinted only when the
      // operator picks a set.
      m_nEditValue.at(static_cast<size_t>(m_nCardSetSlot)) = -1;
    } else {
      label(kCardSetNote)->clear();
      // A new title gets the standard card set preselected, if it exists.
      if (m_pCardSets->FindID(kStandardCardSet)) {
        EntryEdit::SetText(GetDlgItem(kCardSetEdit), m_pCardSets->GetName());
        m_nEditValue.at(static_cast<size_t>(m_nCardSetSlot)) = kStandardCardSet;
      }
    }
  } else {
    label(kCardSetLabel)->clear();
    label(kCardSetNote)->clear();
    GetDlgItem(kCardSetEdit)->hide();
    m_nCardSetSlot = -1;
  }
}

// An edited title shows its own media kind and cannot be duplicate-checked. A new title takes the
// last used kind, else the configured standard kind, and writes it into the record at once; its
// copies button is switched off.
void VMTitleDlg::SetUpMediumKind() {
  m_pMedia->SelectAll();
  if (m_nEdit == kEditTitle) {
    m_pMedia->FindID(m_pRecord->m_MediumID);
    GetDlgItem(kDuplicateButton)->setEnabled(false);
  } else {
    if (!m_pMedia->FindID(g_pInfoSet->m_Last_MediumID))
      m_pMedia->FindID(g_pConfigSet->m_Misc_StdMediumID);
    m_pBooks->SetMediumID(m_pMedia->GetMediumID());
    GetDlgItem(kCopiesButton)->setEnabled(false);
  }
  EntryEdit::SetText(GetDlgItem(kMediumEdit), m_pMedia->GetName());
}

// Only the 18 table fields go through here; the medium is read by NamedMedium and the keywords
// from the keyword selection.
void VMTitleDlg::DoDataExchange(bool saveAndValidate) {
  if (m_pRecord == nullptr) return;
  for (const TitleTextField& field : kTitleTextFields) {
    auto* edit = qobject_cast<QLineEdit*>(GetDlgItem(field.edit));
    if (saveAndValidate)
      m_pRecord->*field.field = edit->text();
    else
      edit->setText(m_pRecord->*field.field);
  }
}

// The copies button closes through CloseDialog like OK, so changes are saved or dropped first and
// DoModal then returns 580.
bool VMTitleDlg::OnCommand(int id) {
  switch (id) {
    case kAbstractButton:
      OnAbstract(VMAbstractDlg::kTitleAbstract);
      return true;
    case kNotesButton:
      OnAbstract(VMAbstractDlg::kTitleNotes);
      return true;
    case kDuplicateButton:
      OnDuplicateCheck();
      return true;
    case kUndoButton:
      OnDontInsert();
      return true;
    case kCopiesButton:
      CloseDialog(kCopiesButton);
      return true;
    case kSecondOK:
      OnOK();
      return true;
    default:
      return VMDialog::OnCommand(id);
  }
}

// For kSetHint, the card-set kind in wParam writes the card-set hint; any other value writes the
// label-set hint.
bool VMTitleDlg::OnUserMessage(int message, intptr_t wParam) {
  if (message == kEndAtOnce) {
    EndDialog(IDCANCEL);
    return true;
  }
  if (message == kSetHint) {
    if (wParam == kCardSetKind)
      OnCardSetFocus();
    else
      OnLabelSetFocus();
    return true;
  }
  return VMDialog::OnUserMessage(message, wParam);
}

void VMTitleDlg::OnOK() { CloseDialog(IDOK); }

void VMTitleDlg::OnCancel() { CloseDialog(IDCANCEL); }

bool VMTitleDlg::FilterEvent(QObject* watched, QEvent* event) {
  // The set fields show their own hint once the entry fields have filled the pick list.
  if (event->type() == QEvent::FocusIn) {
    if (watched == GetDlgItem(kCardSetEdit)) PostMessage(kSetHint, kCardSetKind);
    if (watched == GetDlgItem(kLabelSetEdit)) PostMessage(kSetHint, kLabelSetKind);
  }
  return VMDialog::FilterEvent(watched, event);
}

// The sentence about reprinting appears only when editing a title.
void VMTitleDlg::OnCardSetFocus() {
  QString text = u"Hinweise zur Eingabe von 'Karteikarten-Set':\r\n"_s;
  if (m_nEdit == kEditTitle)
    text += u"Wählen Sie nur dann ein Karteikarten-Set aus, wenn Sie die Karteikarten für diesen "
            u"Medientitel neu ausdrucken möchten. "_s;
  text += u"Durch Anklicken oder abgekürztes Eingeben aus der Liste auswählen. Wenn Sie in der "
          u"Liste auf ein Pluszeichen klicken, wird angezeigt, wie viele Karteikarten von "
          u"welchem Layout zu dem Karteikarten-Set gehören."_s;
  qobject_cast<QPlainTextEdit*>(GetDlgItem(kHintField))->setPlainText(text);
}

void VMTitleDlg::OnLabelSetFocus() {
  qobject_cast<QPlainTextEdit*>(GetDlgItem(kHintField))
      ->setPlainText(
          u"Hinweise zur Eingabe von 'Etiketten-Set':\r\nWählen Sie nur dann ein Etiketten-Set "
          u"aus, wenn Sie die Etiketten für das/die Exemplar(e) neu ausdrucken möchten. Durch "
          u"Anklicken oder abgekürztes Eingeben aus der Liste auswählen. Wenn Sie in der Liste "
          u"auf ein Pluszeichen klicken, wird angezeigt, wie viele Etiketten von welchem Layout "
          u"zu dem Etiketten-Set gehören."_s);
}

// After the edit focus is restored, an active set field gets its own hint back.
void VMTitleDlg::OnDontInsert() {
  RestoreEditFocus();
  if (m_nActiveKind == kCardSetKind) OnCardSetFocus();
  if (m_nActiveKind == kLabelSetKind) OnLabelSetFocus();
}

// The form is hidden while the abstract or notes dialog runs. Only a confirmed text that differs
// from the record is written and marks the form modified; that flag is how IsChanged learns of
// these two texts.
void VMTitleDlg::OnAbstract(int32_t mode) {
  const bool abstract = mode == VMAbstractDlg::kTitleAbstract;
  ShowWindow(SW_HIDE);
  VMAbstractDlg dialog(m_pRecord->m_Title, 0, mode,
                       abstract ? m_pRecord->m_Abstract : m_pRecord->m_Script, this);
  if (dialog.DoModal() == IDOK &&
      dialog.Text() != (abstract ? m_pRecord->m_Abstract : m_pRecord->m_Script)) {
    if (abstract)
      m_pBooks->SetAbstract(dialog.Text());
    else
      m_pBooks->SetScript(dialog.Text());
    m_bModified = true;
  }
  ShowWindow(SW_SHOW);
}

// The texts are taken, trimmed and shown again, so the duplicate search sees what the form shows.
// Result 6 ends the form with kExistingTitle, 7 beeps, and any other result leaves the form open.
void VMTitleDlg::OnDuplicateCheck() {
  UpdateData(true);
  m_pBooks->TrimFields();
  UpdateData(false);
  WaitCursor wait;
  const int16_t result =
      CheckDuplicateTitle(FieldText(kTitleEdit), FieldText(kIsbnEdit), m_pRecord, this);
  wait.End();
  if (result == 6) {
    EndDialog(kExistingTitle);
  } else if (result == 7) {
    Platform::Instance().MessageBeep(MB_ICONASTERISK);
  }
}

// Returns the id the media table gives after finding the trimmed name.
int32_t VMTitleDlg::NamedMedium() {
  if (!m_pMedia->FindName(FieldText(kMediumEdit).trimmed(), true)) return -1;
  return m_pMedia->GetMediumID();
}

// Compares trimmed texts, so " Faust" and "Faust" count as unchanged. The medium counts only when
// its field is shown; an unknown name gives -1, which differs from any non-negative id in the
// record.
bool VMTitleDlg::IsChanged() {
  if (g_pConfigSet->m_Book_Medium && NamedMedium() != m_pRecord->m_MediumID) return true;
  for (const TitleTextField& field : kTitleTextFields) {
    if (FieldText(field.edit).trimmed() != (m_pRecord->*field.field).trimmed()) return true;
  }
  if (m_pKeywords->GetSelectionText() != m_strKeywordText) return true;
  return m_bModified;
}

// An edited title with nothing changed ends at once with the pressed button. A cancelled new title
// asks only when changed. Otherwise OK stores without asking (answer 3), and any other button
// asks: 2 ends without storing, 3 stores. A cancel answered with 3 stores as IDOK, so DoModal
// reports a confirmation; any other answer leaves the form open.
void VMTitleDlg::CloseDialog(int button) {
  const bool changed = IsChanged();
  if (m_nEdit == kEditTitle && !changed) return EndDialog(button);
  if (m_nEdit == kNewTitle && button == IDCANCEL) {
    if (!changed) return EndDialog(IDCANCEL);
    if (AskTitleQuestion(u"Wollen Sie die Medien-Neuerfassung wirklich abbrechen ?"_s, u"Nein"_s,
                         u"Ja"_s, QString(), this) == 2)
      EndDialog(IDCANCEL);
    return;
  }
  const int answer = button == IDOK ? 3
                                    : AskTitleQuestion(u"Möchten Sie die Änderungen speichern ?"_s,
                                                       u"Abbruch"_s, u"Nein"_s, u"Ja"_s, this);
  if (answer == 2) return EndDialog(button);
  if (answer == 3) StoreTitle(button == IDCANCEL ? IDOK : button);
}

// Beeps and puts the focus on the field to be corrected; the form stays open.
void VMTitleDlg::Refuse(int editId) {
  Platform::Instance().MessageBeep(MB_ICONEXCLAMATION);
  GetDlgItem(editId)->setFocus(Qt::OtherFocusReason);
}

// A refusal, or a duplicate check that returns 2, leaves before m_bStored is set, so the form
// stays open; only the full path ends it with result.
void VMTitleDlg::StoreTitle(int result) {
  if (!UpdateData(true)) return;
  m_pBooks->TrimFields();
  UpdateData(false);
  if (m_pRecord->m_Title.isEmpty()) return Refuse(kTitleEdit);
  // A name that names no media kind would leave another kind current: refused before anything.
  const bool mediumShown = g_pConfigSet->m_Book_Medium;
  // With the medium field hidden, the record's own kind is kept.
  const int32_t medium = mediumShown ? NamedMedium() : m_pRecord->m_MediumID;
  if (medium < 0) return Refuse(kMediumEdit);

  const ConfigRecords& config = *g_pConfigSet;
  if (m_nEdit == kNewTitle) {
    // Only a new title is checked: 6 ends with kExistingTitle, 2 keeps the form open, and any
    // other result goes on to store.
    const int16_t duplicate =
        CheckDuplicateTitle(m_pRecord->m_Title, m_pRecord->m_ISBN, m_pRecord, this);
    if (duplicate == 6) return EndDialog(kExistingTitle);
    if (duplicate == 2) return;
  } else {
    // Without card sets, the operator is asked about reprinting cards, but only when cards can be
    // printed; with card sets, choosing a set is the answer. Labels follow the same rule, but only
    // when cards are not printed in advance.
    if (!config.m_Misc_UseCardSets) {
      if (g_bCatalogueCardsPrintable &&
          AskTitleQuestion(u"Wollen Sie die Karteikarte(n) des Medientitels neu ausdrucken ?"_s,
                           u"Nein"_s, u"Ja"_s, QString(), this) == 2)
        m_bReprintCards = true;
    } else if (ChosenSet(m_nCardSetSlot) >= 0) {
      m_bReprintCards = true;
    }
    if (!config.m_Misc_CardsInAdvance) {
      if (!config.m_Misc_UseCardSets) {
        if (AskTitleQuestion(
                u"Wollen Sie für alle Exemplare des Medientitels die Etiketten neu ausdrucken ?"_s,
                u"Nein"_s, u"Ja"_s, QString(), this) == 2)
          m_bReprintLabels = true;
      } else if (ChosenSet(m_nLabelSetSlot) >= 0) {
        m_bReprintLabels = true;
      }
    }
  }

  // The search columns are rebuilt from the trimmed texts on every store, new or edited.
  m_pBooks->SetSearchTitle(NormalizeSearchText(m_pRecord->m_Title, kTitleQuoteCharacters, {}));
  m_pBooks->SetSearchSubtitle(
      NormalizeSearchText(m_pRecord->m_Subtitle, kTitleQuoteCharacters, {}));
  m_pBooks->SetSearchSeries(NormalizeSearchText(m_pRecord->m_Series, kTitleQuoteCharacters, {}));
  m_pBooks->SetSearchAuthor(NormalizeSearchText(m_pRecord->m_Author, kTitleQuoteCharacters, {}));
  m_pBooks->SetSearchPublisher(
      NormalizeSearchText(m_pRecord->m_Publisher, kTitleQuoteCharacters, {}));
  // Written only after every check has passed.
  m_pBooks->SetMediumID(medium);
  m_bStored = true;
  EndDialog(result);
}

// The last media kind is written first; a failure there returns false at once. Without a text
// table only that write happens. Each field with a recent-value type (13 of the 18) passes its
// text from the record.
bool VMTitleDlg::WriteStoredValues() {
  if (!m_bStored) return true;
  if (!WriteLastMedium()) return false;
  if (g_pText == nullptr) return true;
  std::vector<RecentValue> values;
  for (const TitleTextField& field : kTitleTextFields) {
    if (field.recentType >= 0) values.push_back({field.recentType, m_pRecord->*field.field});
  }
  return UpdateRecentValues(*g_pText, values);
}

// On a database error the pending edit is cancelled and the error shown; false tells the opener,
// whose transaction holds the error.
bool VMTitleDlg::WriteLastMedium() {
  try {
    g_pInfo->Edit();
    g_pInfoSet->m_Last_MediumID = m_pRecord->m_MediumID;
    g_pInfo->Update();
    return true;
  } catch (const DbException& error) {
    g_pInfoSet->CancelUpdate();
    ErrorGuard::ShowDbError(error);
    return false;
  }
}
