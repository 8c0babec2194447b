#pragma once

class DialogTables;

// Makes the table objects a merge reads and writes through (pick lists, titles, copies, keyword
// links, print orders and label layouts), as the merge dialog holds them.
void NewMergeTables(DialogTables& tables);
