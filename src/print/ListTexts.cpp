/*
 * Defines the three list texts that the title, info-text and criteria placeholders read.
 */
#include "print/ListTexts.h"

QString g_ListTitle;
QString g_ListInfoText;
QString g_ListCriteria;
