/*
 * Classifies, checks and formats the codes typed or scanned into code fields. A prefix character
 * marks a command, user, media or password code, followed by at least kCodeDigits ASCII digits.
 * Text without a prefix is a number, a user name or, with foreign codes enabled, a foreign media
 * code. ParseCode is called as the input grows, trims or clears it in place and tells the caller
 * which step comes next. FormatNumber and FormatUserCode build code texts from numbers, looking up
 * users and copies. LibraryForeignCodeForm learns the shape of foreign codes once from stored
 * media codes and keeps it in g_ForeignCodeForm.
 */
#include "services/CodeEntry.h"

#include "common/CodeEntryState.h"
#include "common/Conversions.h"
#include "data/engine/Database.h"
#include "data/engine/Statement.h"
#include "data/tables/Invs.h"
#include "data/tables/Users.h"
#include "platform/Platform.h"
#include "platform/SystemServices.h"

#include <algorithm>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

// First characters that make a text without prefix a number: the blank, the digits and these.
constexpr QStringView kNumberStarters = u" 0123456789,;.:-_<>#'+*~´?\\=}])[({/&%$§!^°@|`";

// Only '0'..'9' count; other Unicode digits do not.
bool IsAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

bool HasAsciiDigit(const QString& text) {
  for (QChar c : text)
    if (IsAsciiDigit(c)) return true;
  return false;
}

// Only the first character of each prefix is compared; 0 means the character is no prefix.
int16_t KindOfPrefix(QChar first) {
  if (first == kCommandPrefix[0]) return CODE_COMMAND;
  if (first == kUserCodePrefix[0]) return CODE_USER;
  if (first == kMediaCodePrefix[0]) return CODE_MEDIA;
  if (first == kPasswordPrefix[0]) return CODE_PASSWORD;
  return 0;
}

// The value of a run of ASCII digits; empty beyond the 32-bit range.
std::optional<int32_t> DigitsValue(const QString& digits) {
  // The value is checked after each digit, so a long run stops early without overflowing. E.g.
  // "2147483647" is read, while "2147483648" gives nullopt.
  int64_t value = 0;
  for (QChar c : digits) {
    value = value * 10 + (c.unicode() - u'0');
    if (value > std::numeric_limits<int32_t>::max()) return std::nullopt;
  }
  return static_cast<int32_t>(value);
}

// Zeros are added on the left up to kCodeDigits; longer numbers are kept whole.
QString Padded(int64_t number) { return QString::number(number).rightJustified(kCodeDigits, u'0'); }

} // namespace

bool IsCodePrefix(QChar c) { return KindOfPrefix(c) != 0; }

QString FormatNumber(int32_t number, int16_t kind, bool barcode) {
  QString text;
  switch (kind) {
    case CODE_USER: {
      // An unknown user gives an empty text. FormatUserCode adds any barcode asterisks itself, so
      // the return here skips the wrapping at the end.
      Users users(g_pDatabase);
      if (!users.SelectByID(number)) return {};
      return FormatUserCode(users, barcode);
    }
    case CODE_MEDIA: {
      Invs copies(g_pDatabase);
      if (copies.FindID(number)) {
        // A stored code is used exactly as stored: a padded foreign code could not be read back.
        text = copies.GetMCode();
        break;
      }
      // Without a stored copy the code is built from the number like a new one, after the message.
      AfxMessageBox(u"Interner Fehler: Falsche InvID in Prozedur FormatNumber()"_s);
      text = kMediaCodePrefix + Padded(number);
      break;
    }
    case CODE_NEWMEDIA:
      text = kMediaCodePrefix + Padded(number);
      break;
    case CODE_PASSWORD:
      text = kPasswordPrefix + Padded(number);
      break;
    case CODE_COMMAND:
      text = kCommandPrefix + Padded(number);
      break;
    default:
      text = Padded(number);
      break;
  }
  return barcode ? u'*' + text + u'*' : text;
}

QString FormatUserCode(const Users& users, bool barcode) {
  // The number is the user code times ten plus the card's exemplar digit, e.g. code 123 with
  // exemplar 9 gives 1239. When printing a replacement card the digit wraps round to 0, giving
  // 1230.
  int64_t digit = users.GetCardExemplar();
  if (g_ReplacementCardPrinting) digit = (digit + 1) % 10;
  const QString text = kUserCodePrefix + Padded(int64_t{users.GetUserCode()} * 10 + digit);
  return barcode ? u'*' + text + u'*' : text;
}

QString RefusalMessage(int16_t accepted) {
  QString kinds;
  // Each accepted kind adds its name and ", ", and chop(2) removes the last separator. Names are
  // offered only together with user codes.
  if (accepted & CODE_USER) kinds += u"Benutzercodes, "_s;
  if ((accepted & CODE_USERNAME) && (accepted & CODE_USER)) kinds += u"Benutzernamen, "_s;
  if (accepted & CODE_MEDIA) kinds += u"Medien-Codes, "_s;
  if (accepted & CODE_PASSWORD) kinds += u"Paßwörter, "_s;
  if (accepted & CODE_COMMAND) kinds += u"Barcode-Kommandos, "_s;
  QString message = u"Bitte geben Sie hier nur "_s + kinds;
  message.chop(2);
  return message + u" ein.\n\nBeachten Sie bitte bei manueller Eingabe: Benutzercodes beginnen mit "
                   u"einem Pluszeichen, Medien-Codes mit einem Bindestrich und Paßwörter mit "
                   u"einem Punkt."_s;
}

ParsedCode ParseCode(QString& input, int16_t accepted, const CodeEntryOptions& options) {
  ParsedCode result;
  if (input.isEmpty()) return result;

  const QChar first = input[0];
  bool foreign = false;
  // A text without prefix is a foreign media code when foreign codes are enabled and either it
  // holds a digit or names are not accepted. Otherwise its first character decides between number
  // and user name.
  int16_t kind = KindOfPrefix(first);
  if (kind == 0) {
    if (options.foreignCodes && (HasAsciiDigit(input) || !(accepted & CODE_USERNAME))) {
      kind = CODE_MEDIA;
      foreign = true;
    } else {
      kind = kNumberStarters.contains(first) ? CODE_NUMBER : CODE_USERNAME;
    }
  }
  result.kind = kind;

  if (!(accepted & kind)) {
    // The input is cleared, so the operator starts over after the message.
    input.clear();
    result.step = ParsedCode::Step::Refused;
    result.message = RefusalMessage(accepted);
    return result;
  }

  // With a terminating space the code is complete only once its blank arrives, or once the entry
  // is ended; until then the result is returned with no step.
  if (options.terminatingSpace && kind != CODE_USERNAME) {
    if (input.endsWith(u' ')) {
      input.chop(1);
    } else if (!options.ended) {
      return result;
    }
  }

  // A beep, then the last character is dropped, and result is returned as it stands, kind set and
  // step unchanged.
  const auto dropLastCharacter = [&] {
    Platform::Instance().MessageBeep(MB_ICONEXCLAMATION);
    input.chop(1);
    return result;
  };

  // Checked for each new character: in number-like kinds a non-digit after the first character is
  // dropped. Foreign media codes and names may hold any character.
  const bool digitsOnly = kind != CODE_USERNAME && !(kind == CODE_MEDIA && options.foreignCodes);
  if (digitsOnly && input.size() > 1 && !IsAsciiDigit(input.back())) return dropLastCharacter();

  if (kind == CODE_USERNAME) {
    // A name is looked up only once the operator has typed a blank behind it, or ended it.
    const bool blank = input.endsWith(u' ');
    if (!blank && !options.ended) return result;
    result.step = ParsedCode::Step::UserName;
    result.name = blank ? input.chopped(1) : input;
    return result;
  }
  if (foreign) {
    result.step = ParsedCode::Step::ForeignMedia;
    return result;
  }

  // For a prefixed code, digits is everything after the prefix. For an unprefixed number it is
  // everything after its first character.
  const QString digits = input.mid(1);
  for (QChar c : digits) {
    if (!IsAsciiDigit(c)) return dropLastCharacter();
  }
  // Fewer than kCodeDigits digits means the code is not complete yet.
  if (digits.size() < kCodeDigits) return result;
  result.step = ParsedCode::Step::Number;
  result.digits = digits;
  // number stays empty when the digits exceed the 32-bit range, while digits keeps the text.
  result.number = DigitsValue(digits);
  return result;
}

bool HasCodeForm(QStringView keys, const CodeEntryOptions& options,
                 const ForeignCodeForm& foreign) {
  // Scanners end a code with a blank where the setting asks for one, some without it.
  QStringView code = keys;
  // One trailing blank is dropped, so keys that end with it or without it are judged the same.
  if (code.endsWith(u' ')) code.chop(1);
  if (code.isEmpty()) return false;
  if (IsCodePrefix(code.front())) {
    const QStringView digits = code.sliced(1);
    return digits.size() >= kCodeDigits && std::all_of(digits.begin(), digits.end(), IsAsciiDigit);
  }
  if (!options.foreignCodes) return false;
  // Without a terminating space a foreign code has no end marker, so its length must match a
  // learned length first.
  if (!options.terminatingSpace && !foreign.HasLength(code.size())) return false;
  return foreign.Writes(code);
}

// Finds any prefix followed by at least kCodeDigits digits anywhere in text; digits after the
// first kCodeDigits only lengthen the run.
bool HoldsCode(QStringView text) {
  for (qsizetype at = 0; at < text.size(); ++at) {
    if (!IsCodePrefix(text[at])) continue;
    qsizetype digits = 0;
    while (at + 1 + digits < text.size() && IsAsciiDigit(text[at + 1 + digits]))
      ++digits;
    if (digits >= kCodeDigits) return true;
  }
  return false;
}

// Shorter than kCodeDigits only 0..5 pass; at exactly kCodeDigits the number must start with '1';
// longer numbers always pass.
bool IsValidCommandNumber(int32_t number) {
  const qsizetype digits = LongToStr(number).size();
  if (digits < kCodeDigits) return number >= 0 && number <= 5;
  if (digits == kCodeDigits) return LongToStr(number).startsWith(u'1');
  return true;
}

const ForeignCodeForm& LibraryForeignCodeForm(Database* db) {
  // After the first call db is no longer read, since the cached form is returned.
  if (g_ForeignCodeForm.Known()) return g_ForeignCodeForm;
  // Own codes are most of them and are left out at once; a code that begins with another prefix
  // is read as that kind, never as a foreign code.
  Statement codes(*db,
                  u"SELECT DISTINCT MCode FROM InvsTab WHERE length(MCode) > 0 AND "
                  u"substr(MCode, 1, 1) <> '-'"_s,
                  Statement::Dialect::Native);
  ForeignCodeForm form;
  while (codes.Step()) {
    const QString code = codes.ColumnText(0);
    // The query already removed empty codes and those starting with '-', so front() is safe. Codes
    // starting with another prefix are dropped here.
    if (!IsCodePrefix(code.front())) form.Learn(code);
  }
  g_ForeignCodeForm = form;
  return g_ForeignCodeForm;
}
