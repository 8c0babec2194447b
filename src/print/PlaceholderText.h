#pragma once

#include <QString>

#include <functional>
#include <vector>

// A text element's text cut into literal pieces and placeholders: "[%" name "]" prints the value
// of the name, "[%" name ":" text "]" prints text when the value is not empty. Only names in the
// job's known-placeholder text ("#NAME#" entries) are placeholders; anything else, an unclosed
// "[%" among it, prints as it stands. Placeholders stop when 45 segment slots are used (a literal
// piece and a placeholder take one, a conditional placeholder two); the rest is then literal.
class PlaceholderText {
public:
  struct Segment {
    enum class Kind { Literal, Placeholder, Conditional };
    Kind kind = Kind::Literal;
    // The literal text, or the placeholder's name.
    QString text;
    // The text a conditional placeholder prints when its value is not empty.
    QString condition;
  };

  static constexpr int kPlaceholderLimit = 45;

  PlaceholderText() = default;
  PlaceholderText(const QString& text, const QString& knownPlaceholders);

  // The printed text, with lookup giving the value of a name.
  QString Build(const std::function<QString(const QString&)>& lookup) const;

private:
  std::vector<Segment> m_segments;
};
