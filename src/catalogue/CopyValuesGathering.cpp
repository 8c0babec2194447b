/*
 * Turns the copies panel's fields into one GatheredCopy for each copy to write. GatherCopies
 * derives each copy's year, number, mark and media code from the dialog's methods. Where a method
 * asks copy by copy, it hands the value to AskCopyValues. That method reopens VMCopyEntryDlg until
 * the entries pass the dialog's checks and clash with no copy already accepted. Its answer decides
 * whether gathering goes on, stops with the accepted copies, or drops everything.
 */
#include "catalogue/CopyValuesGathering.h"

#include "catalogue/CopiesWriter.h"
#include "catalogue/CopyCodeGenerators.h"
#include "catalogue/VMCopiesDlg.h"
#include "catalogue/VMCopyEntryDlg.h"
#include "common/Conversions.h"
#include "data/tables/Books.h"
#include "data/tables/Config.h"
#include "data/tables/ConfigRecords.h"
#include "platform/Platform.h"
#include "ui/VMMessageDlg.h"

#include <algorithm>

using namespace Qt::StringLiterals;

bool CopyValuesGathering::GatherCopies(const std::vector<EditedCopy>& edited,
                                       std::vector<GatheredCopy>& copies) {
  const ConfigRecords& config = *g_pConfigSet;
  // New copies take the panel's count; edited copies get one value each, in the given order.
  const int32_t count = edited.empty() ? m_dlg.m_nCount : static_cast<int32_t>(edited.size());
  const bool several = count > 1;
  const bool codeOption = m_dlg.MCodeOptionOn();
  const QString year = m_dlg.FieldText(VMCopiesDlg::kInvYearEdit);
  int32_t number = 0;
  CopyCodeGenerators::ParseInvNumber(m_dlg.FieldText(VMCopiesDlg::kInvNumberEdit), number);
  const auto thisYear = static_cast<int16_t>(GetToday(false).GetYear());
  const QString mark = m_dlg.FieldText(VMCopiesDlg::kMarkEdit);
  const QString prefix = m_dlg.FieldText(VMCopiesDlg::kMarkPrefixEdit);
  const QString counter = m_dlg.FieldText(VMCopiesDlg::kMarkCounterEdit);
  const QString postfix = m_dlg.FieldText(VMCopiesDlg::kMarkPostfixEdit);
  const QString code = m_dlg.FieldText(VMCopiesDlg::kMCodeEdit);
  // A number is asked even for a single copy. Marks and codes are asked only for several copies,
  // and marks only when the mark field is switched on.
  const bool askNumber = m_dlg.m_nInvNumMethod == 2;
  const bool askMark = config.m_Inv_Mark && several && m_dlg.m_nMarkMethod == 2;
  const bool askCode = codeOption && several && m_dlg.m_nMCodeMethod == 2;

  copies.clear();
  copies.reserve(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) {
    const EditedCopy* copy = edited.empty() ? nullptr : &edited[static_cast<size_t>(i)];
    GatheredCopy value;
    // Method 0 gives this year and an automatic number. Method 1 gives every copy the typed
    // number. Method 3 adds the index to the typed number, so 500 gives 500, 501, 502. Method 4
    // keeps each edited copy's own year and number; for new copies they stay at their defaults.
    switch (m_dlg.m_nInvNumMethod) {
      case 0:
        value.year = thisYear;
        value.autoNumber = true;
        break;
      case 1:
      case 3:
        value.year = year.toShort();
        value.number = m_dlg.m_nInvNumMethod == 1 ? number : number + i;
        break;
      case 4:
        if (copy != nullptr) {
          value.year = copy->year;
          value.number = copy->number;
        }
        break;
      default:
        break;
    }
    if (config.m_Inv_Mark) {
      // A single copy always takes the typed mark. With several copies, method 1 repeats the mark,
      // method 3 builds the prefix, the counter for index i and the postfix, and method 4 keeps
      // the edited copy's mark.
      if (!several || m_dlg.m_nMarkMethod == 1) {
        value.mark = mark;
      } else if (m_dlg.m_nMarkMethod == 3) {
        value.mark = prefix + CopyCodeGenerators::FormatMarkCounter(counter, i) + postfix;
      } else if (m_dlg.m_nMarkMethod == 4 && copy != nullptr) {
        value.mark = copy->mark;
      }
    }
    if (codeOption) {
      if (!several) {
        value.mcode = code;
      } else if (m_dlg.m_nMCodeMethod == 3) {
        value.mcode = CopyCodeGenerators::IncrementCodeText(code, i);
      } else if (m_dlg.m_nMCodeMethod == 4 && copy != nullptr) {
        value.mcode = copy->mcode;
      }
    }
    if (askNumber || askMark || askCode) {
      const EntryAnswer answer =
          AskCopyValues(i, count, copy, value, copies, askNumber, askMark, askCode);
      if (answer == EntryAnswer::WriteNothing) return false;
      // WriteEarlier ends the loop before this copy is added, so copies holds only the copies
      // accepted before it.
      if (answer == EntryAnswer::WriteEarlier) break;
    }
    copies.push_back(value);
  }
  return !copies.empty();
}

CopyValuesGathering::EntryAnswer
CopyValuesGathering::AskCopyValues(int32_t index, int32_t count, const EditedCopy* copy,
                                   GatheredCopy& value, const std::vector<GatheredCopy>& earlier,
                                   bool askNumber, bool askMark, bool askCode) {
  // A new copy is checked with id -1 and an empty old number, so it cannot take a number in the
  // automatic range.
  const int32_t copyId = copy != nullptr ? copy->invId : -1;
  const QString oldNumber = copy != nullptr ? QString::number(copy->number) : QString();
  // An automatic number shows the one it will most likely get.
  QString year = askNumber ? QString() : QString::number(value.year);
  // The sum is taken in 64 bits, so a next automatic number near the 32-bit limit plus the index
  // cannot overflow.
  QString number =
      askNumber ? QString()
                : QString::number(value.autoNumber
                                      ? int64_t{g_pConfigSet->m_Misc_NextAutoInvNumber} + index
                                      : int64_t{value.number});
  QString mark = value.mark;
  QString code = value.mcode;
  // A value an earlier copy already has is refused, naming that copy (counted from 1).
  const auto givenBefore = [this, &earlier](const auto& same, const QString& what) {
    const auto found = std::find_if(earlier.begin(), earlier.end(), same);
    if (found == earlier.end()) return false;
    VMMessageDlg::ShowNotice(u"Sie haben "_s + what + u" bereits dem einzutragenden Exemplar "_s +
                                 QString::number(found - earlier.begin() + 1) + u" zugewiesen !"_s,
                             &m_dlg);
    return true;
  };
  for (;;) {
    // Each pass rebuilds the entry with the last typed, trimmed values, so a refused entry comes
    // back as it was typed.
    VMCopyEntryDlg entry(static_cast<int16_t>(index), static_cast<int16_t>(count), year, number,
                         mark, code, askNumber, askMark, askCode, m_dlg.m_nAuxCodeLength, &m_dlg);
    if (entry.DoModal() != IDOK) {
      // Cancelling at the first copy leaves nothing to write. At a later copy, answer 2 to the
      // question keeps the copies accepted so far.
      if (index == 0) return EntryAnswer::WriteNothing;
      VMMessageDlg question(u"Sollen die Exemplare, für die die Eingaben bereits akzeptiert "
                            u"wurden, eingetragen werden ?"_s,
                            u"Nein"_s, u"Ja"_s, QString(), &m_dlg);
      return question.DoModal() == 2 ? EntryAnswer::WriteEarlier : EntryAnswer::WriteNothing;
    }
    year = entry.InvYear().trimmed();
    number = entry.InvNumber().trimmed();
    mark = entry.Mark().trimmed();
    code = entry.MCode().trimmed();
    int32_t parsed = 0;
    if (askNumber) {
      // A refusal from the dialog's check reopens the entry. ParseInvNumber runs only after the
      // number was accepted.
      if (m_dlg.CheckInvNumber(year, number, copyId, oldNumber) != 0) continue;
      CopyCodeGenerators::ParseInvNumber(number, parsed);
      // Earlier copies with an automatic number never clash, because their number is not known
      // yet.
      if (givenBefore(
              [parsed](const GatheredCopy& c) { return !c.autoNumber && c.number == parsed; },
              u"die Inventarnummer "_s + number))
        continue;
    }
    if (askMark) {
      if (m_dlg.CheckMark(mark, copyId, m_dlg.m_pBooks->GetBookID()) != 0) continue;
      if (givenBefore([&mark](const GatheredCopy& c) { return !mark.isEmpty() && c.mark == mark; },
                      u"die Signatur '"_s + mark + u"'"_s))
        continue;
    }
    if (askCode) {
      if (m_dlg.CheckMediaCodes(code, copyId) != 0) continue;
      if (givenBefore([&code](const GatheredCopy& c) { return !code.isEmpty() && c.mcode == code; },
                      u"den Mediencode '"_s + code + u"'"_s))
        continue;
    }
    // The values are stored only after every asked field passed, so a refusal leaves value as
    // GatherCopies built it.
    if (askNumber) {
      value.year = year.toShort();
      value.number = parsed;
    }
    if (askMark) value.mark = mark;
    if (askCode) value.mcode = code;
    return EntryAnswer::Accepted;
  }
}
