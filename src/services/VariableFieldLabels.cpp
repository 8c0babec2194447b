/*
 * Writes the labels of the variable and comment fields of titles, copies and users into the field
 * dictionary from the settings record, each either its configured name or its built-in label.
 */
#include "services/VariableFieldLabels.h"

#include "common/FieldDictionary.h"
#include "data/tables/Config.h"

namespace {

// The configured name while the field's switch is on, else the built-in label ("Variabel1" ...).
void SetLabel(int field, bool switchedOn, const QString& name) {
  // The entry is overwritten on every call, so a later run replaces the labels set before.
  FieldDisplayNames[field] = switchedOn ? name : FieldDefaultDisplayNames[field].toString();
}

} // namespace

void SetVariableFieldLabels() {
  const ConfigRecords& c = *g_pConfigSet;
  SetLabel(18, c.m_Book_Var1, c.m_Book_Var1Name);
  SetLabel(19, c.m_Book_Var2, c.m_Book_Var2Name);
  SetLabel(20, c.m_Book_Var3, c.m_Book_Var3Name);
  // The comment fields 17, 46 and 79 take the name of their table's last variable.
  SetLabel(17, c.m_Book_Comments, c.m_Book_Var4Name);
  SetLabel(54, c.m_Inv_Var1, c.m_Inv_Var1Name);
  SetLabel(55, c.m_Inv_Var2, c.m_Inv_Var2Name);
  SetLabel(46, c.m_Inv_Comments, c.m_Inv_Var3Name);
  SetLabel(80, c.m_User_Var1, c.m_User_Var1Name);
  SetLabel(81, c.m_User_Var2, c.m_User_Var2Name);
  SetLabel(79, c.m_User_Comments, c.m_User_Var3Name);
}
