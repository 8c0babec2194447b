#include "data/schema/CreateStatement.h"

#include <QStringView>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

struct SqlToken {
  QString text;      // a quoted name without its quotes
  bool word = false; // a bare word: a keyword or a name
  bool name = false; // a bare word or a quoted name
};

bool IsNameStart(QChar c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_' || c.unicode() >= 0x80;
}

bool IsNameChar(QChar c) { return IsNameStart(c) || (c >= u'0' && c <= u'9') || c == u'$'; }

// The tokens of a statement as SQLite's tokenizer splits it, enough to read the head of a
// CREATE statement: comments and blanks are skipped, the other characters come one by one.
class SqlTokens {
public:
  explicit SqlTokens(const QString& sql) : m_sql(sql) {}

  std::optional<SqlToken> Next() {
    SkipBlanksAndComments();
    if (m_pos >= m_sql.size()) return std::nullopt;
    const QChar first = m_sql[m_pos];
    if (first == u'"' || first == u'`' || first == u'\'') return Quoted(first, first);
    if (first == u'[') return Quoted(first, u']');
    if (IsNameStart(first)) {
      const qsizetype start = m_pos;
      while (m_pos < m_sql.size() && IsNameChar(m_sql[m_pos]))
        ++m_pos;
      return SqlToken{m_sql.mid(start, m_pos - start), true, true};
    }
    ++m_pos;
    return SqlToken{QString(first), false, false};
  }

  // The next token, left to be read again.
  std::optional<SqlToken> Peek() {
    const qsizetype position = m_pos;
    std::optional<SqlToken> token = Next();
    m_pos = position;
    return token;
  }

private:
  void SkipBlanksAndComments() {
    while (m_pos < m_sql.size()) {
      const QChar c = m_sql[m_pos];
      const QChar after = m_pos + 1 < m_sql.size() ? m_sql[m_pos + 1] : QChar();
      if (c == u' ' || c == u'\t' || c == u'\n' || c == u'\f' || c == u'\r') {
        ++m_pos;
      } else if (c == u'-' && after == u'-') {
        const qsizetype end = m_sql.indexOf(u'\n', m_pos);
        m_pos = end < 0 ? m_sql.size() : end + 1;
      } else if (c == u'/' && after == u'*') {
        const qsizetype end = m_sql.indexOf(u"*/"_s, m_pos + 2);
        m_pos = end < 0 ? m_sql.size() : end + 2;
      } else {
        return;
      }
    }
  }

  // A name in quotes; a closing quote written twice stands for itself, except in brackets.
  std::optional<SqlToken> Quoted(QChar open, QChar close) {
    QString text;
    for (qsizetype i = m_pos + 1; i < m_sql.size(); ++i) {
      if (m_sql[i] != close) {
        text += m_sql[i];
        continue;
      }
      if (open != u'[' && i + 1 < m_sql.size() && m_sql[i + 1] == close) {
        text += close;
        ++i;
        continue;
      }
      m_pos = i + 1;
      return SqlToken{text, false, true};
    }
    return std::nullopt; // the engine would not parse an open quote either
  }

  const QString& m_sql;
  qsizetype m_pos = 0;
};

bool IsKeywordToken(const std::optional<SqlToken>& token, QStringView keyword) {
  return token && token->word && token->text.compare(keyword, Qt::CaseInsensitive) == 0;
}

// A name that may be qualified by its database ("main".x); first is its first token.
std::optional<QString> ReadObjectName(const std::optional<SqlToken>& first, SqlTokens& tokens) {
  if (!first || !first->name) return std::nullopt;
  const std::optional<SqlToken> dot = tokens.Peek();
  if (!dot || dot->name || dot->text != u"."_s) return first->text;
  tokens.Next();
  const std::optional<SqlToken> second = tokens.Next();
  if (!second || !second->name) return std::nullopt;
  return second->text;
}

// An ASCII letter in lower case, as the engine folds a name.
QChar FoldedLetter(QChar c) {
  return c >= u'A' && c <= u'Z' ? QChar(c.unicode() + (u'a' - u'A')) : c;
}

} // namespace

std::optional<CreateStatement> CreateStatement::Parse(const QString& sql) {
  SqlTokens tokens(sql);
  if (!IsKeywordToken(tokens.Next(), u"CREATE")) return std::nullopt;
  std::optional<SqlToken> token = tokens.Next();
  if (IsKeywordToken(token, u"TEMP") || IsKeywordToken(token, u"TEMPORARY")) token = tokens.Next();
  if (IsKeywordToken(token, u"UNIQUE") || IsKeywordToken(token, u"VIRTUAL")) token = tokens.Next();
  CreateStatement statement;
  for (const QString& kind : {u"table"_s, u"index"_s, u"trigger"_s, u"view"_s})
    if (IsKeywordToken(token, kind)) statement.kind = kind;
  if (statement.kind.isEmpty()) return std::nullopt;
  token = tokens.Next();
  if (IsKeywordToken(token, u"IF")) {
    if (!IsKeywordToken(tokens.Next(), u"NOT") || !IsKeywordToken(tokens.Next(), u"EXISTS"))
      return std::nullopt;
    token = tokens.Next();
  }
  const std::optional<QString> name = ReadObjectName(token, tokens);
  if (!name) return std::nullopt;
  statement.name = *name;
  if (statement.kind == u"table"_s || statement.kind == u"view"_s) {
    statement.table = statement.name;
    return statement;
  }
  // An index names its table right after ON; a trigger after its time and event, whose column
  // list holds no bare ON.
  token = tokens.Next();
  if (statement.kind == u"trigger"_s)
    while (token && !IsKeywordToken(token, u"ON"))
      token = tokens.Next();
  if (!IsKeywordToken(token, u"ON")) return std::nullopt;
  const std::optional<QString> table = ReadObjectName(tokens.Next(), tokens);
  if (!table) return std::nullopt;
  statement.table = *table;
  return statement;
}

QString FoldedName(const QString& name) {
  QString folded = name;
  for (QChar& c : folded)
    c = FoldedLetter(c);
  return folded;
}

// Compared in place: the verdict compares each of the settings' hundreds of columns with every
// stored one at each open and close.
bool SameName(const QString& a, const QString& b) {
  if (a.size() != b.size()) return false;
  for (qsizetype i = 0; i < a.size(); ++i)
    if (FoldedLetter(a[i]) != FoldedLetter(b[i])) return false;
  return true;
}

bool NamedAmong(const QStringList& names, const QString& name) {
  return std::any_of(names.begin(), names.end(),
                     [&name](const QString& other) { return SameName(other, name); });
}
