/*
 * Tests ElementPositionFields, the editor's four coordinate edits with their spinners, held in a
 * host widget that is never shown. ShowFor decides which fields a kind shows on a form kind, and
 * Show fills them from an element's values. Check validates only the shown fields. TakeOver
 * followed by StoreInto writes the typed numbers back into the values. Step moves a field by a
 * spinner within its kind's bounds.
 */
#include "print/ElementPositionFields.h"

#include "print/PrintJob.h"

#include <QLineEdit>
#include <QWidget>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using PositionCoordinate = ElementPositionFields::Coordinate;
// The order X1, Y1, X2, Y2 matters, because a coordinate also serves as an index into the
// per-field arrays below.
constexpr PositionCoordinate kAllCoordinates[] = {PositionCoordinate::X1, PositionCoordinate::Y1,
                                                  PositionCoordinate::X2, PositionCoordinate::Y2};

// The panel's fields in a window that is never shown, as the editor holds them.
class ElementPositionFieldsTest : public ::testing::Test {
protected:
  // The spinner callback is ignored, as the tests call Step directly.
  ElementPositionFieldsTest() : m_fields([](PositionCoordinate, int) {}) {
    for (const PositionCoordinate coordinate : kAllCoordinates) {
      m_fields.Edit(coordinate)->setParent(&m_host);
      m_fields.Spinner(coordinate)->setParent(&m_host);
    }
    m_fields.Caption(0)->setParent(&m_host);
    m_fields.Caption(1)->setParent(&m_host);
    m_fields.Description()->setParent(&m_host);
  }
  // Sets the text only. Nothing is read until TakeOver or Check.
  void Type(PositionCoordinate coordinate, const QString& text) {
    m_fields.Edit(coordinate)->setText(text);
  }
  QString Text(PositionCoordinate coordinate) const { return m_fields.Edit(coordinate)->text(); }

  QWidget m_host;
  ElementPositionFields m_fields;
};

TEST_F(ElementPositionFieldsTest, EachKindShowsAndStoresItsOwnNumbers) {
  struct Case {
    int16_t kind;
    int16_t formKind;
    bool shown[4];
    bool stores;
  };
  const Case cases[] = {
      {kPaperElement, kLabelForm, {false, false, false, false}, false},
      {kMarginElement, kFirstDocumentForm, {true, true, true, true}, true},
      {kCardElement, kLabelForm, {true, true, true, true}, true},
      {kCardElement, kFirstDocumentForm, {false, false, false, false}, false},
      {kCountElement, kUserCardForm, {true, false, false, false}, true},
      {kCountElement, kFirstDocumentForm, {false, false, false, false}, false},
      {kTextElement, kFirstDocumentForm, {true, true, true, true}, true},
      {kListElement, kCatalogueCardForm, {true, true, false, true}, true},
      {kListElement, kFirstDocumentForm, {true, true, false, false}, true},
      // A detail list prints under its list's rows: only its left edge is its own.
      {kDetailListElement, kFirstDocumentForm, {true, false, false, false}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << ", form kind " << c.formKind);
    m_fields.ShowFor(c.kind, c.formKind);
    // Every field starts from the element's values 1, 2, 3 and 4.
    m_fields.Show(c.kind, c.formKind, {1.0, 2.0, 3.0, 4.0, {}, {}, 0, 0});
    for (const PositionCoordinate coordinate : kAllCoordinates) {
      // The widgets are never shown, so isHidden is true only for a field ShowFor hid explicitly.
      EXPECT_EQ(!m_fields.Edit(coordinate)->isHidden(), c.shown[coordinate]) << coordinate;
      // 7,5 is typed into hidden fields too, to prove that storing ignores them.
      Type(coordinate, u"7,5"_s);
    }
    m_fields.TakeOver();
    // A fresh copy with 1 to 4, so any field left alone reads back as 1 + its index.
    ElementValues values{1.0, 2.0, 3.0, 4.0, {}, {}, 0, 0};
    // StoreInto reports whether the kind stores position numbers at all. The paper, for example,
    // does not.
    EXPECT_EQ(m_fields.StoreInto(c.kind, c.formKind, values), c.stores);
    // Each kind stores the numbers it shows; a hidden field keeps the element's number, however
    // it was typed over.
    const double stored[] = {values.x1, values.y1, values.x2, values.y2};
    for (const PositionCoordinate coordinate : kAllCoordinates)
      EXPECT_DOUBLE_EQ(stored[coordinate],
                       c.stores && c.shown[coordinate] ? 7.5 : 1.0 + static_cast<int>(coordinate))
          << coordinate;
  }
}

TEST_F(ElementPositionFieldsTest, OnlyShownFieldsAreCheckedAndTheFirstWrongOneIsNamed) {
  m_fields.ShowFor(kTextElement, kFirstDocumentForm);
  m_fields.Show(kTextElement, kFirstDocumentForm, {1.0, 2.0, 30.0, 1.0, {}, {}, 100, 0});
  // The values shown are in range, so nothing is refused.
  EXPECT_FALSE(m_fields.Check());
  // 500,1 is over the range, -1 is under it, and a word, an empty field and inf are not numbers.
  // All five get the same range message.
  for (const QString& wrong : {u"500,1"_s, u"-1"_s, u"zehn"_s, u""_s, u"inf"_s}) {
    Type(PositionCoordinate::Y1, wrong);
    const auto refusal = m_fields.Check();
    ASSERT_TRUE(refusal) << wrong.toStdString();
    EXPECT_EQ(refusal->field, m_fields.Edit(PositionCoordinate::Y1));
    EXPECT_EQ(refusal->message, LayoutEditorFields::RangeMessage());
  }
  // A line's end is shown; a list's on a document is not, so what it holds is no hindrance.
  m_fields.ShowFor(kListElement, kFirstDocumentForm);
  // A point works as a decimal separator as well as a comma.
  Type(PositionCoordinate::Y1, u"10.25"_s);
  // X2 is hidden for a list on a document, so its unreadable text is not checked.
  Type(PositionCoordinate::X2, u"zehn"_s);
  EXPECT_FALSE(m_fields.Check());
}

TEST_F(ElementPositionFieldsTest, SpinnersStepWithinTheKindsBounds) {
  struct Case {
    int16_t kind;
    PositionCoordinate coordinate;
    double from;
    int delta;
    QString expected;
  };
  // A line's coordinates stay within 0 to 500. A count stays at most 10, and texts and lists keep
  // at least one line, with fractional values stepping to whole ones.
  const Case cases[] = {
      {kLineElement, PositionCoordinate::X1, 0.0, -1, u"0"_s},
      {kLineElement, PositionCoordinate::X2, 499.5, 1, u"500"_s},
      {kLineElement, PositionCoordinate::Y2, 2.5, 1, u"3,5"_s},
      // Ten labels or cards per copy at the most, whole ones.
      {kCountElement, PositionCoordinate::X1, 10.0, 1, u"10"_s},
      {kCountElement, PositionCoordinate::X1, 2.5, 1, u"3"_s},
      // Lines of texts and lists are whole, one at the least.
      {kTextElement, PositionCoordinate::Y2, 1.0, -1, u"1"_s},
      {kTextElement, PositionCoordinate::Y2, 2.5, 1, u"3"_s},
      {kListElement, PositionCoordinate::Y2, 1.0, -1, u"1"_s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << ", coordinate " << c.coordinate);
    // Every case uses a catalogue card, so the bounds come from the element kind alone.
    m_fields.ShowFor(c.kind, kCatalogueCardForm);
    m_fields.Show(c.kind, kCatalogueCardForm, {c.from, c.from, c.from, c.from, {}, {}, 0, 0});
    // Step takes the kind, because the bounds and the rounding depend on it.
    m_fields.Step(c.coordinate, c.delta, c.kind);
    EXPECT_EQ(Text(c.coordinate), c.expected);
  }
}

} // namespace
