#pragma once

// Gives the variable fields of titles, copies and users in the field dictionary the names the
// settings record configures, and their built-in labels where a field's switch is off. Runs after
// the database is opened, after a merge and after the settings dialog.
void SetVariableFieldLabels();
