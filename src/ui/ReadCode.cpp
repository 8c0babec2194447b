#include "ui/ReadCode.h"

#include "common/CodeEntryState.h"
#include "common/SettingsFile.h"
#include "data/engine/Database.h"
#include "data/engine/SqlLiterals.h"
#include "data/tables/Books.h"
#include "data/tables/Config.h"
#include "data/tables/Invs.h"
#include "data/tables/Users.h"
#include "platform/Platform.h"
#include "services/CodeEntry.h"
#include "services/QuickEntry.h"
#include "ui/CodeEntryDialogs.h"
#include "ui/ScanEnterGuard.h"
#include "ui/VMMessageDlg.h"
#include "ui/VMUserChoiceDlg.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace {

const QString kNoSuchUser = u"Es gibt keinen solchen Benutzer!"_s;
const QString kNoUserWithCode = u"Es gibt keinen Benutzer mit diesem Code !"_s;
const QString kInvalidCard = u"Dieser Benutzerausweis ist ungültig !"_s;
const QString kNoAccess = u"Sie haben zu dieser Funktion keinen Zugang !"_s;
const QString kNoForeignCopy = u"Es gibt kein Medienexemplar mit diesem Code !"_s;
const QString kNoMedium = u"Es gibt kein Medium mit diesem Code !"_s;
const QString kNotCataloguedYet =
    u"Das den eingegebenen/eingescannten Mediencode tragende Medienexemplar wurde bislang nicht "
    u"in der Datenbank erfaßt!"_s;
const QString kNotCatalogued = u"Das Medienexemplar wurde nicht erfaßt!"_s;
const QString kNoSuchCommand = u"Es gibt keinen solchen Steuerungscode !"_s;
const QString kWrongPassword = u"Falsches Paßwort !"_s;

// The id a wrong password leaves in the caller's expected password.
constexpr int32_t kWrongPasswordId = -3;

// The library's settings for reading codes.
CodeEntryOptions CurrentOptions(bool ended) {
  return {.foreignCodes = g_pConfigSet != nullptr && g_pConfigSet->m_Misc_AuxInvCode,
          .terminatingSpace = g_bTerminatingSpace,
          .ended = ended};
}

// One call of ReadCode: the caller's in/out values and the steps after classification.
class CodeReader {
public:
  CodeReader(QString* input, QString* text, int32_t* id, int16_t* kinds, CodeEntryMode mode,
             bool ended)
      : m_input(input), m_text(text), m_id(id), m_kinds(kinds), m_mode(mode), m_ended(ended) {}

  bool Read() {
    const CodeEntryOptions options = CurrentOptions(m_ended);
    ParsedCode parsed = ParseCode(*m_input, *m_kinds, options);
    switch (parsed.step) {
      case ParsedCode::Step::Unfinished:
        if (!m_ended) return false;
        // Ended before it was complete: no code of its kind has this number.
        parsed.number.reset();
        break;
      case ParsedCode::Step::Refused:
        if (!m_ended) ScanEnterGuard::CodeRefused();
        VMMessageDlg::ShowNotice(parsed.message, nullptr);
        return false;
      case ParsedCode::Step::UserName:
        Taken(ScanEnterGuard::kScanKeyGap);
        return ReadUserName(parsed.name);
      case ParsedCode::Step::ForeignMedia:
        return ReadForeignMedia(options);
      case ParsedCode::Step::Number:
        // A password is typed by hand, and its Enter follows at a hand's pace.
        Taken(parsed.kind == CODE_PASSWORD ? ScanEnterGuard::kTypedEnterGap
                                           : ScanEnterGuard::kScanKeyGap);
        break;
    }
    switch (parsed.kind) {
      case CODE_USER:
        return ReadUserCode(parsed.number);
      case CODE_MEDIA:
        return ReadOwnMedia(parsed);
      case CODE_COMMAND:
        return ReadCommand(parsed.number);
      default:
        return ReadPassword(parsed.number);
    }
  }

private:
  // The code is complete: the Enter behind it is the scanner's, unless it has come already.
  void Taken(unsigned long long enterGap) const {
    if (!m_ended) ScanEnterGuard::CodeTaken(enterGap);
  }

  // The message, then an empty field (and result text) for the next code.
  bool Refuse(const QString& message) {
    VMMessageDlg::ShowNotice(message, nullptr);
    m_input->clear();
    m_text->clear();
    return false;
  }

  bool ReadUserName(const QString& name) {
    Users users(g_pDatabase);
    // The typed name is a literal part of the pattern: its own "*" or "?" match only themselves.
    const QString pattern = SqlLiterals::Quote(SqlLiterals::EscapeLike(name) + u'*');
    const int32_t count =
        users.Find(u" AND Surname LIKE "_s + pattern + u" OR Name LIKE "_s + pattern, 2, -1);
    if (count <= 0) return Refuse(kNoSuchUser);
    if (count > 1) {
      VMUserChoiceDlg choice(&users, nullptr);
      if (choice.DoModal() == IDCANCEL) {
        m_input->clear();
        m_text->clear();
        return false;
      }
    }
    return AcceptUser(users);
  }

  bool ReadUserCode(std::optional<int32_t> number) {
    if (!number) return Refuse(kNoUserWithCode);
    Users users(g_pDatabase);
    const int32_t userId = users.SelectByCode(*number);
    if (userId == -1) return Refuse(kNoUserWithCode);
    if (userId == -2) return Refuse(kInvalidCard);
    return AcceptUser(users);
  }

  // The current user of users was read: check the roles the field asks for.
  bool AcceptUser(const Users& users) {
    const int16_t roles = static_cast<int16_t>(*m_kinds & kRoleBits);
    const int16_t status = users.GetStatus();
    if (roles != 0 && (status & roles) == 0) return Refuse(kNoAccess);
    const QString name = users.GetDisplayName(false);
    if (roles != 0) {
      *m_input = name;
      *m_id = static_cast<int32_t>(users.GetPassword());
    } else {
      m_input->clear();
      *m_id = users.GetUserID();
    }
    *m_text = name;
    *m_kinds = static_cast<int16_t>(status | CODE_USER);
    return true;
  }

  bool ReadForeignMedia(const CodeEntryOptions& options) {
    // Without the terminating blank a foreign code is complete by itself at the longest length of
    // the foreign codes already stored (a shorter one could go on), and once ended at any of them.
    if (!options.terminatingSpace) {
      const ForeignCodeForm& stored = LibraryForeignCodeForm(g_pDatabase);
      const qsizetype length = m_input->size();
      if (m_ended ? !stored.HasLength(length) : length != stored.Longest())
        return m_ended ? Refuse(kNoForeignCopy) : false;
    }
    Taken(ScanEnterGuard::kScanKeyGap);
    Invs copies(g_pDatabase, *m_input);
    if (FindCopy(copies, *m_input) < 0) return Refuse(kNoForeignCopy);
    return AcceptCopy(copies);
  }

  bool ReadOwnMedia(const ParsedCode& parsed) {
    if (!parsed.number) return Refuse(kNoMedium);
    const QString code = kMediaCodePrefix + parsed.digits;
    Invs copies(g_pDatabase, code);
    int32_t invId = FindCopy(copies, code);
    QString message = kNoMedium;
    // A number below the counter was handed out for labels printed in advance.
    if (invId < 0 && m_mode != CodeEntryMode::Public && g_pConfigSet != nullptr &&
        g_pConfigSet->m_Misc_CardsInAdvance && *parsed.number < g_pConfigSet->m_Misc_NextMCode) {
      if (m_mode == CodeEntryMode::Staff) {
        message = kNotCataloguedYet;
      } else if (g_bQuickEntrySameTitle) {
        const QuickEntryResult captured = QuickEntry(g_lLastQuickEntryTitle, code);
        if (const QString text = QuickEntryFailureText(captured.failure); !text.isEmpty())
          VMMessageDlg::ShowNotice(text, nullptr);
        // A capture that stored nothing is said as such, not as an unknown code.
        if (captured.invId < 0) message = kNotCatalogued;
        invId = FindAgain(copies, code);
      } else {
        const std::optional<int> result = RunQuickEntryDialog(code);
        if (!result) {
          message = kNotCataloguedYet;
        } else if (*result == IDOK) {
          invId = FindAgain(copies, code);
          g_bQuickEntryDone = true;
        } else {
          message = kNotCatalogued;
        }
      }
    }
    if (invId < 0) return Refuse(message);
    return AcceptCopy(copies);
  }

  // The copy carrying code becomes current in copies; -1 when none does. Staff may first give
  // the code to a copy that has none yet.
  int32_t FindCopy(Invs& copies, const QString& code) {
    const int32_t invId = copies.FindMCode(code);
    if (invId >= 0 || !g_bCopiesWithoutCode || m_mode == CodeEntryMode::Public) return invId;
    if (!CodeEntryDialogs::RunAssignCode(code)) return invId;
    return FindAgain(copies, code);
  }

  static int32_t FindAgain(Invs& copies, const QString& code) {
    copies.Requery();
    return copies.FindMCode(code);
  }

  // The quick-capture dialog over the active window, which stays disabled while it runs;
  // nothing when the catalogue has installed no dialog.
  static std::optional<int> RunQuickEntryDialog(const QString& code) {
    const QPointer<QWidget> active = QApplication::activeWindow();
    if (active) active->setEnabled(false);
    const std::optional<int> result = CodeEntryDialogs::RunQuickEntry(code, active);
    if (active) active->setEnabled(true);
    return result;
  }

  bool AcceptCopy(const Invs& copies) {
    const Books books(g_pDatabase, copies.GetBookID());
    const QString title = books.GetCount() > 0 ? books.GetTitle() : QString();
    m_input->clear();
    *m_text = title;
    *m_id = copies.GetInvID();
    *m_kinds = CODE_MEDIA;
    return true;
  }

  bool ReadCommand(std::optional<int32_t> number) {
    if (!number || !IsValidCommandNumber(*number)) {
      VMMessageDlg::ShowNotice(kNoSuchCommand, nullptr);
      m_input->clear();
      return false;
    }
    m_input->clear();
    m_text->clear();
    *m_id = *number;
    *m_kinds = CODE_COMMAND;
    return true;
  }

  bool ReadPassword(std::optional<int32_t> number) {
    if (!number || *number != *m_id) {
      VMMessageDlg::ShowNotice(kWrongPassword, nullptr);
      *m_id = kWrongPasswordId;
      m_input->clear();
      return false;
    }
    m_input->clear();
    m_text->clear();
    *m_kinds = CODE_PASSWORD;
    return true;
  }

  QString* m_input;
  QString* m_text;
  int32_t* m_id;
  int16_t* m_kinds;
  CodeEntryMode m_mode;
  bool m_ended;
};

} // namespace

bool ReadCode(QString* input, QString* text, int32_t* id, int16_t* kinds, CodeEntryMode mode) {
  if (input->isEmpty()) return false;
  return CodeReader(input, text, id, kinds, mode, false).Read();
}

bool ReadEndedCode(QString* input, QString* text, int32_t* id, int16_t* kinds, CodeEntryMode mode) {
  if (input->isEmpty()) return false;
  return CodeReader(input, text, id, kinds, mode, true).Read();
}

bool CouldBeCode(QStringView keys, std::optional<int> seriesLength) {
  const CodeEntryOptions options = CurrentOptions(false);
  // The library's foreign codes are looked up only where they decide.
  ForeignCodeForm foreign;
  if (options.foreignCodes && g_pDatabase != nullptr) foreign = LibraryForeignCodeForm(g_pDatabase);
  if (seriesLength) foreign = foreign.AtLength(*seriesLength);
  return HasCodeForm(keys, options, foreign);
}
