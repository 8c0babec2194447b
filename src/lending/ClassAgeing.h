#pragma once

#include <QStringList>

class Database;

// Renaming the school classes for a new school year: every user of a class gets the class's new
// name. The renames are carried out so that no class is renamed onto a name that another class
// still to be renamed has (9a to 10a before 8a to 9a); classes that exchange their names go
// through temporary names, so they swap instead of merging. A class renamed onto the name of a
// class that keeps it joins that class. Names are compared as the database compares them, letter
// case ignored: "7A" is taken while a class "7a" still waits to move on.
namespace ClassAgeing {

// newNames[i] is the new name of oldNames[i]; an empty or equal one keeps the class. All renames
// stand or none: true when they were committed (an error has been shown otherwise).
bool Rename(Database& db, const QStringList& oldNames, const QStringList& newNames);

} // namespace ClassAgeing
