/*
 * Checks the text of one entry field and brings it into its stored form: Run picks a check by the
 * field's kind. Each check either rewrites the field with what it matched or refuses the text with
 * a beep and the focus back in the field. Results go into the EntryFields arrays at the field's
 * slot, through Value for the chosen order or id and through the date, amount and number members
 * for the rest. Selection lists are read from the global text table; records and trees come from
 * the dialog's table objects, which are dereferenced without a test and must therefore exist.
 * Where the field allows new entries, an "n:" or "neu:" prefix adds the typed name first and then
 * matches it exactly.
 */
#include "ui/EntryFieldChecks.h"

#include "common/CodeEntryState.h"
#include "common/Conversions.h"
#include "common/IsbnCheck.h"
#include "common/TextHelpers.h"
#include "data/engine/Database.h"
#include "data/tables/Address.h"
#include "data/tables/CardSets.h"
#include "data/tables/KeyTree.h"
#include "data/tables/Keywords.h"
#include "data/tables/LocTree.h"
#include "data/tables/Locations.h"
#include "data/tables/Media.h"
#include "data/tables/Text.h"
#include "data/tables/TextTypes.h"
#include "platform/Platform.h"
#include "services/TreeNodes.h"
#include "ui/EntryEdit.h"
#include "ui/EntryFields.h"
#include "ui/EntryTexts.h"
#include "ui/FieldMessage.h"
#include "ui/PickListFiller.h"
#include "ui/TreePath.h"
#include "ui/VMDialog.h"
#include "ui/VMMessageDlg.h"

#include <QWidget>

#include <utility>

using namespace Qt::StringLiterals;

namespace {

// Limits on what SplitString takes from one field: keyword entries, path elements per keyword or
// location, and characters of a new keyword name.
constexpr int kMaxKeywordEntries = 100;
constexpr int kMaxKeywordElements = 100;
constexpr int kMaxLocationElements = 50;
constexpr int kMaxKeywordName = 100;

// Removes a leading "n:" or "neu:" (a new entry) and trims the rest; false when there is none.
bool TakeNewPrefix(QString& text) {
  // The prefixes are case-sensitive and tried in turn: "neu: Berlin " becomes "Berlin" and returns
  // true, while "Neu:Berlin" is left unchanged.
  for (const QStringView prefix : {u"n:", u"neu:"}) {
    if (text.startsWith(prefix)) {
      text = text.mid(prefix.size()).trimmed();
      return true;
    }
  }
  return false;
}

// For lists outside this set the prefix is never stripped, so "n:..." is matched as typed.
bool IsExtendableList(int16_t type) {
  using namespace TextTypes;
  switch (type) {
    case Places:
    case Publishers:
    case Languages:
    case Materials:
    case TitleComments:
    case TitleVariable1:
    case TitleVariable2:
    case TitleVariable3:
    case CopyVariable1:
    case CopyVariable2:
    case CopyComments:
      return true;
    default:
      return false;
  }
}

bool IsRecentAbbreviation(const QString& text) {
  // Matches "u" or "U" alone or followed by any one character, such as "u", "U3" or "ux";
  // TakeRecentValue then decides whether that second character is a usable digit.
  return (text.size() == 1 || text.size() == 2) && (text[0] == u'u' || text[0] == u'U');
}

void Beep() { Platform::Instance().MessageBeep(MB_ICONEXCLAMATION); }

// Lowers the pick-list switch while a check may ask a question.
class PickListPause {
public:
  // The switch is false while the object lives and is set to true when it goes, also when a check
  // returns early.
  explicit PickListPause(bool& on) : m_on(on) { m_on = false; }
  ~PickListPause() { m_on = true; }
  PickListPause(const PickListPause&) = delete;
  PickListPause& operator=(const PickListPause&) = delete;

private:
  bool& m_on;
};

// Asks whether to create the named entry; true for "Ja".
bool ConfirmNew(const QString& question, VMDialog& dialog) {
  // The buttons are passed as "Nein" then "Ja"; only the result 2 counts as yes, and any other
  // result, such as closing the box, counts as no.
  VMMessageDlg box(question, u"Nein"_s, u"Ja"_s, QString(), &dialog);
  return box.DoModal() == 2;
}

} // namespace

EntryFieldChecks::EntryFieldChecks(EntryFields& fields, VMDialog& dialog, QWidget& edit,
                                   int16_t slot)
    : m_fields(fields), m_dialog(dialog), m_edit(edit), m_slot(slot) {}

// Tests one flag of the field's extra options, such as kNoPastDate or kDateRange.
bool EntryFieldChecks::HasOption(uint32_t option) const {
  return (m_fields.m_nEditExtra[m_slot] & option) != 0;
}

// Returns a reference, so the checks write the field's stored value in place; they set -1 when
// nothing was found.
int32_t& EntryFieldChecks::Value() { return m_fields.m_nEditValue[m_slot]; }

void EntryFieldChecks::SetText(const QString& text) { EntryEdit::SetText(&m_edit, text); }

// Sets m_caretAtEnd, which stops Run from moving the caret back to the start afterwards.
void EntryFieldChecks::FocusAtEnd() {
  m_edit.setFocus(Qt::OtherFocusReason);
  EntryEdit::SetCursorPosition(&m_edit, static_cast<int>(EntryEdit::Text(&m_edit).size()));
  m_caretAtEnd = true;
}

// With clear false the wrong text stays so that it can be corrected; the focus returns to the
// field either way.
void EntryFieldChecks::Refuse(bool clear) {
  Beep();
  if (clear) SetText(QString());
  m_edit.setFocus(Qt::OtherFocusReason);
}

void EntryFieldChecks::Run() {
  // The text is read once before the check; the checks work on this copy, except the bill-date
  // case, which reads the field again.
  const QString text = EntryEdit::Text(&m_edit);
  const int16_t kind = m_fields.m_nEditKind[m_slot];
  // Presets are applied for every kind. Kind 103 then starts from 0, which stays when the
  // mixed-values mark returns early; otherwise CheckNumber sets it to -1.
  m_fields.ApplyPresets(m_slot);
  if (kind == 103) Value() = 0;
  // Several copies edited together: the mixed-values mark keeps each copy's own value.
  if (g_bMultiEdit && text == g_strMixedValues) return;

  // Gives the recent-value and selection text types of the kind; only the first two groups of
  // cases use them.
  const PickListFiller::KindLists lists = PickListFiller::ListsOf(kind);
  switch (kind) {
    case 2:
    case 3:
    case 4:
    case 6:
    case 7:
    case 40:
      // These kinds accept only the recent-value abbreviation; any other text is left as typed.
      TakeRecentValue(text, lists.recentType);
      break;
    case 9:
    case 11:
    case 12:
    case 14:
    case 17:
    case 18:
    case 19:
    case 20:
    case 46:
    case 54:
    case 55:
      // Here "u" or "u2" picks a recent value, and any other text is matched against the kind's
      // selection list; clearWrong is false, so an unknown text stays.
      if (IsRecentAbbreviation(text))
        TakeRecentValue(text, lists.recentType);
      else
        MatchSelectionList(text, lists.selectionType, false, false);
      break;
    // These fixed lists clear an unknown text; for kinds 48 and 49 the preset option instead puts
    // back the entry of the previous value.
    case 38:
      MatchSelectionList(text, TextTypes::Acquisitions, true, false);
      break;
    case 48:
      MatchSelectionList(text, TextTypes::Lendable, true,
                         m_fields.HasPickListOption(EntryFields::kLendablePreset));
      break;
    case 49:
      MatchSelectionList(text, TextTypes::CopyStatus, true,
                         m_fields.HasPickListOption(EntryFields::kStatusPreset));
      break;
    case 50:
      MatchSelectionList(text, TextTypes::Dismissals, true, false);
      break;
    case 57:
    case 141:
    case 142:
    case 143:
      MatchSelectionList(text, TextTypes::YesNo, false, false);
      break;
    case 41:
      // A found recent bill date is written into the field and then checked as a date; a failed
      // lookup has already emptied the field and ends here. Text that is no abbreviation goes
      // straight to the date check.
      if (IsRecentAbbreviation(text) && !TakeRecentValue(text, TextTypes::RecentBillDates)) break;
      CheckDate(EntryEdit::Text(&m_edit));
      break;
    case 47:
    case 52:
      CheckDate(text);
      break;
    case 42:
    case 43:
    case 53:
      CheckAmount(text);
      break;
    case 56:
      CheckTaxRate(text);
      break;
    case 103:
      CheckNumber(text);
      break;
    case 1:
      CheckMedium(text);
      break;
    case 39:
    case 44:
    case 51:
    case 117:
      CheckAddress(text);
      break;
    case 136:
    case 137:
      CheckCardSet(text);
      break;
    case 15:
      CheckIsbn(text);
      break;
    case 16:
      CheckKeywords(text);
      break;
    case 45:
      CheckLocation(text);
      break;
    default:
      break;
  }
  // A long text shows its beginning.
  if (!m_caretAtEnd) EntryEdit::SetCursorPosition(&m_edit, 0);
}

// --- Text-table lists ---------------------------------------------------------------------------

bool EntryFieldChecks::TakeRecentValue(const QString& text, int16_t type) {
  // Returns false without touching the field when the text is no abbreviation or no text table is
  // open.
  if (!IsRecentAbbreviation(text) || g_pText == nullptr) return false;
  // "u" gives 1 and "u1" to "u9" give their digit; "u0" or a non-digit such as "ux" gives 0, which
  // is refused below. The lookup uses n - 1, so "u3" reads the entry with order 2.
  const int n =
      text.size() == 1 ? 1 : (text[1] >= u'0' && text[1] <= u'9' ? text[1].digitValue() : 0);
  g_pText->SelectType(type);
  const bool found = n >= 1 && g_pText->FindOrder(static_cast<int16_t>(n - 1));
  if (found) {
    SetText(g_pText->GetText());
    Value() = n - 1;
  } else {
    // An unknown abbreviation empties the field and sets the value to -1.
    Beep();
    SetText(QString());
    Value() = -1;
  }
  // The caret goes to the end in both outcomes.
  FocusAtEnd();
  return found;
}

bool EntryFieldChecks::MatchSelectionList(const QString& text, int16_t type, bool clearWrong,
                                          bool restorePrevious) {
  // An empty text, the mixed-values mark or a missing text table leave both the field and the
  // value untouched.
  if (text.isEmpty() || (g_bMultiEdit && text == g_strMixedValues) || g_pText == nullptr)
    return false;
  g_pText->SelectType(type);
  QString typed = text;
  bool exact = false;
  // The new entry is added only when it is not there yet. An empty name or an existing one gets
  // the plain beep and is then just looked up.
  if (m_fields.HasPickListOption(EntryFields::kNewEntries) && IsExtendableList(type) &&
      TakeNewPrefix(typed)) {
    // A new entry is then looked for whole, not as the beginning of a longer one.
    exact = true;
    if (typed.isEmpty() || g_pText->FindText(typed, true))
      Platform::Instance().MessageBeep(MB_OK);
    else
      g_pText->Add(typed, 0);
  }
  // Without the prefix, exact is false and the typed text may be the beginning of an entry, as
  // "Ber" is for "Berlin".
  if (!g_pText->FindText(typed, exact)) {
    // restorePrevious comes before clearWrong: the field shows the entry whose order is the
    // current value, or is emptied when there is none, and the value is kept. True is returned
    // although nothing matched.
    if (restorePrevious) {
      Beep();
      SetText(g_pText->FindOrder(static_cast<int16_t>(Value())) ? g_pText->GetText() : QString());
      return true;
    }
    if (clearWrong) {
      Beep();
      SetText(QString());
      m_edit.setFocus(Qt::OtherFocusReason);
      Value() = -1;
    }
    return false;
  }
  // When the dialog has an undo button, it is armed with the text as typed, without any prefix,
  // before the field is overwritten with the list entry.
  if (QWidget* undo = m_dialog.GetDlgItem(EntryFields::kUndoButton)) {
    m_fields.m_pUndoEdit = &m_edit;
    m_fields.m_strUndoText = typed;
    undo->setEnabled(true);
  }
  SetText(g_pText->GetText());
  // The value becomes the entry's order, the same number FindOrder looks up for recent values and
  // presets.
  Value() = g_pText->GetOrder();
  return true;
}

// --- Records
// --------------------------------------------------------------------------------------

void EntryFieldChecks::CheckMedium(const QString& text) {
  Media& media = *m_dialog.m_pMedia;
  if (text.isEmpty()) {
    // An empty field with the medium preset shows the name of the medium in the current value; the
    // value is kept either way.
    if (m_fields.HasPickListOption(EntryFields::kMediumPreset) && media.FindID(Value()))
      SetText(media.GetName());
    return;
  }
  QString name = text;
  bool exact = false;
  // Unlike the text lists, the prefix works here without a test for an extendable list.
  if (m_fields.HasPickListOption(EntryFields::kNewEntries) && TakeNewPrefix(name)) {
    exact = true;
    if (name.isEmpty() || media.FindName(name, true))
      Platform::Instance().MessageBeep(MB_OK);
    else
      media.Add(name);
  }
  // A name that is not found is cleared and refused, and the value keeps what it held.
  if (!media.FindName(name, exact)) {
    Refuse(true);
    return;
  }
  Value() = media.GetMediumID();
  SetText(media.GetName());
}

void EntryFieldChecks::CheckAddress(const QString& text) {
  // An empty field changes nothing.
  if (text.isEmpty()) return;
  Address& address = *m_dialog.m_pAddress;
  QString name = text;
  bool exact = false;
  // A new address gets only its name; the five other fields are passed empty.
  if (m_fields.HasPickListOption(EntryFields::kNewEntries) && TakeNewPrefix(name)) {
    exact = true;
    if (name.isEmpty() || address.FindName(name, true))
      Platform::Instance().MessageBeep(MB_OK);
    else
      address.Add(name, QString(), QString(), QString(), QString(), QString());
  }
  if (!address.FindName(name, exact)) {
    Refuse(true);
    return;
  }
  Value() = address.GetAddressID();
  SetText(address.GetName());
}

void EntryFieldChecks::CheckCardSet(const QString& text) {
  CardSets& sets = *m_dialog.m_pCardSets;
  if (text.isEmpty()) {
    if (m_fields.HasPickListOption(EntryFields::kCardSetPreset) && sets.FindID(Value()))
      SetText(sets.GetName());
    return;
  }
  // Kind 136 looks among sets of type 0 and kind 137 among sets of type 1. Names are matched
  // without exact, and no new set can be made here.
  sets.SelectType(m_fields.m_nEditKind[m_slot] == 136 ? 0 : 1);
  if (!sets.FindName(text, false)) {
    Refuse(true);
    return;
  }
  Value() = sets.GetCardSetID();
  SetText(sets.GetName());
}

// --- Values
// ---------------------------------------------------------------------------------------

void EntryFieldChecks::CheckDate(const QString& text) {
  if (text.isEmpty()) return;
  const bool notPast = HasOption(EntryFields::kNoPastDate);
  const bool notFuture = HasOption(EntryFields::kNoFutureDate);
  // A ".." marks a range of two dates, either of which may be left out.
  const qsizetype range = text.indexOf(u".."_s);
  if (range < 0) {
    OleDate date;
    // A single date is refused with the message that says why, a range with the beep.
    if (const int16_t code = ParseDateInput(text, notPast, notFuture, &date); code != DATE_OK) {
      m_edit.setFocus(Qt::OtherFocusReason);
      FieldMessage::Post(m_edit, DateInputMessage(code));
      return;
    }
    // A single date is stored in m_dtValue and shown in the standard format.
    m_fields.m_dtValue[m_slot] = date;
    SetText(FormatDate(date));
    return;
  }
  // A range is refused with a beep when the field does not allow one.
  if (!HasOption(EntryFields::kDateRange)) {
    Refuse(false);
    return;
  }
  const QString fromText = text.left(range).trimmed();
  const QString toText = text.mid(range + 2).trimmed();
  // An empty side is not parsed and stays null. When both sides are valid they must rise: equal
  // dates are refused.
  OleDate from = OleDate::MakeNull();
  OleDate to = OleDate::MakeNull();
  if ((!fromText.isEmpty() && ParseDateInput(fromText, notPast, notFuture, &from) != DATE_OK) ||
      (!toText.isEmpty() && ParseDateInput(toText, notPast, notFuture, &to) != DATE_OK) ||
      (from.IsValid() && to.IsValid() && !(from.value() < to.value()))) {
    Refuse(false);
    return;
  }
  m_fields.m_dtFrom[m_slot] = from;
  m_fields.m_dtTo[m_slot] = to;
  SetText(FormatDate(from) + u".."_s + FormatDate(to));
}

void EntryFieldChecks::CheckAmount(const QString& text) {
  if (text.isEmpty()) return;
  const qsizetype range = text.indexOf(u".."_s);
  if (range < 0) {
    Currency amount;
    if (!StrToCurrency(amount, text, true)) {
      Refuse(false);
      return;
    }
    m_fields.m_cyValue[m_slot] = amount;
    SetText(CurrencyToStr(amount, true));
    return;
  }
  if (!HasOption(EntryFields::kAmountRange)) {
    Refuse(false);
    return;
  }
  // Both sides must parse, and when both are valid the lower amount must come first; equal amounts
  // are refused.
  Currency from = Currency::MakeNull();
  Currency to = Currency::MakeNull();
  if (!StrToCurrency(from, text.left(range).trimmed(), false) ||
      !StrToCurrency(to, text.mid(range + 2).trimmed(), false) ||
      (from.IsValid() && to.IsValid() && !(from < to))) {
    Refuse(false);
    return;
  }
  m_fields.m_cyFrom[m_slot] = from;
  m_fields.m_cyTo[m_slot] = to;
  SetText(CurrencyToStr(from, true) + u".."_s + CurrencyToStr(to, true));
}

void EntryFieldChecks::CheckNumber(const QString& text) {
  // The value and both range ends are reset first, so an empty or refused text leaves all three at
  // -1.
  Value() = -1;
  m_fields.m_nNumFrom[m_slot] = -1;
  m_fields.m_nNumTo[m_slot] = -1;
  if (text.isEmpty()) return;
  const qsizetype range = text.indexOf(u".."_s);
  if (range < 0) {
    if (!IsInteger(text, false)) {
      Refuse(false);
      return;
    }
    Value() = StrToLong(text);
    SetText(QString::number(Value()));
    return;
  }
  // For a range the value stays -1; only m_nNumFrom and m_nNumTo carry the result.
  const QString fromText = text.left(range);
  const QString toText = text.mid(range + 2);
  if ((!fromText.isEmpty() && !IsInteger(fromText, false)) ||
      (!toText.isEmpty() && !IsInteger(toText, false))) {
    Refuse(false);
    return;
  }
  const int32_t from = StrToLong(fromText);
  const int32_t to = StrToLong(toText);
  // When both ends are given they must rise: "5..3" and "4..4" are refused. Either end may be left
  // out.
  if (!fromText.isEmpty() && !toText.isEmpty() && !(from < to)) {
    Refuse(false);
    return;
  }
  QString shown;
  // A lower end of 0 or less is neither stored nor shown: "0..10" becomes "..10", with only the
  // upper end kept.
  if (!fromText.isEmpty() && from > 0) {
    m_fields.m_nNumFrom[m_slot] = from;
    shown = QString::number(from);
  }
  // The ".." is always shown for a range, as in "7.." for an open upper end.
  shown += u".."_s;
  if (!toText.isEmpty()) {
    m_fields.m_nNumTo[m_slot] = to;
    shown += QString::number(to);
  }
  SetText(shown);
}

void EntryFieldChecks::CheckTaxRate(const QString& text) {
  if (text.isEmpty()) return;
  QString rate = text;
  // NormalizeTaxRate rewrites the copy in place; a rate it rejects is cleared from the field.
  if (!NormalizeTaxRate(rate)) {
    Refuse(true);
    return;
  }
  SetText(rate);
}

void EntryFieldChecks::CheckIsbn(const QString& text) {
  if (text.isEmpty()) return;
  const IsbnCheck::Result result = IsbnCheck::Check(text);
  // Only an invalid ISBN is refused; one with a wrong check digit is still taken, in its
  // reformatted text.
  if (result.kind == IsbnCheck::Kind::Invalid) {
    Refuse(false);
    return;
  }
  SetText(result.text);
  // The message opens after the focus change is done.
  if (!result.checkDigitOk) m_dialog.PostMessage(WM_USER + 2);
}

// --- Trees
// ----------------------------------------------------------------------------------------

void EntryFieldChecks::CheckKeywords(const QString& text) {
  Keywords& keywords = *m_dialog.m_pKeywords;
  // Clearing the selection first lets the field's text alone decide which keywords are chosen; an
  // empty field chooses none.
  keywords.ClearSelection();
  if (text.isEmpty()) return;
  const PickListPause pause(m_fields.m_bPickListOn);
  KeyTree& tree = *m_dialog.m_pKeyTree;
  TreePath<Keywords, KeyTree> path(keywords, tree);
  const int32_t root = tree.FindRoot();
  const QString rootName = root >= 0 && keywords.FindID(root) ? keywords.GetName() : QString();

  QStringList entries;
  // Entries are separated by ";", and each entry is a path of names separated by "/".
  SplitString(text, &entries, u";", kMaxKeywordEntries, false);
  bool failed = false;
  bool offered = false;
  int32_t last = -1;
  for (QString entry : std::as_const(entries)) {
    if (entry.isEmpty()) continue;
    // A leading "/" stands for the root: "/Kunst/Malerei" is read as the root's name followed by
    // the rest.
    if (entry.startsWith(u'/')) entry.prepend(rootName);
    QStringList elements;
    SplitString(entry, &elements, u"/", kMaxKeywordElements, false);
    int32_t id = path.Resolve(elements);
    // Only the first unresolved entry may be offered for creation; later ones count as failed
    // without a question.
    if (id < 0 && m_fields.HasPickListOption(EntryFields::kNewKeywords) && !offered) {
      offered = true;
      id = CreateKeyword(elements);
    }
    if (id < 0) {
      failed = true;
      continue;
    }
    // ToggleSelected is called only for an id not yet selected, so an entry given twice, as in
    // "A;A", is handled once.
    bool chosen = false;
    for (int32_t i = 0; i < keywords.GetSelectedCount(); ++i)
      chosen = chosen || keywords.GetSelectedID(i) == id;
    if (!chosen) keywords.ToggleSelected(id);
    last = id;
  }
  QString shown;
  // With kShowPaths the field shows the whole selection; otherwise it shows only the name of the
  // last resolved keyword.
  if (m_fields.HasPickListOption(EntryFields::kShowPaths))
    shown = keywords.GetSelectionText();
  else if (last >= 0 && keywords.FindID(last))
    shown = keywords.GetName();
  SetText(shown);
  // Any failed entry beeps and leaves the caret at the end, even when other entries were chosen.
  if (shown.isEmpty() || failed) {
    Beep();
    FocusAtEnd();
  }
}

int32_t EntryFieldChecks::CreateKeyword(const QStringList& elements) {
  Keywords& keywords = *m_dialog.m_pKeywords;
  KeyTree& tree = *m_dialog.m_pKeyTree;
  // All but the last element are resolved as the parent path. The parent must exist, and finding
  // it makes its path available for the question.
  const int32_t father = TreePath<Keywords, KeyTree>(keywords, tree).ResolveFather(elements);
  if (father < 0 || !keywords.FindID(father)) return -1;
  // Only the new name is cut to kMaxKeywordName characters.
  const QString name = elements.last().left(kMaxKeywordName);
  if (!ConfirmNew(u"Wollen Sie das Schlagwort '"_s + keywords.GetPath() + u"/ "_s + name +
                      u"' neu aufnehmen ?"_s,
                  m_dialog))
    return -1;
  const int32_t id = AddTreeNode(keywords, tree, name, father);
  // A created keyword marks the pick lists as changed.
  if (id >= 0) g_bPickListsChanged = true;
  return id;
}

void EntryFieldChecks::CheckLocation(const QString& text) {
  // An emptied field chooses no location; the preset is for a field never filled in.
  if (text.isEmpty()) {
    Value() = -1;
    return;
  }
  const PickListPause pause(m_fields.m_bPickListOn);
  Locations& locations = *m_dialog.m_pLocations;
  QString pathText = text;
  // One trailing "/" is dropped, so "Keller/Regal 2/" resolves like "Keller/Regal 2".
  if (pathText.endsWith(u'/')) pathText.chop(1);
  QStringList elements;
  SplitString(pathText, &elements, u"/", kMaxLocationElements, false);
  int32_t id = TreePath<Locations, LocTree>(locations, *m_dialog.m_pLocTree).Resolve(elements);
  // Unlike keywords, creating a location depends on kNewEntries, and one path is resolved per
  // field.
  if (id < 0 && m_fields.HasPickListOption(EntryFields::kNewEntries)) id = CreateLocation(elements);
  // The value is set even when nothing resolved, then to the negative id from Resolve or
  // CreateLocation.
  Value() = id;
  QString shown;
  if (id >= 0 && locations.FindID(id))
    shown = m_fields.HasPickListOption(EntryFields::kShowPaths) ? locations.GetPath()
                                                                : locations.GetName();
  SetText(shown);
  if (shown.isEmpty()) {
    Beep();
    FocusAtEnd();
  }
}

int32_t EntryFieldChecks::CreateLocation(const QStringList& elements) {
  Locations& locations = *m_dialog.m_pLocations;
  LocTree& tree = *m_dialog.m_pLocTree;
  const int32_t father = TreePath<Locations, LocTree>(locations, tree).ResolveFather(elements);
  if (father < 0 || !locations.FindID(father)) return -1;
  const QString name = elements.last();
  if (!ConfirmNew(u"Wollen Sie den Standort '"_s + locations.GetPath() + u"/ "_s + name +
                      u"' neu aufnehmen ?"_s,
                  m_dialog))
    return -1;
  // The name is taken at full length here.
  return AddTreeNode(locations, tree, name, father);
}
