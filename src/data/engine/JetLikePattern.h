#pragma once

#include <QString>

#include <cstddef>
#include <vector>

// A compiled pattern of Jet's LIKE: "*" any run of characters, "?" one character, "#" one digit,
// "[a-c]" one character of a list or range, "[!x]" one character not in the list; every other
// character matches itself ignoring case, as the collation's equality does ("Ä" matches "ä",
// not "a"). Ranges follow the collation's order. "[*]" and the like match the character itself.
class JetLikePattern {
public:
  // pattern is UTF-8.
  JetLikePattern(const char* pattern, size_t length);
  explicit JetLikePattern(const QString& pattern);

  // subject is UTF-8.
  bool Matches(const char* subject, size_t length) const;
  bool Matches(const QString& subject) const;

private:
  enum class Kind : unsigned char { Char, AnyChar, Digit, Star, Set };
  struct Token {
    Kind kind;
    char32_t ch; // folded character (Char)
    int set;     // index into m_sets (Set)
  };
  struct Set {
    bool negated = false;
    std::vector<char32_t> chars;                       // folded single characters
    std::vector<std::pair<char32_t, char32_t>> ranges; // as written
    bool Contains(char32_t c) const;
  };

  void Compile(const char* pattern, size_t length);
  bool TokenMatches(const Token& token, char32_t folded, char32_t raw) const;

  std::vector<Token> m_tokens;
  std::vector<Set> m_sets;
};
