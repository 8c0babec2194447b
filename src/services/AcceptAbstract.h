#pragma once

#include <QString>

class Abstracts;
class Books;
class Users;

// Accepts the waiting abstract that abstracts stands on, with text (what staff confirmed) as the
// title's new abstract: the writer (a UserID above 0) is credited the abstract royalty of the
// settings, the title's Abstract becomes text and the waiting row is deleted, in one
// transaction. When one of the writes fails none is kept, the abstract stays waiting (abstracts
// is read again) and the engine's message is shown once, after the rollback. Returns whether the
// abstract was accepted.
bool AcceptAbstract(Abstracts& abstracts, Books& books, Users& users, const QString& text);
