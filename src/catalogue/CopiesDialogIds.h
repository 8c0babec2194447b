#pragma once

#include <array>
#include <cstdint>

// The control ids of the copies dialog (template 170) and its modes, shared by the dialog and its
// parts.
struct CopiesDialogIds {
  // Browse, and the three editing modes by the id of the button that starts them.
  enum Mode : int16_t { kBrowse = 0, kNew = 243, kEdit = 183, kCopy = 597 };

  static constexpr int kTitleText = 164;
  static constexpr int kOrderedCount = 538;
  static constexpr int kInStockCount = 166;
  static constexpr int kDeletedCount = 565;
  static constexpr int kAllRadio = 667;
  static constexpr int kFoundRadio = 668;
  static constexpr int kAllCount = 248;
  static constexpr int kFoundCount = 246;
  static constexpr int kCopyList = 325;
  static constexpr int kModeTitle = 723;
  static constexpr int kModeText = 722;
  static constexpr int kPickTree = 424;
  static constexpr int kNewButton = 243;
  static constexpr int kEditButton = 183;
  static constexpr int kCopyButton = 597;
  static constexpr int kDeleteButton = 198;
  static constexpr int kListFieldsButton = 455;
  static constexpr int kCancelInputButton = 596;
  static constexpr int kTitleDataButton = 215;
  // "&OK", which ends an input: the dialog base's second OK.
  static constexpr int kOkButton = 564;

  static constexpr int kCountEdit = 179;
  static constexpr int kCatalogizedEdit = 520;
  static constexpr int kMCodeEdit = 272;
  static constexpr int kInvNumberText = 508;
  static constexpr int kInvYearEdit = 743;
  static constexpr int kInvNumberEdit = 741;
  static constexpr int kInvSlash = 742;
  static constexpr int kMarkEdit = 267;
  static constexpr int kMarkPrefixEdit = 744;
  static constexpr int kMarkCounterEdit = 611;
  static constexpr int kMarkPostfixEdit = 745;
  static constexpr int kAcquisitionEdit = 598;
  static constexpr int kDealerEdit = 513;
  static constexpr int kBillNumberEdit = 526;
  static constexpr int kBillDateEdit = 757;
  static constexpr int kPriceEdit = 170;
  static constexpr int kPricePaidEdit = 601;
  static constexpr int kTaxEdit = 612;
  static constexpr int kOwnerEdit = 515;
  static constexpr int kLocationEdit = 115;
  static constexpr int kStatusEdit = 131;
  static constexpr int kLendableEdit = 168;
  static constexpr int kDismissionEdit = 605;
  static constexpr int kRecipientEdit = 603;
  static constexpr int kDismissionDateEdit = 607;
  static constexpr int kProceedsEdit = 609;
  static constexpr int kVariable1Edit = 577;
  static constexpr int kVariable2Edit = 578;
  static constexpr int kCommentsEdit = 269;
  static constexpr int kLabelSetEdit = 637;
  static constexpr int kCardSetEdit = 641;
  // The label of a panel field is registered under its edit's id plus this.
  static constexpr int kLabelOffset = 10000;
  // The four dismissal fields, enabled together.
  static constexpr std::array<int, 4> kDismissalFields{kDismissionEdit, kRecipientEdit,
                                                       kDismissionDateEdit, kProceedsEdit};
  // The panel's text fields, whose texts and slot values the dialog hands to its model.
  static constexpr std::array<int, 30> kPanelFields{
      kCountEdit,       kCatalogizedEdit, kMCodeEdit,      kInvNumberText,      kInvYearEdit,
      kInvNumberEdit,   kMarkEdit,        kMarkPrefixEdit, kMarkCounterEdit,    kMarkPostfixEdit,
      kAcquisitionEdit, kDealerEdit,      kBillNumberEdit, kBillDateEdit,       kPriceEdit,
      kPricePaidEdit,   kTaxEdit,         kOwnerEdit,      kLocationEdit,       kStatusEdit,
      kLendableEdit,    kDismissionEdit,  kRecipientEdit,  kDismissionDateEdit, kProceedsEdit,
      kVariable1Edit,   kVariable2Edit,   kCommentsEdit,   kLabelSetEdit,       kCardSetEdit};
};
