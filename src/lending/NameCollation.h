#pragma once

#include <QString>

// Names of classes, groups and users compared as the database compares them (German order, case
// ignored): negative, zero or positive. Zero means the database takes them for one name.
int CollateNames(const QString& a, const QString& b);
