#include "services/AcceptAbstract.h"

#include "data/engine/Database.h"
#include "data/engine/DbException.h"
#include "data/engine/ErrorGuard.h"
#include "data/engine/Transaction.h"
#include "data/tables/Abstracts.h"
#include "data/tables/Books.h"
#include "data/tables/Config.h"
#include "data/tables/Users.h"

using namespace Qt::StringLiterals;

namespace {

bool CreditRoyalty(Users& users, int32_t userId) {
  if (userId <= 0) return true;
  // A writer or title that is gone fails at the edit, with the engine's message.
  users.SelectByID(userId);
  if (!users.Edit()) return false;
  // An account never written counts as empty.
  const Currency account = users.GetAccount().IsValid() ? users.GetAccount() : Currency();
  users.SetAccount(account + g_pConfigSet->m_Misc_AbstractRoyalty);
  return users.Update();
}

bool WriteTitleAbstract(Books& books, int32_t bookId, const QString& text) {
  books.SelectByID(bookId);
  if (!books.Edit()) return false;
  books.SetAbstract(text);
  return books.Update();
}

} // namespace

AcceptResult AcceptAbstract(Abstracts& abstracts, Books& books, Users& users, const QString& text) {
  const int32_t userId = abstracts.GetUserID();
  const int32_t bookId = abstracts.GetBookID();
  AcceptResult result = AcceptResult::Failed;
  ErrorGuard::HeldErrors held;
  ErrorGuard::Run(false, [&] {
    Transaction transaction(*g_pDatabase);
    // Looked at under the write lock: a writer is credited once, whoever accepts.
    if (!abstracts.IsStored()) {
      result = AcceptResult::Gone;
      throw DbException(u"Record is deleted."_s, DbException::kRecordDeleted);
    }
    if (CreditRoyalty(users, userId) && WriteTitleAbstract(books, bookId, text) &&
        abstracts.Delete()) {
      transaction.Commit();
      result = AcceptResult::Accepted;
    }
    // Without the commit the transaction rolls back as it ends here.
  });
  if (result != AcceptResult::Accepted) {
    users.CancelUpdate();
    books.CancelUpdate();
    // The rows are back as stored, the deleted one included.
    ErrorGuard::Run(false, [&] { abstracts.Requery(); });
  }
  held.ShowFirst();
  return result;
}
