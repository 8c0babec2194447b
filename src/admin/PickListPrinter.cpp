/*
 * Prints the shown list through a ListPrintRun. It starts the run, emits the head, then emits one
 * row per line of the view's depth-first listing and steps the progress once per line, and prints
 * at the end. For the address list, each line's id is looked up in the Address table to add its
 * detail rows.
 */
#include "admin/PickListPrinter.h"

#include "admin/PickListView.h"
#include "data/tables/Address.h"
#include "print/JobScriptRunner.h"
#include "print/ListPrintRun.h"

#include <QTreeWidgetItem>

#include <array>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;
using PickListKinds::Form;

namespace {

// Six blanks per level in a printed list.
constexpr int kPickListPrintIndent = 6;

} // namespace

PickListPrinter::PickListPrinter(const PickListView& view, Address& address)
    : m_view(view), m_address(address) {}

void PickListPrinter::Print() {
  ListPrintRun run(kPrintLayoutKind, false, -1, m_view.ShownKind().name, m_view.Dialog());
  // A run that does not start prints nothing.
  if (!run.Start()) return;
  const std::vector<PickListTextFile::ExportLine> lines = m_view.Lines();
  run.OpenProgress(static_cast<int64_t>(lines.size()));
  // The document's head: everything before the first row.
  run.Append({{kOpEmit, -1}});
  // Each row is its text followed by an emit, the same step the head uses.
  const auto row = [&run](const QString& text) {
    run.AppendText(text);
    run.Append({{kOpEmit, -1}});
  };
  // The addresses' ids in the order of the lines (the list is flat).
  std::vector<int32_t> addressIds;
  if (m_view.ShownKind().form == Form::Addresses)
    for (int i = 0; i < m_view.Root()->childCount(); ++i)
      addressIds.push_back(PickListView::Id(m_view.Root()->child(i)));
  for (size_t i = 0; i < lines.size(); ++i) {
    // A line at level 2 starts with 12 blanks.
    row(QString(kPickListPrintIndent * lines[i].level, u' ') + lines[i].name);
    // Only address lines have an id; for other forms the vector is empty and no details follow.
    if (i < addressIds.size() && m_address.FindID(addressIds[i])) {
      QString name, address, postal, telephone, fax, comments;
      m_address.GetFields(name, address, postal, telephone, fax, comments);
      const std::array<std::pair<QString, QString>, 5> details = {{
          {u"Adresse: "_s, address},
          {u"Postanschrift: "_s, postal},
          {u"Telefon: "_s, telephone},
          {u"Telefax: "_s, fax},
          {u"Bemerkungen: "_s, comments},
      }};
      for (const auto& [label, value] : details)
        if (!value.isEmpty()) row(label + value);
      row(u"  "_s);
    }
    run.Step();
  }
  run.Print();
}
