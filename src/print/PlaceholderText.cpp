/*
 * Parses a text element's text once into segments, then rebuilds the printed text from them for
 * each lookup. The constructor scans for "[%", keeps the opening of an unknown name as literal
 * text, and flushes pending literal text before each recognised placeholder. Build walks the
 * segments in order and appends the literal texts, the looked-up values and the conditional texts
 * whose value is not empty.
 */
#include "print/PlaceholderText.h"

using namespace Qt::StringLiterals;

PlaceholderText::PlaceholderText(const QString& text, const QString& knownPlaceholders) {
  // used counts segment slots as the stored layout format does: a conditional placeholder takes
  // two (name and text), every other segment one.
  int used = 0;
  QString literal;
  // A literal costs a slot only when it is non-empty, so two adjacent placeholders use no slot
  // between them.
  auto flushLiteral = [&] {
    if (literal.isEmpty()) return;
    m_segments.push_back({Segment::Kind::Literal, literal, {}});
    literal.clear();
    ++used;
  };

  qsizetype pos = 0;
  // At the limit the scan stops, and everything from pos on becomes the final literal; e.g. at 43
  // used, a conditional with no literal before it brings 45 and ends the scan.
  while (used < kPlaceholderLimit) {
    const qsizetype open = text.indexOf(u"[%"_s, pos);
    if (open < 0) break;
    literal += text.mid(pos, open - pos);
    pos = open;
    const qsizetype close = text.indexOf(u']', open + 2);
    // Without a closing bracket the rest, from "[%" on, stays literal through the tail append.
    if (close < 0) break;
    const qsizetype colon = text.indexOf(u':', open + 2);
    // A colon counts only inside the brackets; one after the close leaves the placeholder plain.
    const bool conditional = colon >= 0 && colon < close;
    const qsizetype nameEnd = conditional ? colon : close;
    const QString name = text.mid(open + 2, nameEnd - open - 2);
    // A name matches only as "#name#" inside the known text, so "[%AB]" is a placeholder only if
    // "#AB#" appears there.
    if (!knownPlaceholders.contains(u'#' + name + u'#')) {
      literal += u"[%"_s;
      // Skipping only the two opening characters lets a later "[%" still be found; e.g.
      // "[%x[%NAME]" gives the literal "[%x" and the placeholder NAME.
      pos = open + 2;
      continue;
    }
    flushLiteral();
    if (conditional) {
      m_segments.push_back(
          {Segment::Kind::Conditional, name, text.mid(colon + 1, close - colon - 1)});
      used += 2;
    } else {
      m_segments.push_back({Segment::Kind::Placeholder, name, {}});
      ++used;
    }
    pos = close + 1;
  }
  // The tail is appended even after a limit stop, and this last literal is not counted against the
  // limit.
  literal += text.mid(pos);
  if (!literal.isEmpty()) m_segments.push_back({Segment::Kind::Literal, literal, {}});
}

QString PlaceholderText::Build(const std::function<QString(const QString&)>& lookup) const {
  QString result;
  for (const Segment& segment : m_segments) {
    switch (segment.kind) {
      case Segment::Kind::Literal:
        result += segment.text;
        break;
      case Segment::Kind::Placeholder:
        result += lookup(segment.text);
        break;
      case Segment::Kind::Conditional:
        // Only the emptiness of the looked-up value matters here; the value itself never prints.
        if (!lookup(segment.text).isEmpty()) result += segment.condition;
        break;
    }
  }
  return result;
}
