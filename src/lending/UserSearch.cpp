#include "lending/UserSearch.h"

#include "common/TextHelpers.h"
#include "data/engine/ConditionBuilders.h"
#include "data/engine/SqlLiterals.h"
#include "data/tables/Users.h"

using namespace Qt::StringLiterals;

namespace {

// The trimmed typed text as a literal; null for an empty criterion.
QString UserSearchLiteral(const QString& typed) {
  QString text = typed;
  Trimmed(text);
  return text.isEmpty() ? QString() : SqlLiterals::Quote(text);
}

// "field equals the text", case ignored, as AddTextCondition compares, but with the quotes kept.
void AddUserNameCondition(QString& where, const QString& field, const QString& typed) {
  const QString literal = UserSearchLiteral(typed);
  if (!literal.isNull())
    where += CurrentConjunction() + u"StrComp(Trim("_s + field + u"),"_s + literal + u",1)=0"_s;
}

} // namespace

QString UserSearch::Condition(const UserSearchCriteria& criteria) {
  if (criteria.orJoined)
    SetConjunctionOr();
  else
    SetConjunctionAnd();
  QString where;
  AddUserNameCondition(where, u"Surname"_s, criteria.surname);
  AddUserNameCondition(where, u"UsersTab.Name"_s, criteria.firstName);
  // The class contains the text: InStr takes the literal as it is, so "%", "*" and "_" are
  // plain characters.
  const QString classLiteral = UserSearchLiteral(criteria.className);
  if (!classLiteral.isNull())
    where += CurrentConjunction() + u"InStr(1,Trim([Group]),"_s + classLiteral + u",1)>0"_s;
  AddNumberCondition(where, u"UsersTab.Status"_s, criteria.status, 0, 0);
  AddBoolCondition(where, u"Permission"_s, criteria.permission, 0);
  AddBoolCondition(where, u"Teacher"_s, criteria.teacher, 0);
  AddDateCondition(where, u"Actualized"_s, criteria.from, 5);
  AddDateCondition(where, u"Actualized"_s, criteria.to, 3);
  return where;
}

int32_t UserSearch::Find(Users& users, const UserSearchCriteria& criteria) {
  return users.Find(Condition(criteria), criteria.loans, criteria.groupId);
}
