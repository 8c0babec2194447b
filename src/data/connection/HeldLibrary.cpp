#include "data/connection/HeldLibrary.h"

#include "common/MessageQuestion.h"
#include "data/connection/LibraryRescue.h"
#include "platform/FileIdentity.h"

#include <QFile>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

struct Held {
  std::optional<OpenedLibrary::File> file;
  std::unique_ptr<QFile> open;
  bool leftItsName = false;
};

Held& HeldNow() {
  static Held held;
  return held;
}

// The stamp of the library in the file held, as its header says now.
std::optional<LibraryStamp> StampHeld(QFile& file) {
  if (!file.seek(0)) return std::nullopt;
  return LibraryStamp::OfHeader(file.read(LibraryStamp::kHeaderBytes));
}

} // namespace

namespace {

// The file under its name, opened; nothing where the name no longer holds it.
std::unique_ptr<QFile> OpenHeld(const OpenedLibrary::File& file) {
  auto open = std::make_unique<QFile>(file.Path());
  if (!open->open(QIODevice::ReadOnly) || FileIdentity::Of(file.Path()) != file.Identity())
    return nullptr;
  return open;
}

} // namespace

void HeldLibrary::AfterClose(const std::optional<OpenedLibrary::File>& file) {
  Held& held = HeldNow();
  held = Held();
  held.leftItsName = !file;
  if (!file) return;
  // Held only while the name holds the file the close found there.
  held.open = OpenHeld(*file);
  if (held.open) held.file = file;
}

void HeldLibrary::Release() { HeldNow() = Held(); }

bool HeldLibrary::LeftItsName() { return HeldNow().leftItsName; }

bool HeldLibrary::UnderItsName() {
  const Held& held = HeldNow();
  return !held.file || held.file->IsHeld();
}

void HeldLibrary::FollowRenewed() {
  Held& held = HeldNow();
  if (!held.file) return;
  OpenedLibrary::File renewed = *held.file;
  renewed.Renew();
  held.file = renewed;
  // A renewed file that left its name at once: the file held before holds the same library, and
  // is saved from.
  if (std::unique_ptr<QFile> open = OpenHeld(renewed)) held.open = std::move(open);
}

OpenedLibrary::AtClose HeldLibrary::Look(const QString& folder) {
  Held& held = HeldNow();
  if (!held.file) return {};
  const OpenedLibrary::Name name = held.file->Look();
  if (name == OpenedLibrary::Name::Held) return {held.file, QString()};
  OpenedLibrary::Name lost = name;
  LibraryRescue::Saved saved;
  // A file overwritten in place before it left its name holds the library no more.
  if (const std::optional<LibraryStamp> now = StampHeld(*held.open);
      lost != OpenedLibrary::Name::OtherLibrary && (!now || !now->Continues(held.file->Stamp())))
    lost = OpenedLibrary::Name::OtherLibrary;
  if (lost != OpenedLibrary::Name::OtherLibrary)
    saved = LibraryRescue::SaveFile(*held.open, held.file->Path(), folder);
  const OpenedLibrary::AtClose looked = OpenedLibrary::AfterRescue(*held.file, lost, saved);
  // Saved back under its name: that new file is the library the step goes on with.
  if (looked.file) AfterClose(looked.file);
  return looked;
}

ClosedLibrary HeldLibrary::Check() {
  if (!HeldNow().file) return ClosedLibrary::UnderItsName;
  const OpenedLibrary::AtClose looked = OpenedLibrary::KeepUntilSaved(&Look);
  if (!looked.told.isEmpty()) MessageQuestion::Ask(looked.told, u"OK"_s);
  if (looked.file) return ClosedLibrary::UnderItsName;
  Release();
  HeldNow().leftItsName = true;
  return ClosedLibrary::Elsewhere;
}
