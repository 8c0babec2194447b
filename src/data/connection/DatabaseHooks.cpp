/*
 * Keeps one program-wide set of installed hooks. Each Run call uses the installed hook when one is
 * set and otherwise falls back to its default, so installing an empty function, or calling Reset,
 * brings the default back.
 */
#include "data/connection/DatabaseHooks.h"

#include "data/connection/TableObjects.h"
#include "data/engine/Database.h"
#include "data/jet/JetDatabaseConversion.h"
#include "data/schema/StructureUpgrade.h"

namespace {

// One slot per hook. A default-constructed std::function is empty, which the Run calls read as
// "use the default".
struct Hooks {
  DatabaseHooks::UpdateDb updateDb;
  DatabaseHooks::ConvertJetDatabase convertJet;
  DatabaseHooks::SetVariableFieldLabels setLabels;
  DatabaseHooks::ReactivateWindows reactivate;
  DatabaseHooks::PasswordPrompt prompt;
};

// Built on its first use and shared by every Install and Run call.
Hooks& Installed() {
  static Hooks hooks;
  return hooks;
}

} // namespace

void DatabaseHooks::InstallUpdateDb(UpdateDb hook) { Installed().updateDb = std::move(hook); }
void DatabaseHooks::InstallConvertJetDatabase(ConvertJetDatabase hook) {
  Installed().convertJet = std::move(hook);
}
void DatabaseHooks::InstallSetVariableFieldLabels(SetVariableFieldLabels hook) {
  Installed().setLabels = std::move(hook);
}
void DatabaseHooks::InstallReactivateWindows(ReactivateWindows hook) {
  Installed().reactivate = std::move(hook);
}
void DatabaseHooks::InstallPasswordPrompt(PasswordPrompt hook) {
  Installed().prompt = std::move(hook);
}
void DatabaseHooks::Reset() { Installed() = Hooks(); }

int DatabaseHooks::RunUpdateDb() {
  return Installed().updateDb ? Installed().updateDb() : UpdateProgramDatabase();
}

int DatabaseHooks::UpdateProgramDatabase() {
  // The holder count is taken anew each time the upgrade calls the lambda, not once when the
  // upgrade starts.
  return UpdateDB(*g_pDatabase, {[] { return int(CountCurrentDatabaseUsers()); }, {}});
}

int DatabaseHooks::RunConvertJetDatabase(const QString& path) {
  return Installed().convertJet ? Installed().convertJet(path)
                                : JetDatabaseConversion().Convert(path);
}

void DatabaseHooks::RunSetVariableFieldLabels() {
  if (Installed().setLabels) Installed().setLabels();
}

void DatabaseHooks::RunReactivateWindows() {
  if (Installed().reactivate) Installed().reactivate();
}

std::optional<QString> DatabaseHooks::RunPasswordPrompt(const QString& text, int maxLength) {
  if (Installed().prompt) return Installed().prompt(text, maxLength);
  return std::nullopt;
}
