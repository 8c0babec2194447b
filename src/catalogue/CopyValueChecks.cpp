/*
 * Checks typed or generated inventory numbers, shelf marks and media codes against the settings
 * and against the stored copies. AnyCopy runs a condition on a private Invs. Each check returns at
 * its first failure with a code and a message. Uniqueness is tested after the format rules and
 * excludes the copy's own id, so an edited copy never clashes with itself.
 */
#include "catalogue/CopyValueChecks.h"

#include "catalogue/CopyCodeGenerators.h"
#include "common/Conversions.h"
#include "common/TextHelpers.h"
#include "data/engine/SqlLiterals.h"
#include "data/tables/ConfigRecords.h"
#include "data/tables/Invs.h"

using namespace Qt::StringLiterals;

namespace {

// The earliest inventory year accepted; the latest is the current year.
constexpr int kFirstInvYear = 1900;
// "-" and six digits.
constexpr qsizetype kChecksOwnCodeLength = 7;

} // namespace

CopyValueChecks::CopyValueChecks(Database* db, const ConfigRecords& config)
    : m_config(config), m_pInvs(std::make_unique<Invs>(db)) {}

CopyValueChecks::~CopyValueChecks() = default;

// Conditions are appended as " AND ..." clauses. A copy matches when Find returns more than 0.
bool CopyValueChecks::AnyCopy(const QString& condition) {
  return m_pInvs->Find(condition, -1, QString()) > 0;
}

CopyCheckResult CopyValueChecks::CheckInvNumber(const QString& year, const QString& number,
                                                int32_t copyId, const QString& oldNumber) {
  bool yearOk = false;
  const int yearValue = IsInteger(year, false) ? year.toInt(&yearOk) : 0;
  // Example: "1899", a future year and a non-integer text all give code 1, before the number is
  // looked at.
  if (!yearOk || yearValue < kFirstInvYear || yearValue > GetToday(false).GetYear())
    return {1, u"Die Jahreszahl der Inventarnummer muß vierstellig angegeben werden und kann nicht "
               u"vor 1900 oder in der Zukunft liegen."_s};
  // Digits beyond 32 bits would be read as some other copy's number: refused like no number.
  int32_t value = 0;
  if (!CopyCodeGenerators::ParseInvNumber(number, value))
    return {2, u"Bitte geben Sie eine Inventarnummer ein."_s};
  // A number at or above the first automatic number passes only for an edited copy whose typed
  // text equals its old one. With a first automatic number of 100000, an edited copy holding
  // 100005 may keep "100005" but may not change to "100006". A new copy, whose oldNumber is empty,
  // may use neither.
  if (value >= m_config.m_Misc_FirstAutoInvNumber && (oldNumber.isEmpty() || number != oldNumber))
    return {3,
            u"TAVIK verwaltet die Inventarnummern ab "_s +
                QString::number(m_config.m_Misc_FirstAutoInvNumber) +
                u" selbständig. Korrigieren Sie Ihre Eingabe oder wählen Sie 'automatisch' an."_s};
  // The number goes into the condition as a parsed integer; the mark and the code below go in
  // through SqlLiterals::Quote.
  if (AnyCopy(u" AND InvsTab.InvNumber="_s + QString::number(value) + u" AND InvsTab.InvID<>"_s +
              QString::number(copyId)))
    return {4,
            u"Es existiert bereits ein Medienexemplar mit der Inventarnummer "_s + number + u'.'};
  return {};
}

CopyCheckResult CopyValueChecks::CheckMark(const QString& mark, int32_t copyId, int32_t titleId) {
  if (mark.isEmpty()) return {};
  const QString sameMark = u" AND InvsTab.Mark="_s + SqlLiterals::Quote(mark);
  // Handling 2 makes marks unique per copy. Handling 1 lets copies of the same title share a mark.
  // Any other value checks nothing.
  switch (m_config.m_Misc_MarkHandling) {
    case 2:
      if (AnyCopy(sameMark + u" AND InvsTab.InvID<>"_s + QString::number(copyId)))
        return {2,
                u"Die Signatur '"_s + mark + u"' ist bereits einem Medienexemplar zugeordnet !"_s};
      return {};
    case 1:
      if (AnyCopy(sameMark + u" AND InvsTab.BookID<>"_s + QString::number(titleId)))
        return {3, u"Die Signatur '"_s + mark +
                       u"' ist bereits einem Exemplar eines anderen Medientitels zugeordnet !"_s};
      return {};
    default:
      return {};
  }
}

CopyCheckResult CopyValueChecks::CheckMediaCodes(const QString& code, int32_t copyId,
                                                 int16_t auxCodeLength) {
  if (code.isEmpty()) {
    if (m_config.m_Misc_CardsInAdvance)
      return {4, u"Sie müssen den/die Mediencode(s) eingeben !"_s};
    return {};
  }
  // A leading '-' marks an own code. It is allowed only when cards are printed in advance, must be
  // seven characters with digits after the dash, and must be a number from 1 up to one below the
  // next code. With the next code 120, "-000119" passes and "-000120" gets code 7.
  if (code.startsWith(u'-')) {
    if (!m_config.m_Misc_CardsInAdvance)
      return {5, u"Es dürfen nur Fremd-Mediencodes eingegeben werden. Fremd-Mediencodes dürfen "
                 u"nicht mit einem '-' beginnen."_s};
    if (code.size() != kChecksOwnCodeLength || !IsInteger(QStringView(code).mid(1), false))
      return {6, u"Geben Sie "_s +
                     (m_config.m_Misc_AuxInvCode ? u"entweder einen Fremd-Mediencode oder "_s
                                                 : QString()) +
                     u"einen TAVIK-eigenen Mediencode ein."_s};
    const int32_t number = code.mid(1).toInt();
    if (number < 1 || number >= m_config.m_Misc_NextMCode)
      return {7, code + u" ist kein gültiger Mediencode. Geben bzw. scannen Sie hier nur Codes von "
                        u"im voraus gedruckten Etiketten ein."_s};
  } else {
    // Without a dash the code is foreign. It needs the foreign-code option, may contain no blanks,
    // and must have auxCodeLength characters when auxCodeLength is above 0.
    if (!m_config.m_Misc_AuxInvCode)
      return {8, u"Es dürfen nur TAVIK-eigene Mediencodes eingegeben werden."_s};
    if (code.contains(u' ')) return {1, u"Fremd-Mediencodes dürfen keine Leerzeichen enthalten."_s};
    if (auxCodeLength > 0 && code.size() != auxCodeLength)
      return {2, u"Es dürfen nur "_s + QString::number(auxCodeLength) +
                     u"-stellige Fremd-Mediencodes eingegeben werden, da bereits ein oder mehrere "
                     u"solche eingegeben wurden."_s};
  }
  if (AnyCopy(u" AND InvsTab.MCode="_s + SqlLiterals::Quote(code) + u" AND InvsTab.InvID<>"_s +
              QString::number(copyId)))
    return {3, u"Es existiert bereits ein Medienexemplar mit dem Mediencode "_s + code + u'.'};
  return {};
}

int16_t CopyValueChecks::StoredForeignCodeLength() {
  // The first matching copy's code stands for the length of all stored foreign codes.
  if (!AnyCopy(u" AND Len(MCode)>0 AND Left(MCode,1)<>'-'"_s)) return -1;
  return static_cast<int16_t>(m_pInvs->GetMCode().size());
}
