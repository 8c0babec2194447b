#pragma once

#include <QString>

class Abstracts;
class Books;
class Users;

// What came of accepting an abstract.
enum class AcceptResult {
  Accepted,
  Failed, // a write failed: the abstract stays waiting
  Gone,   // another workstation accepted or deleted it meanwhile: nothing was written
};

// Accepts the waiting abstract that abstracts stands on, with text (what staff confirmed) as the
// title's new abstract: the writer (a UserID above 0) is credited the abstract royalty of the
// settings, the title's Abstract becomes text and the waiting row is deleted, in one
// transaction. When one of the writes fails none is kept, the abstract stays waiting and the
// engine's message is shown once, after the rollback. An abstract that is no longer stored is not
// accepted a second time (the error guard's message for a row deleted elsewhere). Unless
// accepted, abstracts is read again.
AcceptResult AcceptAbstract(Abstracts& abstracts, Books& books, Users& users, const QString& text);
