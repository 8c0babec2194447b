/*
 * Rewrites Jet SQL into SQLite SQL and recognizes simple single-table SELECTs. Tokenize splits a
 * statement into spaces, words, quoted names, strings, numbers, parameters and operators, so that
 * joining the tokens gives back the statement, except that a bracketed name becomes double-quoted.
 * Translate copies the tokens and changes only what SQLite reads differently: DISTINCTROW,
 * comparisons with Null, Jet names that SQLite reads as keywords, and literals in comparisons,
 * which get the JET collation. AnalyzeSelect uses the same tokens to build a query for the rowids
 * of the rows a SELECT * returns.
 */
#include "data/engine/JetSql.h"

#include <QSet>

#include <vector>

using namespace Qt::StringLiterals;

namespace JetSql {

namespace {

// Word is an unquoted identifier or keyword, Name a quoted identifier, Param a ? or a :, @ or $
// parameter; text holds the token as written.
struct Token {
  enum Type { Space, Word, Name, String, Number, Param, Op };
  Type type;
  QString text;
};

bool IsWordStart(QChar c) { return c.isLetter() || c == u'_'; }
// $ may continue a word but not start one; a leading $ starts a parameter.
bool IsWordChar(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$'; }

std::vector<Token> Tokenize(const QString& sql) {
  std::vector<Token> tokens;
  const qsizetype n = sql.size();
  qsizetype i = 0;
  // Returns the index just past the closing character, or the end of the text when it never
  // closes. Doubling escapes the close inside quotes and backticks but not inside brackets: in
  // 'it''s' the string runs to the last quote.
  auto quoted = [&](QChar close) {
    // From the opening character up to the matching close; a doubled close stays inside.
    qsizetype j = i + 1;
    while (j < n) {
      if (sql[j] == close) {
        if (close != u']' && j + 1 < n && sql[j + 1] == close) {
          j += 2;
          continue;
        }
        return j + 1;
      }
      ++j;
    }
    return n;
  };
  while (i < n) {
    const QChar c = sql[i];
    qsizetype j = i + 1;
    Token::Type type = Token::Op;
    if (c.isSpace()) {
      while (j < n && sql[j].isSpace())
        ++j;
      type = Token::Space;
    } else if (c == u'\'') {
      j = quoted(u'\'');
      type = Token::String;
    } else if (c == u'"' || c == u'`') {
      j = quoted(c);
      type = Token::Name;
    } else if (c == u'[') {
      j = quoted(u']');
      // [x] becomes "x".
      QString inner = sql.mid(i + 1, j - i - 2);
      inner.replace(u'"', QStringLiteral("\"\""));
      tokens.push_back({Token::Name, u'"' + inner + u'"'});
      i = j;
      continue;
    } else if (c.isDigit() || (c == u'.' && i + 1 < n && sql[i + 1].isDigit())) {
      // A number may start with a point (".5"); digits, points and e letters are taken together as
      // one token.
      while (j < n && (sql[j].isDigit() || sql[j] == u'.' || sql[j] == u'e' || sql[j] == u'E'))
        ++j;
      type = Token::Number;
    } else if (IsWordStart(c)) {
      while (j < n && IsWordChar(sql[j]))
        ++j;
      type = Token::Word;
    } else if (c == u'?' ||
               ((c == u':' || c == u'@' || c == u'$') && j < n && IsWordChar(sql[j]))) {
      // A lone ? is a parameter and takes a following number, as in ?1; :, @ and $ count as
      // parameters only before a word character, so a bare ":" stays an operator.
      while (j < n && IsWordChar(sql[j]))
        ++j;
      type = Token::Param;
    } else if (j < n) {
      // Two-character operators are matched first; anything else is a one-character Op.
      const QString two = sql.mid(i, 2);
      if (two == u"<>" || two == u"<=" || two == u">=" || two == u"!=" || two == u"==" ||
          two == u"||")
        ++j;
    }
    tokens.push_back({type, sql.mid(i, j - i)});
    i = j;
  }
  return tokens;
}

// Case-insensitive word test that accepts a null token, so callers can pass a missing neighbour
// directly.
bool Is(const Token* t, QStringView word) {
  return t && t->type == Token::Word && t->text.compare(word, Qt::CaseInsensitive) == 0;
}

bool IsComparison(const Token* t) {
  if (!t || t->type != Token::Op) return false;
  static const QSet<QString> ops = {u"="_s, u"=="_s, u"<>"_s, u"!="_s,
                                    u"<"_s, u">"_s,  u"<="_s, u">="_s};
  return ops.contains(t->text);
}

// Words SQLite reads as query keywords; used to tell a From that names a column from the keyword
// FROM.
bool IsKeyword(const Token* t) {
  static const QSet<QString> keywords = {
      u"SELECT"_s,    u"FROM"_s,    u"WHERE"_s,  u"GROUP"_s,    u"ORDER"_s,  u"BY"_s,
      u"HAVING"_s,    u"AS"_s,      u"AND"_s,    u"OR"_s,       u"NOT"_s,    u"IN"_s,
      u"IS"_s,        u"NULL"_s,    u"LIKE"_s,   u"BETWEEN"_s,  u"ASC"_s,    u"DESC"_s,
      u"ON"_s,        u"JOIN"_s,    u"INNER"_s,  u"LEFT"_s,     u"RIGHT"_s,  u"OUTER"_s,
      u"CROSS"_s,     u"UNION"_s,   u"ALL"_s,    u"DISTINCT"_s, u"LIMIT"_s,  u"OFFSET"_s,
      u"SET"_s,       u"VALUES"_s,  u"INTO"_s,   u"CASE"_s,     u"WHEN"_s,   u"THEN"_s,
      u"ELSE"_s,      u"END"_s,     u"EXISTS"_s, u"COLLATE"_s,  u"ESCAPE"_s, u"EXCEPT"_s,
      u"INTERSECT"_s, u"NATURAL"_s, u"USING"_s};
  return t && t->type == Token::Word && keywords.contains(t->text.toUpper());
}

bool PassesUnchanged(const std::vector<Token>& tokens) {
  for (const Token& t : tokens) {
    if (t.type == Token::Space) continue;
    static const QSet<QString> ddl = {u"CREATE"_s,  u"DROP"_s,     u"ALTER"_s,     u"PRAGMA"_s,
                                      u"VACUUM"_s,  u"ATTACH"_s,   u"DETACH"_s,    u"BEGIN"_s,
                                      u"COMMIT"_s,  u"ROLLBACK"_s, u"SAVEPOINT"_s, u"RELEASE"_s,
                                      u"REINDEX"_s, u"ANALYZE"_s,  u"END"_s};
    return t.type == Token::Word && ddl.contains(t.text.toUpper());
  }
  return true;
}

// Neighbours that are not white space.
struct Walker {
  const std::vector<Token>& tokens;
  const Token* Prev(size_t i) const {
    while (i-- > 0)
      if (tokens[i].type != Token::Space) return &tokens[i];
    return nullptr;
  }
  const Token* Next(size_t i) const {
    for (++i; i < tokens.size(); ++i)
      if (tokens[i].type != Token::Space) return &tokens[i];
    return nullptr;
  }
};

// Group, Order and From are quoted when they name a column: after a "." (t.Order), Group or Order
// without BY behind it, and From when what follows cannot start a table or sub-query. In "SELECT
// From FROM t" the first From is followed by the keyword FROM and becomes "From".
bool NamesColumn(const Token& t, const Walker& w, size_t i) {
  if (!Is(&t, u"Group") && !Is(&t, u"Order") && !Is(&t, u"From")) return false;
  const Token* prev = w.Prev(i);
  const Token* next = w.Next(i);
  if (prev && prev->type == Token::Op && prev->text == u".") return true;
  if (Is(&t, u"Group") || Is(&t, u"Order")) return !Is(next, u"BY");
  if (Is(&t, u"From")) {
    // The keyword is followed by a table name or a sub-query.
    if (!next) return true;
    if (next->type == Token::Name) return false;
    // A "(" starts a sub-query; any other operator, such as a comma, means From was a column.
    if (next->type == Token::Op) return next->text != u"(";
    // A plain word after FROM is a table name; a keyword there means this From was a column.
    if (next->type == Token::Word) return IsKeyword(next);
    return true;
  }
  return false;
}

// Jet functions whose names SQLite reads as keywords (LEFT JOIN, x ISNULL): quoted, a call of
// them is a call of the registered function.
bool IsKeywordFunction(const Token& t, const Token* next) {
  return next && next->type == Token::Op && next->text == u"(" &&
         (Is(&t, u"Left") || Is(&t, u"Right") || Is(&t, u"IsNull"));
}

QString Unquote(const QString& name) {
  if (name.size() >= 2 && (name.front() == u'"' || name.front() == u'`'))
    return name.mid(1, name.size() - 2).replace(QString(2, name.front()), QString(name.front()));
  return name;
}

} // namespace

QString Translate(const QString& sql) {
  const std::vector<Token> tokens = Tokenize(sql);
  if (PassesUnchanged(tokens)) return sql;
  const Walker w{tokens};
  QString out;
  out.reserve(sql.size() + 32);
  bool inSet = false; // inside UPDATE ... SET, where "=" assigns
  for (size_t i = 0; i < tokens.size(); ++i) {
    const Token& t = tokens[i];
    switch (t.type) {
      case Token::Word:
        // SET starts assignments and WHERE ends them; in between, "= Null" assigns NULL and stays
        // as written, and literals get no collation.
        if (Is(&t, u"SET")) inSet = true;
        if (Is(&t, u"WHERE")) inSet = false;
        if (Is(&t, u"DISTINCTROW")) {
          out += u"DISTINCT";
        } else if (IsKeywordFunction(t, w.Next(i))) {
          out += u'"' + t.text + u'"';
        } else if (NamesColumn(t, w, i)) {
          out += u'"' + t.text + u'"';
        } else {
          out += t.text;
        }
        break;
      case Token::Op:
        // A comparison with Null becomes IS or IS NOT: "a=Null" turns into "a IS Null" and "a <>
        // Null" into "a IS NOT Null", with spaces added only where the neighbours have none.
        if (!inSet && (t.text == u"=" || t.text == u"==" || t.text == u"<>" || t.text == u"!=") &&
            Is(w.Next(i), u"Null")) {
          if (!out.isEmpty() && !out.back().isSpace()) out += u' ';
          out += t.text.size() == 2 && t.text != u"==" ? u"IS NOT"_s : u"IS"_s;
          if (i + 1 < tokens.size() && tokens[i + 1].type != Token::Space) out += u' ';
        } else {
          out += t.text;
        }
        break;
      case Token::String:
      case Token::Param:
        out += t.text;
        // A string or parameter beside a comparison operator gets COLLATE JET, so the comparison
        // uses the JET collation, unless a COLLATE already follows it: "Name = 'abc'" becomes
        // "Name = 'abc' COLLATE JET".
        if (!inSet && (IsComparison(w.Prev(i)) || IsComparison(w.Next(i))) &&
            !Is(w.Next(i), u"COLLATE"))
          out += u" COLLATE JET";
        break;
      default:
        out += t.text;
        break;
    }
  }
  return out;
}

// Recognizes SELECT [DISTINCT|ALL] * FROM one table, or SELECT t.* FROM ..., and derives a query
// that lists the rowids of the same rows in the same order.
SelectShape AnalyzeSelect(const QString& sql) {
  SelectShape shape;
  const std::vector<Token> tokens = Tokenize(sql);
  std::vector<size_t> sig; // indexes of the tokens that are not white space
  for (size_t i = 0; i < tokens.size(); ++i)
    if (tokens[i].type != Token::Space) sig.push_back(i);
  if (sig.empty() || !Is(&tokens[sig[0]], u"SELECT")) return shape;
  shape.isSelect = true;

  size_t k = 1;
  if (k < sig.size() && (Is(&tokens[sig[k]], u"DISTINCT") || Is(&tokens[sig[k]], u"ALL"))) ++k;
  const size_t listStart = k;
  // Only FROM and clause keywords at parenthesis depth 0 count, so those inside sub-queries are
  // ignored.
  int depth = 0;
  // 0 means no FROM seen yet; position 0 always holds SELECT, so it cannot be FROM's.
  size_t from = 0;
  size_t fromEnd = sig.size();
  for (size_t j = listStart; j < sig.size(); ++j) {
    const Token& t = tokens[sig[j]];
    if (t.type == Token::Op && t.text == u"(") ++depth;
    if (t.type == Token::Op && t.text == u")") --depth;
    if (depth != 0) continue;
    if (!from && Is(&t, u"FROM")) {
      from = j;
    } else if (from && fromEnd == sig.size() &&
               (Is(&t, u"WHERE") || Is(&t, u"ORDER") || Is(&t, u"LIMIT") ||
                (t.type == Token::Op && t.text == u";"))) {
      // The FROM clause ends at the first top-level WHERE, ORDER, LIMIT or ";".
      fromEnd = j;
    }
    // Grouped and compound queries return rows that are not table rows, so no shape is derived;
    // this is checked at every top-level token, before or after FROM.
    if (Is(&t, u"GROUP") || Is(&t, u"HAVING") || Is(&t, u"UNION") || Is(&t, u"EXCEPT") ||
        Is(&t, u"INTERSECT"))
      return shape;
  }
  if (!from) return shape;

  QString table;
  const size_t listLength = from - listStart;
  auto isName = [&](size_t j) {
    return tokens[sig[j]].type == Token::Word || tokens[sig[j]].type == Token::Name;
  };
  // SELECT * needs exactly one name between FROM and the clause end, so an alias or a join ("FROM
  // a b", "FROM a, b") gives no table.
  if (listLength == 1 && tokens[sig[listStart]].text == u"*") {
    // "*" over exactly one table.
    if (fromEnd - from == 2 && isName(from + 1)) table = tokens[sig[from + 1]].text;
  } else if (listLength == 3 && isName(listStart) && tokens[sig[listStart + 1]].text == u"." &&
             tokens[sig[listStart + 2]].text == u"*") {
    // For t.*, t may be an alias; it is used as written.
    table = tokens[sig[listStart]].text;
  }
  if (table.isEmpty()) return shape;
  shape.table = Unquote(table);

  QString keyset;
  // The keyset query keeps the text before the select list (SELECT and DISTINCT with their
  // spacing), puts the table's rowid in place of the list and keeps everything from FROM on:
  // "SELECT * FROM Orders WHERE x=1" becomes 'SELECT "Orders".rowid FROM Orders WHERE x=1'.
  for (size_t i = 0; i < sig[listStart]; ++i)
    keyset += tokens[i].text;
  // The name is quoted again with inner quotes doubled, reversing Unquote.
  keyset += u'"' + QString(shape.table).replace(u'"', QStringLiteral("\"\"")) + u"\".rowid ";
  for (size_t i = sig[from]; i < tokens.size(); ++i)
    keyset += tokens[i].text;
  shape.keysetSql = keyset;
  return shape;
}

} // namespace JetSql
