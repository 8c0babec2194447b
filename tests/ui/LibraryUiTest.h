#pragma once

#include "UiTest.h"

#include "common/FieldDictionary.h"
#include "data/engine/Database.h"
#include "data/engine/Statement.h"
#include "data/schema/Schema.h"
#include "data/tables/Config.h"
#include "ui/VMDialog.h"

#include <memory>

// A new library database in memory as the program's open database, with its settings record, for
// the tests of the dialog base's table objects, lists and pick trees.
class LibraryUiTest : public UiTest {
protected:
  LibraryUiTest() {
    m_db.Open(QStringLiteral(":memory:"));
    CreateSchema(m_db);
    g_pDatabase = &m_db;
    m_config = std::make_unique<Config>(&m_db);
    g_pConfig = m_config.get();
    g_pConfigSet = m_config->GetSet();
    // Every field in use, whatever the new database's switches say, unless a test changes it.
    ResetFieldInUse();
  }
  ~LibraryUiTest() override {
    g_pConfigSet = nullptr;
    g_pConfig = nullptr;
    m_config.reset();
    g_pDatabase = nullptr;
    ResetFieldInUse();
    ResetFieldDisplayNames();
  }

  void Exec(const QString& sql) { m_db.Execute(sql); }
  int64_t Scalar(const QString& sql) {
    Statement query(m_db, sql);
    EXPECT_TRUE(query.Step()) << sql.toStdString();
    return query.ColumnInt64(0);
  }

  Database m_db;
  std::unique_ptr<Config> m_config;
};

// A dialog that opens the members of the dialog base to the tests.
class BaseDlg : public VMDialog {
public:
  explicit BaseDlg(QWidget* parent = nullptr, uint16_t helpId = 1) : VMDialog(helpId, 900, parent) {
    SetTemplateSize(300, 200);
    AddButton(IDOK, QStringLiteral("OK"), QRect(150, 180, 50, 14));
    AddButton(IDCANCEL, QStringLiteral("Abbruch"), QRect(210, 180, 50, 14));
  }

  using DialogTables::m_bBooksBorrowed;
  using DialogTables::m_bKeywordsBorrowed;
  using DialogTables::m_pBooks;
  using DialogTables::m_pCardSetLayouts;
  using DialogTables::m_pCardSets;
  using DialogTables::m_pElements;
  using DialogTables::m_pInvs;
  using DialogTables::m_pKeyTree;
  using DialogTables::m_pKeywords;
  using DialogTables::m_pLayouts;
  using DialogTables::m_pLocations;
  using DialogTables::m_pLocTree;
  using DialogTables::m_pPrint;
  using ListColumns::m_bColAvailable;
  using ListColumns::m_bColShown;
  using ListColumns::m_nColOrder;
  using ListColumns::m_nColWidth;
  using ListColumns::m_nListColumns;
  using ListColumns::m_nListID;
  using ListColumns::m_pList;
  using VMDialog::AddControl;
  using VMDialog::AttachPickTree;
  using VMDialog::FillKeywordTree;
  using VMDialog::FillLocationTree;
  using VMDialog::m_bFirstExpand;
  using VMDialog::m_nActiveKind;
  using VMDialog::m_pPickList;
  using VMDialog::OnPickTreeClick;
  using VMDialog::OnPickTreeExpanded;

  std::vector<int> userMessages;

protected:
  bool OnUserMessage(int message, intptr_t wParam) override {
    userMessages.push_back(message);
    return VMDialog::OnUserMessage(message, wParam);
  }
};
