/*
 * Registers on a SQLite connection the JET collation and scalar functions that reproduce Jet's
 * string, number and date functions, each a plain SQLite callback. Text arrives as UTF-8 and is
 * handled as byte ranges; Advance and CountChars walk it by skipping continuation bytes, so every
 * position and length counts characters, not bytes. Results are copied out with SQLITE_TRANSIENT.
 * Every function but IsNull returns NULL for a NULL argument, and negative counts raise Jet's
 * invalid-call error. Like caches its compiled pattern for the statement through SQLite's auxdata.
 */
#include "data/engine/JetFunctions.h"

#include "data/engine/DbException.h"
#include "data/engine/DbValue.h"
#include "data/engine/JetLikePattern.h"
#include "data/engine/JetText.h"

#include <QString>

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace JetFunctions {

namespace {

using Bytes = const unsigned char*;

// A non-owning view of an argument's UTF-8 bytes, read as unsigned so that lead and continuation
// bytes test correctly against 0x80 and 0xC0.
struct Text {
  const char* data;
  int size;
  Bytes begin() const { return reinterpret_cast<Bytes>(data); }
  Bytes end() const { return begin() + size; }
};

// The text is fetched before the byte count, as SQLite requires, so the count matches the UTF-8
// form; a NULL pointer becomes an empty view.
Text ArgText(sqlite3_value* v) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(v));
  return {text ? text : "", sqlite3_value_bytes(v)};
}

bool AnyNull(int argc, sqlite3_value** argv) {
  for (int i = 0; i < argc; ++i)
    if (sqlite3_value_type(argv[i]) == SQLITE_NULL) return true;
  return false;
}

// The bytes are copied because callers pass pointers into argument text or into a temporary
// QByteArray that is gone once the callback returns.
void ResultText(sqlite3_context* ctx, const char* data, int64_t size) {
  sqlite3_result_text64(ctx, data, static_cast<sqlite3_uint64>(size), SQLITE_TRANSIENT,
                        SQLITE_UTF8);
}

void ResultQString(sqlite3_context* ctx, const QString& s) {
  const QByteArray utf8 = s.toUtf8();
  ResultText(ctx, utf8.constData(), utf8.size());
}

void InvalidCall(sqlite3_context* ctx) {
  sqlite3_result_error(ctx, "Invalid procedure call or argument.", -1);
}

// The byte position after n characters from p (or end).
Bytes Advance(Bytes p, Bytes end, int64_t n) {
  // Steps over one lead byte and then any continuation bytes (10xxxxxx); an n beyond the text
  // stops at end. Advancing "héllo" by 2 passes 'h' (1 byte) and 'é' (2 bytes), giving byte offset
  // 3.
  while (n > 0 && p < end) {
    ++p;
    while (p < end && (*p & 0xC0) == 0x80)
      ++p;
    --n;
  }
  return p;
}

// Counts every byte that is not a continuation byte, so each character counts once: "héllo" is 6
// bytes and 5 characters.
int64_t CountChars(Bytes p, Bytes end) {
  int64_t n = 0;
  for (; p < end; ++p)
    if ((*p & 0xC0) != 0x80) ++n;
  return n;
}

void Left(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  if (AnyNull(argc, argv)) return sqlite3_result_null(ctx);
  const int64_t n = sqlite3_value_int64(argv[1]);
  if (n < 0) return InvalidCall(ctx);
  const Text s = ArgText(argv[0]);
  // The result ends where n characters end; an n beyond the length gives the whole text, and 0
  // gives an empty text.
  ResultText(ctx, s.data, Advance(s.begin(), s.end(), n) - s.begin());
}

void Right(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  if (AnyNull(argc, argv)) return sqlite3_result_null(ctx);
  const int64_t n = sqlite3_value_int64(argv[1]);
  if (n < 0) return InvalidCall(ctx);
  const Text s = ArgText(argv[0]);
  // Skips all but the last n characters: for "héllo" and n = 2, total is 5, Advance passes 3
  // characters and "lo" remains; an n at or above the total keeps the whole text.
  const int64_t total = CountChars(s.begin(), s.end());
  const Bytes from = Advance(s.begin(), s.end(), total > n ? total - n : 0);
  ResultText(ctx, reinterpret_cast<const char*>(from), s.end() - from);
}

// Mid(text, start[, length]): start counts from 1.
void Mid(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  if (AnyNull(argc, argv)) return sqlite3_result_null(ctx);
  const int64_t start = sqlite3_value_int64(argv[1]);
  // Without a length, INT64_MAX lets Advance run to the end of the text.
  const int64_t length = argc > 2 ? sqlite3_value_int64(argv[2]) : INT64_MAX;
  if (start < 1 || length < 0) return InvalidCall(ctx);
  const Text s = ArgText(argv[0]);
  // A start beyond the text puts from at end and gives an empty text, not an error. Mid("abcdef",
  // 2, 3): from skips 1 character, to passes 3 more, giving "bcd".
  const Bytes from = Advance(s.begin(), s.end(), start - 1);
  const Bytes to = Advance(from, s.end(), length);
  ResultText(ctx, reinterpret_cast<const char*>(from), to - from);
}

void Len(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
  const Text s = ArgText(argv[0]);
  sqlite3_result_int64(ctx, CountChars(s.begin(), s.end()));
}

// Reads one character and moves p past it; a text comparison folds ASCII through the table and
// other characters through FoldCase, while a binary comparison returns the code point unchanged.
inline char32_t NextFolded(Bytes& p, Bytes end, bool text) {
  if (*p < 0x80) return text ? JetText::kAsciiLower[*p++] : *p++;
  const char32_t c = JetText::DecodeUtf8(p, end);
  return text ? JetText::FoldCase(c) : c;
}

// InStr([start,] text, sought[, compare]): the character position of sought in text from start
// on, 0 when it does not occur.
void InStr(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  if (AnyNull(argc, argv)) return sqlite3_result_null(ctx);
  int64_t start = 1;
  int first = 0;
  // With three or four arguments the first is the start; with two, text and sought come first.
  if (argc >= 3) {
    start = sqlite3_value_int64(argv[0]);
    first = 1;
  }
  // Compare defaults to text; only a fourth argument of 0 selects binary.
  const bool text = argc < 4 || sqlite3_value_int64(argv[3]) != 0;
  if (start < 1) return InvalidCall(ctx);
  const Text hay = ArgText(argv[first]);
  const Text needle = ArgText(argv[first + 1]);
  // An empty text gives 0, even for an empty sought string.
  if (hay.size == 0) return sqlite3_result_int64(ctx, 0);
  // An empty sought string is found at start itself if start is at most one past the last
  // character: for "abc", start 4 gives 4 and start 5 gives 0.
  if (needle.size == 0)
    return sqlite3_result_int64(ctx, start <= CountChars(hay.begin(), hay.end()) + 1 ? start : 0);
  // Tries each character position from start on; position counts characters, so the result is
  // 1-based whatever the byte widths. InStr(3, "abcabc", "bc") fails at positions 3 and 4 and
  // returns 5.
  int64_t position = start;
  for (Bytes p = Advance(hay.begin(), hay.end(), start - 1); p < hay.end();
       p = Advance(p, hay.end(), 1), ++position) {
    Bytes h = p;
    Bytes n = needle.begin();
    bool match = true;
    while (n < needle.end()) {
      // Running out of text before sought is used up counts as a mismatch.
      if (h >= hay.end() || NextFolded(h, hay.end(), text) != NextFolded(n, needle.end(), text)) {
        match = false;
        break;
      }
    }
    if (match) return sqlite3_result_int64(ctx, position);
  }
  sqlite3_result_int64(ctx, 0);
}

// StrComp(a, b[, compare]): -1, 0 or 1.
void StrComp(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  if (AnyNull(argc, argv)) return sqlite3_result_null(ctx);
  // As in InStr, only an explicit compare of 0 makes the comparison binary.
  const bool text = argc < 3 || sqlite3_value_int64(argv[2]) != 0;
  const Text a = ArgText(argv[0]);
  const Text b = ArgText(argv[1]);
  int r;
  if (text) {
    r = JetText::Compare(a.data, static_cast<size_t>(a.size), b.data, static_cast<size_t>(b.size));
  } else {
    // UTF-8 byte order is code point order.
    r = std::memcmp(a.data, b.data, static_cast<size_t>(std::min(a.size, b.size)));
    // Equal prefixes put the shorter text first: "ab" against "abc" gives -1.
    if (r == 0) r = a.size - b.size;
  }
  sqlite3_result_int(ctx, r < 0 ? -1 : (r > 0 ? 1 : 0));
}

void UCase(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
  const Text s = ArgText(argv[0]);
  // Case conversion goes through QString, so it covers all of Unicode, not only ASCII, and the
  // result can differ in byte length from the input.
  ResultQString(ctx, QString::fromUtf8(s.data, s.size).toUpper());
}

void LCase(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
  const Text s = ArgText(argv[0]);
  ResultQString(ctx, QString::fromUtf8(s.data, s.size).toLower());
}

// Trim, LTrim, RTrim remove blanks (only blanks, as Jet does).
template <bool kLeft, bool kRight>
void TrimBlanks(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
  const Text s = ArgText(argv[0]);
  int from = 0;
  int to = s.size;
  // kLeft and kRight are fixed per instantiation: Trim scans both ends, LTrim only the left, RTrim
  // only the right; an all-blank text gives an empty text.
  if (kLeft)
    while (from < to && s.data[from] == ' ')
      ++from;
  if (kRight)
    while (to > from && s.data[to - 1] == ' ')
      --to;
  ResultText(ctx, s.data + from, to - from);
}

// Val(text): the number at the start of the text; blanks, tabs and line feeds inside it are
// skipped, "&H" and "&O" introduce hexadecimal and octal numbers; 0 when there is none.
double ParseVal(const char* p, const char* end) {
  // Also skips carriage returns; Val ignores these characters anywhere inside a number, not only
  // before it.
  auto skip = [&] {
    while (p < end && (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r'))
      ++p;
  };
  skip();
  // Either case of the letter selects the base: "&HFF" gives 255.
  if (end - p >= 2 && p[0] == '&' && (p[1] == 'H' || p[1] == 'h' || p[1] == 'O' || p[1] == 'o')) {
    const int base = (p[1] == 'H' || p[1] == 'h') ? 16 : 8;
    p += 2;
    int64_t value = 0;
    // Digits accumulate until the first one that does not belong to the base, so "&O78" reads 7;
    // "&HFFFFFFFF" is 4294967295 and comes out as -1 after the 32-bit cast.
    for (;; ++p) {
      skip();
      if (p >= end) break;
      const char c = *p;
      int digit = -1;
      if (c >= '0' && c <= '9') digit = c - '0';
      if (base == 16 && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
      if (base == 16 && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
      if (digit < 0 || digit >= base) break;
      value = value * base + digit;
      // Reading stops once the value needs more than 32 bits.
      if (value > 0xFFFFFFFFLL) break;
    }
    // Jet reads up to 32 bits as a signed long.
    return static_cast<double>(static_cast<int32_t>(static_cast<uint32_t>(value)));
  }
  // Builds a plain string for strtod from the sign, digits, at most one point and one exponent,
  // dropping white space: " 1 2.5e3x" becomes "12.5e3" and gives 12500.
  std::string number;
  if (p < end && (*p == '+' || *p == '-')) number += *p++;
  bool point = false;
  bool exponent = false;
  for (; p < end; ++p) {
    const char c = *p;
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r') continue;
    if (c >= '0' && c <= '9') {
      number += c;
    } else if (c == '.' && !point && !exponent) {
      point = true;
      number += c;
    } else if ((c == 'e' || c == 'E' || c == 'd' || c == 'D') && !exponent) {
      // D is also accepted as the exponent letter and is written as the e strtod reads, so "12D3"
      // gives 12000; a point after the exponent ends the number.
      exponent = true;
      number += 'e';
      if (p + 1 < end && (p[1] == '+' || p[1] == '-')) number += *++p;
    } else {
      break;
    }
  }
  char* stop = nullptr;
  // strtod reads nothing from an empty string or a lone sign, so text with no number gives 0; an
  // overflow to infinity also gives 0.
  const double value = std::strtod(number.c_str(), &stop);
  return std::isfinite(value) ? value : 0.0;
}

void Val(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
  const Text s = ArgText(argv[0]);
  sqlite3_result_double(ctx, ParseVal(s.data, s.data + s.size));
}

// Unlike the other functions, a NULL argument gives 1 rather than NULL.
void IsNull(sqlite3_context* ctx, int, sqlite3_value** argv) {
  sqlite3_result_int(ctx, sqlite3_value_type(argv[0]) == SQLITE_NULL ? 1 : 0);
}

// DateValue(date text or stored date): the day at 00:00.
void DateValue(sqlite3_context* ctx, int, sqlite3_value** argv) {
  OleDate date;
  // A number is taken as a stored date value; text, and any other type, is parsed as date text.
  switch (sqlite3_value_type(argv[0])) {
    case SQLITE_NULL:
      return sqlite3_result_null(ctx);
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
      date = OleDate(sqlite3_value_double(argv[0]));
      break;
    default: {
      const Text s = ArgText(argv[0]);
      date = DbValue::ParseDateText(QString::fromUtf8(s.data, s.size));
    }
  }
  // An invalid date stops the query with Jet's type-mismatch error rather than giving NULL.
  if (!date.IsValid())
    return sqlite3_result_error(ctx, "Data type mismatch in criteria expression.", -1);
  sqlite3_result_double(ctx, date.DatePart().value());
}

// The destructor SQLite calls when it discards the cached pattern.
void DeletePattern(void* p) { delete static_cast<JetLikePattern*>(p); }

// like(pattern, subject): "subject LIKE pattern". The compiled pattern is kept for the statement.
void Like(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  if (AnyNull(argc, argv)) return sqlite3_result_null(ctx);
  // Slot 0 holds the pattern compiled from argument 0 for as long as SQLite keeps it for this
  // statement.
  auto* pattern = static_cast<JetLikePattern*>(sqlite3_get_auxdata(ctx, 0));
  if (!pattern) {
    const Text p = ArgText(argv[0]);
    pattern = new JetLikePattern(p.data, static_cast<size_t>(p.size));
    sqlite3_set_auxdata(ctx, 0, pattern, DeletePattern);
    // SQLite may drop the pattern at once (for a pattern that is not constant): read it again.
    pattern = static_cast<JetLikePattern*>(sqlite3_get_auxdata(ctx, 0));
    if (!pattern) {
      // Falls back to a pattern that lives for this call only.
      const JetLikePattern once(p.data, static_cast<size_t>(p.size));
      const Text s = ArgText(argv[1]);
      return sqlite3_result_int(ctx, once.Matches(s.data, static_cast<size_t>(s.size)) ? 1 : 0);
    }
  }
  const Text s = ArgText(argv[1]);
  sqlite3_result_int(ctx, pattern->Matches(s.data, static_cast<size_t>(s.size)) ? 1 : 0);
}

// Collating callback for JET: SQLite passes both texts as UTF-8 byte ranges that are not
// terminated, so their lengths go along.
int Collate(void*, int na, const void* a, int nb, const void* b) {
  return JetText::Compare(static_cast<const char*>(a), static_cast<size_t>(na),
                          static_cast<const char*>(b), static_cast<size_t>(nb));
}

using Function = void (*)(sqlite3_context*, int, sqlite3_value**);

} // namespace

// Registration stops at the first failure and throws with the connection's message; what was
// registered before that stays registered.
void Register(sqlite3* db) {
  auto check = [db](int rc) {
    if (rc != SQLITE_OK) throw DbException(QString::fromUtf8(sqlite3_errmsg(db)), rc);
  };
  check(sqlite3_create_collation_v2(db, JetText::kCollationName, SQLITE_UTF8, nullptr, Collate,
                                    nullptr));
  struct Entry {
    const char* name;
    int args;
    Function function;
  };
  // Several entries share a name with different argument counts, and SQLite picks one by the count
  // in the call; a count not listed, such as Mid with four arguments, fails to prepare.
  // Registering like with two arguments replaces SQLite's own LIKE operator.
  const Entry entries[] = {
      {"Left", 2, Left},
      {"Right", 2, Right},
      {"Mid", 2, Mid},
      {"Mid", 3, Mid},
      {"Len", 1, Len},
      {"InStr", 2, InStr},
      {"InStr", 3, InStr},
      {"InStr", 4, InStr},
      {"StrComp", 2, StrComp},
      {"StrComp", 3, StrComp},
      {"UCase", 1, UCase},
      {"LCase", 1, LCase},
      {"Trim", 1, TrimBlanks<true, true>},
      {"LTrim", 1, TrimBlanks<true, false>},
      {"RTrim", 1, TrimBlanks<false, true>},
      {"Val", 1, Val},
      {"IsNull", 1, IsNull},
      {"DateValue", 1, DateValue},
      {"like", 2, Like},
  };
  // Deterministic lets SQLite use the functions in index expressions and fold constant calls;
  // innocuous lets them run in views and triggers where SQLite restricts functions.
  const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
  for (const Entry& e : entries)
    check(sqlite3_create_function_v2(db, e.name, e.args, flags, nullptr, e.function, nullptr,
                                     nullptr, nullptr));
}

} // namespace JetFunctions
