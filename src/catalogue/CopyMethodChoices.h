#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

// The three values of a copy that are numbered by methods (0 automatic or none, 1 manual or one
// for all, 2 per copy, 3 generator, 4 keep): the chooser's entries, the placeholders the fields
// show, what a field keeps when it is left, the hints and previews. Texts only; no display.
class CopyMethodChoices {
public:
  enum Kind : uint8_t { InvNumber, Mark, MCode };
  // The methods: automatic (numbers, codes) or none (marks); typed, one value for all copies (or
  // the one copy's); asked copy by copy; a generator's run; each copy keeps its own (multi-edit).
  static constexpr int16_t kAutomatic = 0;
  static constexpr int16_t kOneForAll = 1;
  static constexpr int16_t kPerCopy = 2;
  static constexpr int16_t kGenerator = 3;
  static constexpr int16_t kKeep = 4;

  // Where the copies dialog stands when a chooser or a field asks.
  struct Situation {
    int16_t count = 1;
    bool multiEdit = false;
    int16_t markHandling = 0;
    bool cardsInAdvance = false;
  };
  struct Entry {
    QString text; // ">>" before the current method's entry, four blanks before the others
    int16_t method;
  };

  // The chooser's root text.
  static QString Root(Kind kind);
  // The entries offered, in order; none where no choice is offered (one copy for marks and codes).
  static std::vector<Entry> Entries(Kind kind, const Situation& situation, int16_t current);
  // The text a field shows for the method ("[Automatisch]", "[Keine]", "[Einzelwerte]", "*"); the
  // mark and code fields of one copy show none.
  static QString Placeholder(Kind kind, int16_t method, int16_t count);
  // The text the field keeps when it is left or the count changes; putBack tells whether a typed
  // text was replaced by the placeholder (the operator hears a beep for it).
  static QString Normalized(Kind kind, const QString& text, int16_t method,
                            const Situation& situation, bool& putBack);
  // The hint of the field when it takes the focus; nothing where the hint stays as it was.
  static std::optional<QString> FocusHint(Kind kind, int16_t method, int16_t count);

  static QString InvNumberPreview(int16_t method, const QString& year, const QString& start,
                                  int16_t count);
  static QString MarkPreview(const QString& prefix, const QString& start, const QString& postfix,
                             int16_t count);
  static QString MCodePreview(const QString& start, const QString& last);
};
