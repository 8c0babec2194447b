#include "data/engine/DbException.h"

DbException::DbException(const QString& description, int code)
    : m_description(description), m_utf8(description.toUtf8()), m_code(code) {}
