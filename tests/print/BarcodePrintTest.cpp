/*
 * Prints forms whose text elements use the barcode font to PDF through the PdfPrintTest fixture,
 * then reads the result back two ways. PdfOutput::Barcodes gives the codes a scanner would decode,
 * and Words gives the plain text. Each test fills the test database, builds a job from a form,
 * adds elements, and drives the print with an op list: selections or a code number, then kOpEmit
 * per record, and finally kOpEnd. A value that becomes a barcode must not also show up as a word.
 */
#include "PdfPrintTest.h"
#include "data/tables/Users.h"

using namespace Qt::StringLiterals;

namespace {

const QString kBarcodeFont = u"3of9 Barcode"_s;

class BarcodePrintTest : public PdfPrintTest {
protected:
  // A barcode of 28 pt (a line of 9.9 mm) 60 mm wide.
  static ElementValues Barcode(double y, const QString& placeholder) {
    return Text(5.0, y, 60.0, 1.0, u"[%"_s + placeholder + u']', 280, kBarcodeFont);
  }
};

// The three copies go on three labels side by side: a freshly set code number, an existing code of
// letters and digits, and a code with lowercase letters, which Code 39 has no symbols for.
TEST_F(BarcodePrintTest, MediaCodesOnALabelScanAsTheirCodes) {
  const int32_t book = m_db.AddTitle(u"Titel"_s);
  const int32_t foreign = m_db.AddCopy(book, 1, u"AB123456"_s);
  const int32_t lowercase = m_db.AddCopy(book, 2, u"Xy987654"_s);
  const auto job = NewPdfJob(kLabelForm);
  job->AddElement(kTextElement, Barcode(5.0, u"MEDIUMBARCODE"_s));
  // Three labels side by side: a new code, a foreign code, and one Code 39 cannot carry.
  ASSERT_TRUE(PrintToPdf(*job, {{kOpSetMediaCodeNumber, 2745},
                                {kOpEmit, -1},
                                {kOpSelectCopy, foreign},
                                {kOpEmit, -1},
                                {kOpSelectCopy, lowercase},
                                {kOpEmit, -1},
                                {kOpEnd, -1}}));
  // Only two codes are scanned. Number 2745 comes back as "-002745", and AB123456 comes back
  // unchanged.
  EXPECT_EQ(PdfOutput::Barcodes(m_pdf, 1), (QStringList{u"-002745"_s, u"AB123456"_s}));
  // The code that cannot be a barcode prints as text, readable on the label.
  const std::vector<PdfOutput::Word> words = Words();
  ASSERT_EQ(words.size(), 1u);
  EXPECT_EQ(words[0].text, u"*Xy987654*"_s);
  // The word sits on the third label, index 2, so its left edge is expected at 2 × 70 + 5 = 145,
  // within 0.5. The asterisks around the code are part of the printed word.
  EXPECT_NEAR(words[0].left, 2 * 70.0 + 5.0, 0.5);
}

// Both placeholders on one card become barcodes. User 1234 scans as "+012343", and password
// 246810, stored encoded, scans as ".246810". Words() is empty, so neither code also prints as
// text.
TEST_F(BarcodePrintTest, UserAndPasswordCodesOnAUserCardScanAsTheirCodes) {
  const int32_t user = m_db.AddUser(1234, u"Berger"_s, u"Sabine"_s, 4, 3);
  m_db.Insert(u"UPDATE UsersTab SET Password = ? WHERE UserID = ?"_s,
              {DbValue(Users::EncodePassword(246810)), DbValue(user)});
  const auto job = NewPdfJob(kUserCardForm);
  job->AddElement(kTextElement, Barcode(3.0, u"BENUTZERBARCODE"_s));
  job->AddElement(kTextElement, Barcode(20.0, u"PASSWORTBARCODE"_s));
  ASSERT_TRUE(PrintToPdf(*job, {{kOpSelectUser, user}, {kOpEmit, -1}, {kOpEnd, -1}}));
  EXPECT_EQ(PdfOutput::Barcodes(m_pdf, 1), (QStringList{u"+012343"_s, u".246810"_s}));
  EXPECT_TRUE(Words().empty());
}

// The list column uses the barcode font for its cells, but the heading "Code" stays the only
// readable word. The copy's code "-000815" scans unchanged.
TEST_F(BarcodePrintTest, ListCellsInABarcodeFontScanWhileTheHeadingStaysText) {
  const int32_t book = m_db.AddTitle(u"Titel"_s);
  const int32_t copy = m_db.AddCopy(book, 1, u"-000815"_s);
  const auto job = NewPdfJob(kCatalogueCardForm);
  job->SetElement(job->GetElementAt(kCardElement), {125.0, 75.0, 0.0, 0.0, {}, {}, 0, 0});
  job->AddElement(kListElement, {5.0, 5.0, 100.0, 4.0, u"67:Code@1w60s0"_s, kBarcodeFont, 280, 16});
  ASSERT_TRUE(PrintToPdf(*job, {{kOpSelectTitle, book},
                                {kOpEmit, -1},
                                {kOpSelectCopy, copy},
                                {kOpEmit, -1},
                                {kOpBreak, -1},
                                {kOpEnd, -1}}));
  EXPECT_EQ(PdfOutput::Barcodes(m_pdf, 1), QStringList{u"-000815"_s});
  const std::vector<PdfOutput::Word> words = Words();
  ASSERT_EQ(words.size(), 1u);
  EXPECT_EQ(words[0].text, u"Code"_s);
}

} // namespace
