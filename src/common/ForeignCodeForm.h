#pragma once

#include <QString>
#include <QStringView>

#include <vector>

// The form of the foreign media codes a library holds (codes printed by other systems), learnt
// from the codes it has stored: their lengths and the characters they are written in. Letters
// and digits count by their kind (a new label may hold a letter no stored code holds yet); every
// other character ("-", "/", ".") only as itself. A form that has learnt no code has no length,
// and is written in letters and digits.
class ForeignCodeForm {
public:
  // Takes a stored code's length and characters into the form.
  void Learn(QStringView code);

  // Some code was learnt.
  bool Known() const { return m_learnt; }
  // The longest length of the codes learnt; 0 when none was.
  int Longest() const { return m_lengths.empty() ? 0 : m_lengths.back(); }
  bool HasLength(qsizetype length) const;
  // The same characters, at this one length only (a series of labels being entered).
  ForeignCodeForm AtLength(int length) const;

  // Keys that could be such a code, whatever its length: written in its characters, with a digit
  // among them where the codes learnt hold digits (so that a name is no code).
  bool Writes(QStringView keys) const;

  bool operator==(const ForeignCodeForm&) const = default;

private:
  bool m_learnt = false;
  // Sorted, each once.
  std::vector<int> m_lengths;
  bool m_letters = false;
  bool m_digits = false;
  // Characters other than ASCII letters and digits, each once.
  QString m_others;
};
