#pragma once

#include <QString>

#include <functional>
#include <vector>

// A text element's text cut into literal pieces and placeholders: "[%" name "]" prints the value
// of the name, "[%" name ":" text "]" prints text when the value is not empty. Only names in the
// job's known-placeholder text ("#NAME#" entries) are placeholders; anything else, an unclosed
// "[%" among it, prints as it stands. A text holds at most 50 segments; placeholders stop at the
// 45th, and the rest of the text is then literal.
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

  static constexpr int kMaxSegments = 50;
  static constexpr int kPlaceholderLimit = 45;

  PlaceholderText() = default;
  PlaceholderText(const QString& text, const QString& knownPlaceholders);

  // The printed text, with lookup giving the value of a name.
  QString Build(const std::function<QString(const QString&)>& lookup) const;
  const std::vector<Segment>& Segments() const { return m_segments; }

private:
  std::vector<Segment> m_segments;
};
