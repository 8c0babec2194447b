/*
 * Exports the shown pick list to a text file and imports one into it, using PickListView for the
 * kind, the selection, the prompts and the final refresh. Export formats the view's lines with
 * PickListTextFile and writes the whole file in one step. Import reads the file, plans its entries
 * as a tree or a flat list cut to the kind's maximum length, and hands the plan to the
 * PickListImport function matching the kind. Both show a progress display that steps once per
 * line.
 */
#include "admin/PickListFileExchange.h"

#include "admin/PickListView.h"
#include "common/ProgressDisplay.h"
#include "data/engine/Database.h"
#include "data/tables/KeyTree.h"
#include "data/tables/Keywords.h"
#include "data/tables/LocTree.h"
#include "data/tables/Locations.h"
#include "data/tables/Media.h"
#include "data/tables/Text.h"
#include "platform/WholeFileWriter.h"
#include "services/PickListImport.h"
#include "services/PickListTextFile.h"
#include "ui/ModalRunner.h"
#include "ui/VMDialog.h"

#include <QTreeWidgetItem>

#include <optional>

using namespace Qt::StringLiterals;
using PickListKinds::Form;

namespace {

const QString kPickListFileFilter = u"Textdateien (*.txt)"_s;

} // namespace

PickListFileExchange::PickListFileExchange(PickListView& view, Tables tables)
    : m_view(view), m_tables(tables) {}

void PickListFileExchange::Export() {
  const PickListKinds::Kind& kind = m_view.ShownKind();
  // Kinds not marked exchangeable are refused before any file dialog opens.
  if (!kind.exchangeable) {
    m_view.Notice(u"Dieser Listentyp kann nicht exportiert werden."_s);
    return;
  }
  const QString path =
      ModalRunner::Instance().GetSaveFileName(m_view.Dialog(), kind.name + u" exportieren nach:"_s,
                                              QString(), kPickListFileFilter, u"txt"_s);
  // An empty path means the dialog was cancelled.
  if (path.isEmpty()) return;
  const std::vector<PickListTextFile::ExportLine> lines = m_view.Lines();
  QByteArray bytes;
  {
    // The block ends the progress display before the file is written and any message shows.
    ProgressDisplay progress(kind.name + u" werden exportiert.."_s, static_cast<int>(lines.size()));
    for (const PickListTextFile::ExportLine& line : lines) {
      // Each line is formatted on its own so the progress can step per line; the results are
      // joined into one buffer.
      bytes += PickListTextFile::Write({line});
      progress.Step();
    }
  }
  // The file is written only after all lines are formatted, so a failed open leaves no partly
  // written export behind from this code.
  if (!WholeFileWriter::WriteFile(path, bytes))
    m_view.Notice(u"Fehler beim Öffnen der Exportdatei."_s);
}

void PickListFileExchange::Import() {
  // A copy, so the kind stays the same through the dialogs and the refill at the end.
  const PickListKinds::Kind kind = m_view.ShownKind();
  if (!kind.exchangeable) {
    m_view.Notice(u"Dieser Listentyp kann nicht importiert werden."_s);
    return;
  }
  QTreeWidgetItem* below = m_view.Selected();
  // A tree import needs a selected entry to attach below; flat lists do not.
  if (kind.form == Form::Tree) {
    if (below == nullptr) {
      m_view.RefuseWithoutParent();
      return;
    }
    // An answer of 1 returns before the file dialog opens.
    if (m_view.Ask(u"Die zu importierenden "_s + kind.name +
                       u" werden dem ausgewählten Eintrag '"_s + below->text(0) +
                       u"' untergeordnet."_s,
                   u"Abbruch"_s, u"OK"_s) == 1)
      return;
  }
  const QString path = ModalRunner::Instance().GetOpenFileName(
      m_view.Dialog(), kind.name + u" importieren aus:"_s, QString(), kPickListFileFilter);
  if (path.isEmpty()) return;
  QStringList lines;
  if (!PickListTextFile::Read(path, lines)) {
    m_view.Notice(u"Fehler beim Öffnen der Importdatei."_s);
    return;
  }
  // Stays empty when the import function reports failure, so no result message is shown.
  std::optional<PickListImport::Counts> counts;
  {
    ProgressDisplay progress(kind.name + u" werden importiert.."_s, static_cast<int>(lines.size()));
    const auto step = [&progress] { progress.Step(); };
    if (kind.form == Form::Tree) {
      const PickListTextFile::ImportPlan plan =
          PickListTextFile::PlanTree(lines, kind.maxLength, step);
      // The keyword kind goes to KeywordTree and any other tree to LocationTree; both attach the
      // plan below the selected entry's id.
      counts = kind.kind == VMDialog::kKeywordKind
                   ? PickListImport::KeywordTree(*g_pDatabase, m_tables.keywords, m_tables.keyTree,
                                                 PickListView::Id(below), plan)
                   : PickListImport::LocationTree(*g_pDatabase, m_tables.locations,
                                                  m_tables.locTree, PickListView::Id(below), plan);
    } else {
      const PickListTextFile::ImportPlan plan =
          PickListTextFile::PlanFlat(lines, kind.maxLength, step);
      // Media kinds have their own table; every other flat list is stored as texts of the kind's
      // text type.
      counts = kind.form == Form::MediaKinds
                   ? PickListImport::MediaKinds(*g_pDatabase, m_tables.media, plan)
                   : PickListImport::Texts(*g_pDatabase, *g_pText, kind.textType, plan);
    }
  }
  // A failed import was rolled back and its error shown; the list shows what is stored.
  if (counts) m_view.Notice(PickListImport::ResultMessage(*counts, kind.maxLength));
  m_view.Refill();
}
