/*
 * Runs the byte-by-byte state machine behind Feed and Finish. Take moves each byte through the
 * field states and reports a record end only at a line feed outside quotes. EndField closes the
 * current field and trims it when it was not quoted.
 */
#include "import/DelimitedRecordParser.h"

bool DelimitedRecordParser::Take(char c) {
  ++m_lineBytes;
  switch (m_state) {
    case State::FieldStart:
      if (c == '"') {
        m_state = State::Quoted;
        m_quoted = true;
        return false;
      }
      // A blank before a field's first character is skipped unless the blank is the delimiter
      // itself, so leading blanks drop out of unquoted fields.
      if (c == ' ' && m_delimiter != ' ') return false;
      m_quoted = false;
      m_state = State::Unquoted;
      [[fallthrough]];
    case State::Unquoted:
      if (c == m_delimiter) {
        EndField();
        return false;
      }
      if (c == '\n') {
        EndField();
        return true;
      }
      m_field += c;
      return false;
    case State::Quoted:
      if (c == '"')
        m_state = State::QuoteInQuoted;
      else
        m_field += c;
      return false;
    case State::QuoteInQuoted:
      if (c == '"') {
        m_field += c;
        m_state = State::Quoted;
        return false;
      }
      // Anything after a closing quote other than a second quote ends the quoted text; bytes up to
      // the next delimiter or line feed are dropped, so "ab"cd gives ab.
      m_state = State::AfterQuoted;
      [[fallthrough]];
    case State::AfterQuoted:
      if (c == m_delimiter) {
        EndField();
        return false;
      }
      if (c == '\n') {
        EndField();
        return true;
      }
      return false;
  }
  return false;
}

void DelimitedRecordParser::EndField() {
  // Only unquoted or still empty fields lose trailing blanks and the carriage return; a quoted
  // field keeps them. Clearing m_quoted for an empty field lets IsEmptyLine see a bare line break.
  if (m_state == State::Unquoted || m_state == State::FieldStart) {
    while (!m_field.isEmpty() && (m_field.back() == ' ' || m_field.back() == '\r'))
      m_field.chop(1);
    if (m_state == State::FieldStart) m_quoted = false;
  }
  m_fields.push_back(m_field);
  m_field.clear();
  m_state = State::FieldStart;
}
