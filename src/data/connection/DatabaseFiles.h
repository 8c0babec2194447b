#pragma once

#include "common/ConfigStrings.h"

#include <QString>

// The path of a file of the database folder by its role: the database, its hard-disk copy, the
// working copy and backup file of backup and restore, ...
QString DatabaseFolderFile(ConfigRole role);
