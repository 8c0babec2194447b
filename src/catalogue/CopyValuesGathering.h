#pragma once

#include <QString>

#include <cstdint>
#include <vector>

class VMCopiesDlg;
struct GatheredCopy;

// The values of a stored copy an edit starts from.
struct EditedCopy {
  int32_t invId;
  int16_t year;
  int32_t number;
  QString mark;
  QString mcode;
};

// Gathers each copy's inventory number, shelf mark and media code for one "&OK" of the copies
// dialog by the methods chosen there: one value for all, a generator's run, the copy's own value
// kept, or asked copy by copy in the per-copy entry, checked against the stored copies and the
// copies gathered before.
class CopyValuesGathering {
public:
  explicit CopyValuesGathering(VMCopiesDlg& dlg) : m_dlg(dlg) {}

  // edited: the edited copies in list order (empty for new copies). False: nothing is to be
  // written.
  bool GatherCopies(const std::vector<EditedCopy>& edited, std::vector<GatheredCopy>& copies);

private:
  // The per-copy entry for copy index: accepted, the copies accepted so far are written, or
  // nothing is.
  enum class EntryAnswer { Accepted, WriteEarlier, WriteNothing };
  EntryAnswer AskCopyValues(int32_t index, int32_t count, const EditedCopy* copy,
                            GatheredCopy& value, const std::vector<GatheredCopy>& earlier,
                            bool askNumber, bool askMark, bool askCode);

  VMCopiesDlg& m_dlg;
};
