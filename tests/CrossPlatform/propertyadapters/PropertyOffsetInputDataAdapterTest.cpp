/*
 * Checks an adapter whose rows are menu commands and a switch, not stored data. Pressing a command
 * emits a signal, and writing the switch emits one too; whoever listens does the work, so the
 * adapter itself puts nothing on the undo stack. The last test reads the metadata that makes the
 * rows menu entries and keeps the controller from recording undo steps for them.
 */
#include "CrossPlatform/propertyadapters/PropertyOffsetInputDataAdapter.h"
#include "CrossPlatform/properties/ZMetaDataAttributes.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/language/ZResourceManager.h"
#include "tests/CrossPlatform/propertyadapters/AdapterUndoStackTest.h"
#include "tests/support/PrintQString.h"
#include "tests/support/data/EnglishNumberTexts.h"

#include <QMetaProperty>
#include <QSignalSpy>
#include <QUndoStack>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

class OffsetCommands : public AdapterUndoStackTest
{
protected:
    // Pressing a command row, as the property framework does: its notify signal is invoked.
    static void Press(QObject& adapter, const char* name)
    {
        // An unknown name gives index -1 and thus an invalid property without a notify signal, so
        // the first check below catches a misspelt row as well.
        const QMetaProperty property
            = adapter.metaObject()->property(adapter.metaObject()->indexOfProperty(name));
        ASSERT_TRUE(property.hasNotifySignal()) << name;
        ASSERT_TRUE(property.notifySignal().invoke(&adapter)) << name;
    }
    PropertyOffsetInputDataAdapter mAdapter;
};

} // namespace

TEST_F(OffsetCommands, EachPressEmitsOnlyItsOwnSignalAndPushesNothing)
{
    QSignalSpy x(&mAdapter, &PropertyOffsetInputDataAdapter::SignalOffsetDataOriginX);
    QSignalSpy y(&mAdapter, &PropertyOffsetInputDataAdapter::SignalOffsetDataOriginY);
    QSignalSpy both(&mAdapter, &PropertyOffsetInputDataAdapter::SignalOffsetDataOrigin);
    const struct
    {
        const char* mName;
        // Expected totals in the order X, Y, both. They add up over the presses: after Y and then
        // X the counts are 1, 1, 0, and the combined command raises just the last one.
        std::vector<int> mCounts;
    } presses[] = {
        { "OffsetInputDataOriginY", { 0, 1, 0 } },
        { "OffsetInputDataOriginX", { 1, 1, 0 } },
        { "OffsetInputDataOrigin", { 1, 1, 1 } },
    };
    for (const auto& press : presses) {
        SCOPED_TRACE(press.mName);
        Press(mAdapter, press.mName);
        // The extra parentheses keep the commas of the braced list from splitting the macro's
        // arguments.
        EXPECT_EQ((std::vector<int> { x.count(), y.count(), both.count() }), press.mCounts);
    }
    // The main stack has to exist, or the empty count would prove nothing.
    ASSERT_NE(MainStack(), nullptr);
    EXPECT_EQ(MainStack()->count(), 0);
}

TEST_F(OffsetCommands, TheDeltaToolSwitchIsAnnouncedOnEveryWrite)
{
    QSignalSpy shown(&mAdapter, &PropertyOffsetInputDataAdapter::SignalShowAlignmentDeltaTool);
    ASSERT_TRUE(mAdapter.setProperty("ShowAlignmentDelta", true));
    // Writing the same value again must announce it again; a setter that returned early on an
    // unchanged value would leave the count at 1.
    ASSERT_TRUE(mAdapter.setProperty("ShowAlignmentDelta", true));
    ASSERT_EQ(shown.count(), 2);
    EXPECT_TRUE(shown[1][0].toBool());
    EXPECT_TRUE(mAdapter.property("ShowAlignmentDelta").toBool());
    // A command row has no setter, so its notify signal is the way to trigger it.
    EXPECT_FALSE(mAdapter.metaObject()
                     ->property(mAdapter.metaObject()->indexOfProperty("OffsetInputDataOrigin"))
                     .isWritable());
}

// The four rows are menu rows only, and tell the controller to record no undo step for them.
TEST_F(OffsetCommands, RowsAreMenuRowsWithoutUndoSteps)
{
    // The same text id serves as name and tool tip. Only the delta switch has a separator before
    // it, which sets it apart from the three commands.
    const struct
    {
        const char* mName;
        int mText;
        bool mSeparator;
    } rows[] = {
        { "OffsetInputDataOriginX", 13066, false },
        { "OffsetInputDataOriginY", 13067, false },
        { "OffsetInputDataOrigin", 13068, false },
        { "ShowAlignmentDelta", 13063, true },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.mName);
        const ZMetaDataAttributes meta
            = ZMetaDataAttributes::Read(row.mName, mAdapter.GetMetaData(row.mName));
        EXPECT_EQ(meta.Value("facing"), "4");
        EXPECT_FALSE(meta.IsFacing(1));
        EXPECT_EQ(meta.Value("level"), "7");
        EXPECT_EQ(meta.Value("displayName"), ZResourceManager::GetString(row.mText));
        EXPECT_EQ(meta.Value("toolTip"), ZResourceManager::GetString(row.mText));
        EXPECT_EQ(meta.Value("checkable"), "true");
        EXPECT_EQ(meta.Value("UserControlledUndoCommand"), "true");
        // An attribute that is not set reads as an empty text, so the first three rows expect ""
        // and not "false".
        EXPECT_EQ(meta.Value("menuSeparatorBefore"), row.mSeparator ? "true" : "");
    }
    // A name the adapter does not know still gets the general defaults, a facing of 1 and a level
    // of 7, but no display name.
    const ZMetaDataAttributes other = ZMetaDataAttributes::Read("Other", mAdapter.GetMetaData("Other"));
    EXPECT_EQ(other.Value("facing"), "1");
    EXPECT_EQ(other.Value("level"), "7");
    EXPECT_EQ(other.Value("displayName"), "");
}
