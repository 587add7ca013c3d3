/*
 * Checks the metadata records that become XML, the comparisons that property value types register
 * for use in variants, and the undo command that puts old property values back. Records are filled
 * through their setters and then written once with ToXml. Value types are registered first, then
 * compared for equality through QVariant and for order through QMetaType::compare. The command is
 * driven by direct redo and undo calls on a small object that counts its signals.
 */
#include "tests/support/PrintQString.h"

#include "CrossPlatform/properties/MetaObjectCommand.h"
#include "CrossPlatform/properties/ZCommand.h"
#include "CrossPlatform/properties/ZIntRangeButtonType.h"
#include "CrossPlatform/properties/ZListType.h"
#include "CrossPlatform/properties/ZPropertyMetaData.h"

#include <QVariant>
#include <gtest/gtest.h>

#include <functional>

namespace {

TEST(ZPropertyMetaDataTest, RecordsBecomeIndentedXmlInKeyOrder)
{
    struct Case
    {
        const char* mWhat;
        QString mName;
        // The setter calls to make on a new record, so the loop below can treat all rows alike.
        std::function<void(ZPropertyMetaData&)> mFill;
        // Compared as a whole, so indentation, element order and the final line break are all part
        // of what callers can rely on.
        QString mXml;
    };
    // Elements follow key order and not call order: the first row sets the icon before the facing,
    // yet facing is written first.
    const Case cases[] = {
        { "facing and icon", "ScaleToFit",
            [](ZPropertyMetaData& m) {
                m.SetIcon("BarMeter_ScaleToFit.ico");
                m.SetFacing(6);
            },
            "<?xml version=\"1.0\"?>\n<ScaleToFit>\n    <facing>6</facing>\n"
            "    <icon>BarMeter_ScaleToFit.ico</icon>\n</ScaleToFit>\n" },
        // Upper-case names sort first; false is stored; text is escaped.
        { "flags, category and escaping", "PageFormat",
            [](ZPropertyMetaData& m) {
                m.SetUserControlledUndoCommand(true);
                m.SetEnabled(false);
                m.SetDisplayName("Page <&> Format");
                m.SetCategory("Workbook");
            },
            "<?xml version=\"1.0\"?>\n<PageFormat>\n    <Category>Workbook</Category>\n"
            "    <UserControlledUndoCommand>true</UserControlledUndoCommand>\n"
            "    <displayName>Page &lt;&amp;&gt; Format</displayName>\n    <enabled>false</enabled>\n"
            "</PageFormat>\n" },
        { "signal and slot pair", "Position",
            [](ZPropertyMetaData& m) {
                // The leading 2 and 1 are the codes that Qt's SIGNAL and SLOT macros put before a
                // signature. They must stay in the text for a string-based connect to accept it.
                m.SetFacing(1);
                m.AddSignalSlotPair("2sliderPressed()", "1PositionSliderPressed()");
            },
            "<?xml version=\"1.0\"?>\n<Position>\n    <facing>1</facing>\n"
            "    <signalSlotPair signal=\"2sliderPressed()\" "
            "slot=\"1PositionSliderPressed()\"/>\n</Position>\n" },
        // Nothing stored, an empty value, or a name that is no element name: no text.
        { "empty record", "Empty", [](ZPropertyMetaData&) {}, "" },
        { "empty value refused", "Blank", [](ZPropertyMetaData& m) { m.SetDisplayName(""); }, "" },
        { "bad element name", "1st", [](ZPropertyMetaData& m) { m.SetFacing(1); }, "" },
    };
    for (const Case& c : cases) {
        // Each row needs its own record, since a record keeps the first valid text it produced.
        ZPropertyMetaData metaData(c.mName);
        c.mFill(metaData);
        EXPECT_EQ(metaData.ToXml(), c.mXml) << c.mWhat;
    }
}

// ToXml keeps its first valid result. The later SetFacing(1) changes the stored attribute, as
// GetAttribute shows, but the text still says 4, so every setter has to run before the first
// ToXml.
TEST(ZPropertyMetaDataTest, TheFirstValidTextStays)
{
    ZPropertyMetaData metaData("AddPage");
    metaData.SetFacing(4);
    const QString first = metaData.ToXml();
    metaData.SetFacing(1);
    EXPECT_EQ(metaData.ToXml(), first);
    EXPECT_EQ(metaData.GetAttribute("facing"), "1");
}

TEST(PropertyValueTypesTest, RegisteredTypesCompareAsTheirValuesDo)
{
    // Registering comes before any comparison, because a variant can compare a custom type by its
    // contents only once comparators are registered.
    const int command = ZCommand::RegisterMetaType();
    const int list = ZListType::RegisterMetaType();
    EXPECT_EQ(QMetaType::type("ZCommand"), command);
    EXPECT_EQ(QMetaType::type("ZListType"), list);
    // Registering again gives the same id.
    EXPECT_EQ(ZCommand::RegisterMetaType(), command);

    const QVariant pressed = QVariant::fromValue(ZCommand());
    // No two commands are equal, and one is not even equal to itself, so a press can never be
    // taken for an unchanged value.
    EXPECT_NE(pressed, QVariant::fromValue(ZCommand()));
    EXPECT_NE(pressed, pressed);

    const ZListType formats(1, { "Fit", "16:9" }, { false, false });
    struct Case
    {
        ZListType mOther;
        bool mEqual;
        bool mLess;
    };
    // Equality looks at index, names and flags, while order looks at the index alone. The two
    // middle rows differ from formats but share index 1, so they are neither equal nor greater;
    // the last one has 1 < 2.
    const Case cases[] = {
        { formats, true, false },
        { ZListType(1, { "Fit", "16:9" }, { false, true }), false, false },
        { ZListType(1, { "Fit" }, { false }), false, false },
        { ZListType(2, { "Fit", "16:9" }, { false, false }), false, true },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(QVariant::fromValue(formats) == QVariant::fromValue(c.mOther), c.mEqual);
        int order = 0;
        // compare works on raw pointers and trusts the id to name their type. It returns false
        // when no comparators are registered, and then order would keep its initial 0.
        ASSERT_TRUE(QMetaType::compare(&formats, &c.mOther, list, &order));
        EXPECT_EQ(order < 0, c.mLess);
    }
    // -1 means that no entry is chosen.
    EXPECT_EQ(ZListType().GetIndex(), -1);
}

// All three numbers count for equality; the value alone orders.
TEST(PropertyValueTypesTest, BoundedIntegersCompareByAllThreeAndOrderByValue)
{
    const int id = ZIntRangeButtonType::RegisterMetaType();
    EXPECT_EQ(QMetaType::type("ZIntRangeButtonType"), id);
    EXPECT_EQ(ZIntRangeButtonType::RegisterMetaType(), id);
    EXPECT_EQ(ZIntRangeButtonType(), ZIntRangeButtonType(0, 100, 0));

    const ZIntRangeButtonType opacity(0, 255, 120);
    struct Case
    {
        ZIntRangeButtonType mOther;
        bool mEqual;
        bool mLess;
    };
    // opacity holds 120. Against 121 it is less; against 119 it is not, although its minimum 0
    // lies below 5, so the bounds play no part in the order.
    const Case cases[] = {
        { opacity, true, false },
        { ZIntRangeButtonType(1, 255, 120), false, false },
        { ZIntRangeButtonType(0, 254, 120), false, false },
        { ZIntRangeButtonType(0, 255, 121), false, true },
        { ZIntRangeButtonType(5, 10, 119), false, false },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(QVariant::fromValue(opacity) == QVariant::fromValue(c.mOther), c.mEqual);
        int order = 0;
        ASSERT_TRUE(QMetaType::compare(&opacity, &c.mOther, id, &order));
        EXPECT_EQ(order < 0, c.mLess);
    }
}

// SetLevel does not emit LevelChanged itself. Each signal counted in the test therefore comes from
// the command and not from the test's own writes.
class Lamp : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int Level READ GetLevel WRITE SetLevel NOTIFY LevelChanged)

public:
    int GetLevel() const { return mLevel; }
    void SetLevel(int level) { mLevel = level; }

signals:
    void LevelChanged();

private:
    int mLevel = 0;
};

TEST(MetaObjectCommandTest, TheFirstRedoKeepsWhatTheCreatorWroteAndLaterOnesWrite)
{
    Lamp lamp;
    int notified = 0;
    QObject::connect(&lamp, &Lamp::LevelChanged, [&] { ++notified; });
    const int level = lamp.metaObject()->indexOfProperty("Level");
    // The creator writes 3 before the command exists, then hands it the new value 3 and the old
    // value 0.
    lamp.SetLevel(3);
    MetaObjectCommand command;
    command.AddChange(&lamp, level, 3, 0);
    // -1 is a level the test never writes, so it shows that no report has arrived yet.
    int reported = -1;
    QObject::connect(&command, &MetaObjectCommand::UndoRedoOccurred,
        [&](QObject*, int, QMetaProperty&, QVariant& value) { reported = value.toInt(); });

    // QUndoStack calls redo as soon as a command is pushed. As the value is already in place then,
    // the first redo writes, notifies and reports nothing.
    command.redo();
    EXPECT_EQ(notified, 0);
    EXPECT_EQ(reported, -1);
    // The object changed meanwhile: undo restores the old value, redo what undo found.
    lamp.SetLevel(5);
    // Undo reads the current 5 and keeps it before writing 0. That is why the next redo gives 5
    // and not the 3 the command was made with.
    command.undo();
    EXPECT_EQ(lamp.GetLevel(), 0);
    EXPECT_EQ(reported, 0);
    command.redo();
    EXPECT_EQ(lamp.GetLevel(), 5);
    EXPECT_EQ(reported, 5);
    // One signal for the undo and one for the second redo.
    EXPECT_EQ(notified, 2);
    EXPECT_EQ(command.text(), "Property Changed");
}

} // namespace

#include "PropertyValuesTest.moc"
