#pragma once

#include <QVariant>

#include <array>
#include <cstdint>
#include <vector>

class Invs;

// Which of the copies edited together share a stored value: per panel field, the raw values
// (texts, codes, ids, dates, amounts, the tax as a number) of all copies compared by type.
class CopySharedValues {
public:
  // The fields in the order the comparison runs.
  enum Field : uint8_t {
    Mark,
    Acquisition,
    Dealer,
    BillNumber,
    BillDate,
    Price,
    PricePaid,
    Tax,
    Owner,
    Location,
    Comments,
    Lendable,
    Status,
    Dismission,
    Recipient,
    DismissionDate,
    Proceeds,
    Variable1,
    Variable2,
    MCode,
    kFieldCount
  };
  using FieldSet = std::array<bool, kFieldCount>;

  // Compares the wanted fields of the copies (InvIDs, current one after another in invs); whether
  // any copy is deleted (status 2) and whether any is not is noted too.
  void Compare(Invs& invs, const std::vector<int32_t>& copies, const FieldSet& wanted);

  // The copies hold different values in the field (a field not compared never differs).
  bool Differs(Field field) const { return m_bDiffers[field]; }
  bool AnyDeleted() const { return m_bAnyDeleted; }
  bool AnyOther() const { return m_bAnyOther; }

  // The raw value of the field of the current copy; a null QVariant for NULL.
  static QVariant RawValue(const Invs& invs, Field field);

private:
  FieldSet m_bDiffers{};
  bool m_bAnyDeleted = false;
  bool m_bAnyOther = false;
};
