/*
 * Checks that circuit components survive a trip through their XML form and that unusable
 * attributes fall back to defined values instead of reaching the item. One test saves a live item
 * and loads the result into a second one; the others build the element by hand, load it and read
 * back centre, rotation, value or unit. Where the log matters, a LogCapture is created before
 * Load, because the expected line is written during that call. Positions are compared as centres
 * in the parent's coordinates, so one check serves turned and unturned items.
 */
#include "tests/CrossPlatform/circuit/CircuitFixture.h"

#include "tests/support/LogCapture.h"

#include <QDomDocument>

#include <cmath>
#include <limits>

namespace {

QDomElement Saved(QDomDocument& document, GraphicsComponent* item)
{
    QDomElement element = document.createElement(QStringLiteral("CircuitComponent"));
    item->Save(element);
    return element;
}

// Builds the element by hand, so that a test can store what Save might not write. A null rotation
// leaves the attribute out, while NaN and infinity become the texts "nan" and "inf".
QDomElement Element(QDomDocument& document, const QString& rotation, double x, double y)
{
    QDomElement element = document.createElement(QStringLiteral("CircuitComponent"));
    if (!rotation.isNull())
        element.setAttribute(QStringLiteral("CircuitComponentRotation"), rotation);
    QDomElement position = document.createElement(QStringLiteral("CircuitComponentPos"));
    // 17 significant digits let a finite double be read back exactly, so a wrong centre can't come
    // from rounding in the text.
    position.setAttribute(QStringLiteral("X"), QString::number(x, 'g', 17));
    position.setAttribute(QStringLiteral("Y"), QString::number(y, 'g', 17));
    element.appendChild(position);
    return element;
}

// Mapping the centre through the item's own transform takes in both position and rotation; pos()
// alone would give the item's origin, which need not be its centre.
QPointF DiagramCentre(const CircuitGraphicsItem* item)
{
    return item->mapToParent(item->boundingRect().center());
}

} // namespace

using CircuitPersistenceTest = CircuitTest;

TEST_F(CircuitPersistenceTest, ALoadedComponentHasItsCentreRotationValueAndUnitAgain)
{
    // Covers 0, 90, 180 and 270 degrees, since a stored centre has to be turned back into an item
    // position under each rotation.
    for (int turns = 0; turns < 4; ++turns) {
        SCOPED_TRACE(turns);
        auto* saved = Editable(CircuitItemResistorType, QPointF(240, 120));
        for (int i = 0; i < turns; ++i)
            saved->RotateBy(90);
        // The number is given in the unit passed with it: 4.7 in unit 4353 is held and saved as
        // 4700, and GetDisplayValue converts it back to 4.7. The unit is saved separately so the
        // label can read kΩ again.
        saved->SetComponentValue(4.7, 4353);
        QDomDocument document;
        const QDomElement element = Saved(document, saved);
        EXPECT_EQ(element.attribute(QStringLiteral("CircuitComponentValue")), QStringLiteral("4700"));
        EXPECT_EQ(element.attribute(QStringLiteral("CircuitComponentUnit")), QStringLiteral("4353"));

        // Starts at another place and unturned, so a Load that ignored the element would fail the
        // checks for every turn count.
        auto* loaded = Editable(CircuitItemResistorType, QPointF(0, 0));
        loaded->Load(element);
        EXPECT_EQ(DiagramCentre(loaded), DiagramCentre(saved));
        EXPECT_EQ(loaded->GetRotation(), 90.0 * turns);
        EXPECT_EQ(loaded->GetValue(), 4700);
        EXPECT_EQ(loaded->GetUnit(), 4353);
        EXPECT_DOUBLE_EQ(loaded->GetDisplayValue(), 4.7);
        ASSERT_NE(loaded->GetLabel(), nullptr);
        EXPECT_EQ(loaded->GetLabel()->text(), QStringLiteral("4.7 kΩ"));
        delete saved;
        delete loaded;
    }
}

TEST_F(CircuitPersistenceTest, RotationsThatAreNoFiniteQuarterTurnBecome0WithALogLine)
{
    // Whole quarter turns are brought into 0 to 270 silently: -90 + 360 = 270 and 450 - 360 = 90.
    // Anything else becomes 0 and is logged, including the finite 45 and 90.5.
    const struct
    {
        const char* mText;
        double mRotation;
        bool mLogged;
    } cases[] = {
        { "90", 90, false },
        { "-90", 270, false },
        { "450", 90, false },
        { "45", 0, true },
        { "nan", 0, true },
        { "inf", 0, true },
        { "-inf", 0, true },
        { "90.5", 0, true },
        { "0", 0, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mText);
        CircuitGraphicsItem* item = Create(CircuitItemInductorType, QPointF(0, 0));
        QDomDocument document;
        LogCapture log;
        item->Load(Element(document, QString::fromLatin1(c.mText), 80, 80));
        EXPECT_EQ(item->GetRotation(), c.mRotation);
        EXPECT_EQ(log.Contains(QStringLiteral("no quarter turn")), c.mLogged);
        // A rejected rotation must not cost the item its position.
        EXPECT_EQ(DiagramCentre(item), QPointF(80, 80));
        delete item;
    }
}

TEST_F(CircuitPersistenceTest, CentresThatAreNotFiniteOrOutOfRangeBecomeTheOriginWithALogLine)
{
    const double infinity = std::numeric_limits<double>::infinity();
    // One bad coordinate discards both: (10, infinity) gives (0, 0), not (10, 0). 1e300 and -2e6
    // are finite, so a finiteness check alone would let them through.
    const struct
    {
        double mX;
        double mY;
        QPointF mCentre;
    } cases[] = {
        { 400, -200, { 400, -200 } },
        { std::nan(""), 10, { 0, 0 } },
        { 10, infinity, { 0, 0 } },
        { 1e300, 10, { 0, 0 } },
        { -2e6, 10, { 0, 0 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mX);
        CircuitGraphicsItem* item = Create(CircuitItemInductorType, QPointF(0, 0));
        QDomDocument document;
        LogCapture log;
        item->Load(Element(document, QStringLiteral("0"), c.mX, c.mY));
        EXPECT_EQ(DiagramCentre(item), c.mCentre);
        // The expected centre doubles as the log flag, since isNull is true just for (0, 0). A
        // valid row centred on the origin would therefore need a flag of its own.
        EXPECT_EQ(log.Contains(QStringLiteral("out of range")), c.mCentre.isNull());
        delete item;
    }
}

TEST_F(CircuitPersistenceTest, APositionReadOnlyInPartIsTakenAsMissingWithALogLine)
{
    // Attribute texts of the position element; a null text leaves the attribute out.
    const struct
    {
        const char* mX;
        const char* mY;
    } cases[]
        = { { "nan", nullptr }, { "120", nullptr }, { nullptr, "40" }, { "nan", "nan" }, { "x", "40" } };
    for (const auto& c : cases) {
        // A std::string can't be built from a null pointer, so an absent attribute is traced as
        // "-".
        SCOPED_TRACE(std::string(c.mX ? c.mX : "-") + " " + (c.mY ? c.mY : "-"));
        for (int kind : { CircuitItemInductorType, CircuitItemSwitchSPDTType, CircuitItemSourceType }) {
            SCOPED_TRACE(kind);
            // Created away from the origin, so the item has to be moved there; leaving it where it
            // stood would fail.
            CircuitGraphicsItem* item = Create(kind, QPointF(400, 400));
            QDomDocument document;
            QDomElement element = document.createElement(QStringLiteral("CircuitComponent"));
            QDomElement position = document.createElement(QStringLiteral("CircuitComponentPos"));
            if (c.mX)
                position.setAttribute(QStringLiteral("X"), QString::fromLatin1(c.mX));
            if (c.mY)
                position.setAttribute(QStringLiteral("Y"), QString::fromLatin1(c.mY));
            element.appendChild(position);
            LogCapture log;
            item->Load(element);
            EXPECT_EQ(DiagramCentre(item), QPointF(0, 0));
            EXPECT_TRUE(log.Contains(QStringLiteral("(0, 0) taken")));
            delete item;
        }
    }
}

TEST_F(CircuitPersistenceTest, AComponentWithoutRotationOrPositionComesToTheOriginUnturned)
{
    // Starts at (400, 400) to show that a missing position means the origin, not the present
    // place.
    CircuitGraphicsItem* item = Create(CircuitItemInductorType, QPointF(400, 400));
    QDomDocument document;
    item->Load(document.createElement(QStringLiteral("CircuitComponent")));
    EXPECT_EQ(item->GetRotation(), 0);
    EXPECT_EQ(DiagramCentre(item), QPointF(0, 0));
}

TEST_F(CircuitPersistenceTest, ValuesAndUnitsOutsideTheComponentsRangeKeepItsOwnWithALogLine)
{
    // Value and unit are judged separately: "-5" falls back to the resistor's own 100 with its
    // unit kept, and unit "1024" falls back to 4352 with 220 kept. A loaded value isn't rescaled
    // by its unit, so 220 stays 220 under 4354. A unit that is no number at all, "x", falls back
    // without a log line.
    const struct
    {
        const char* mValue;
        const char* mUnit;
        double mLoaded;
        int mLoadedUnit;
        bool mLogged;
    } cases[] = {
        { "220", "4352", 220, 4352, false },
        { "220", "4354", 220, 4354, false },
        { "0", "4352", 100, 4352, true },
        { "-5", "4352", 100, 4352, true },
        { "nan", "4352", 100, 4352, true },
        { "inf", "4352", 100, 4352, true },
        { "1e8", "4352", 100, 4352, true },
        { "220", "1024", 220, 4352, true },
        { "220", "4360", 220, 4352, true },
        { "220", "x", 220, 4352, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mValue) + " " + c.mUnit);
        auto* item = Editable(CircuitItemResistorType, QPointF(0, 0));
        QDomDocument document;
        QDomElement element = Element(document, QStringLiteral("0"), 80, 80);
        element.setAttribute(QStringLiteral("CircuitComponentValue"), QString::fromLatin1(c.mValue));
        element.setAttribute(QStringLiteral("CircuitComponentUnit"), QString::fromLatin1(c.mUnit));
        LogCapture log;
        item->Load(element);
        EXPECT_EQ(item->GetValue(), c.mLoaded);
        EXPECT_EQ(item->GetUnit(), c.mLoadedUnit);
        EXPECT_TRUE(std::isfinite(item->GetDisplayValue()));
        // Matches the name of the loading method, so a line logged by other code doesn't count.
        EXPECT_EQ(log.Contains(QStringLiteral("EditableComponentGraphicsItem::Load")), c.mLogged);
        delete item;
    }
}
