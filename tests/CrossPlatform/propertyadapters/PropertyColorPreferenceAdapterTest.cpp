/*
 * Checks an adapter that shows a data source's preferred colour and the switch that turns it on,
 * with changes going through the application undo stack. A write on a measurement pushes a
 * command, and undo and redo then change the source, which the adapter reads afresh. The adapter
 * can also hold a use count on the source from its first write until its own destruction, so
 * several tests put it in an inner block and look at the count after it.
 */
#include "CrossPlatform/propertyadapters/PropertyColorPreferenceAdapter.h"
#include "CrossPlatform/properties/ZMetaDataAttributes.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/language/ZResourceManager.h"
#include "tests/CrossPlatform/propertyadapters/AdapterUndoStackTest.h"
#include "tests/CrossPlatform/propertyadapters/RowRefreshRecorder.h"
#include "tests/support/PrintQString.h"
#include "tests/support/data/EnglishNumberTexts.h"
#include "tests/support/data/TemporaryStaging.h"
#include "tests/support/measurements/TestDataMeasurement.h"

#include <QUndoStack>
#include <QVariant>
#include <gtest/gtest.h>

#include <memory>

namespace {

class ColorPreferenceAdapter : public AdapterRepositoryTest
{
protected:
    TestDataMeasurement* AddSource(int type)
    {
        // Handed to the repository as a raw pointer and not deleted by the tests.
        auto* source = new TestDataMeasurement(type);
        ZDataRepository::Instance()->AddDataSource(source);
        // The colour is stored as a signed number, hence the cast: opaque red is 0xffff0000, which
        // becomes -65536. Red is also the value the tests expect to find again after an undo.
        source->SetPreferredColor(int32_t(QColor(Qt::red).rgba()));
        return source;
    }
};

} // namespace

// A chosen colour is the source's own undo step and switches its colour on; the panel is told to show
// the switch.
TEST_F(ColorPreferenceAdapter, AChosenColourIsOneUndoStepThatAlsoSwitchesTheColourOn)
{
    TestDataMeasurement* source = AddSource(1007);
    PropertyColorPreferenceAdapter adapter(source, true);
    RowRefreshRecorder recorder(adapter);
    // Commands are judged relative to this count; as indices start at 0, it is also the index of
    // the next command pushed.
    const int before = MainStack()->count();
    ASSERT_TRUE(adapter.setProperty("PreferredColor", QColor(0, 128, 255)));
    EXPECT_EQ(MainStack()->count(), before + 1);
    EXPECT_EQ(MainStack()->text(before), ZResourceManager::GetString(13310));
    EXPECT_TRUE(source->GetUsePreferredColor());
    EXPECT_EQ(adapter.GetPreferredColor(), QColor(0, 128, 255));
    ASSERT_EQ(recorder.mRefreshes.size(), 1);
    // The refresh names the other row: the panel knows of the colour it has just written but not
    // of the switch that changed along with it.
    EXPECT_EQ(recorder.mRefreshes.at(0).mProperty, "UsePreferredColor");
    EXPECT_TRUE(recorder.mRefreshes.at(0).mUpdateMetaData);

    ZUndoStack::Instance()->Undo();
    // A single undo takes back both the colour and the switch, so the two changes belong to one
    // command.
    EXPECT_FALSE(source->GetUsePreferredColor());
    EXPECT_EQ(adapter.GetPreferredColor(), QColor(Qt::red));
    ZUndoStack::Instance()->Redo();
    EXPECT_EQ(adapter.GetPreferredColor(), QColor(0, 128, 255));

    adapter.SetUsePreferredColor(false);
    // The redo put the colour command back, so this one lands on top of it at the next index.
    EXPECT_EQ(MainStack()->text(before + 1), ZResourceManager::GetString(13254));
    EXPECT_FALSE(adapter.GetUsePreferredColor());
    ZUndoStack::Instance()->Undo();
    EXPECT_TRUE(adapter.GetUsePreferredColor());
}

// Only measurements have colour commands; the switch of another source still counts as a use.
TEST_F(ColorPreferenceAdapter, SourcesOutsideTheMeasurementTypesPushNothing)
{
    for (const int type : { 100, 101, 1018 }) {
        SCOPED_TRACE(type);
        TestDataMeasurement* source = AddSource(type);
        const int before = MainStack()->count();
        {
            PropertyColorPreferenceAdapter adapter(source, true);
            adapter.SetPreferredColor(Qt::green);
            // A refused colour leaves the count alone, while the refused switch below raises it to
            // 1 without changing the source.
            EXPECT_EQ(source->GetUseCount(), 0);
            adapter.SetUsePreferredColor(true);
            EXPECT_EQ(source->GetUseCount(), 1);
            EXPECT_FALSE(source->GetUsePreferredColor());
            EXPECT_EQ(adapter.GetPreferredColor(), QColor(Qt::red));
        }
        EXPECT_EQ(MainStack()->count(), before);
        EXPECT_EQ(source->GetUseCount(), 0);
    }
    // 1017 is still a measurement type, while 1018 in the loop above pushes nothing.
    for (const int type : { 1000, 1017 })
        EXPECT_TRUE(PropertyColorPreferenceAdapter::IsMeasurementType(type)) << type;
}

// The use count is raised once at the first write and given back once, and only when asked for.
TEST_F(ColorPreferenceAdapter, TheUseCountIsTakenOnceAtTheFirstWriteAndGivenBackOnce)
{
    TestDataMeasurement* source = AddSource(1000);
    // Starts the count at 1 so that the adapter's own share shows as 2, and giving back too much
    // would show as 0.
    source->IncrementUseCount();
    {
        PropertyColorPreferenceAdapter untouched(source, true);
    }
    EXPECT_EQ(source->GetUseCount(), 1);
    {
        PropertyColorPreferenceAdapter adapter(source, true);
        adapter.SetUsePreferredColor(true);
        adapter.SetPreferredColor(Qt::blue);
        adapter.SetUsePreferredColor(false);
        // Three writes, one count: 1 from the test plus 1 from the adapter.
        EXPECT_EQ(source->GetUseCount(), 2);
    }
    EXPECT_EQ(source->GetUseCount(), 1);
    {
        PropertyColorPreferenceAdapter uncounted(source, false);
        uncounted.SetPreferredColor(Qt::blue);
        EXPECT_EQ(source->GetUseCount(), 1);
    }
    EXPECT_EQ(source->GetUseCount(), 1);
}

TEST_F(ColorPreferenceAdapter, WithoutASourceReadsNothingAndWritesNothing)
{
    PropertyColorPreferenceAdapter adapter(nullptr, true);
    EXPECT_FALSE(adapter.GetUsePreferredColor());
    // An invalid colour stands for no source, so it cannot be mistaken for a real one such as
    // black.
    EXPECT_FALSE(adapter.GetPreferredColor().isValid());
    const int before = MainStack()->count();
    adapter.SetUsePreferredColor(true);
    adapter.SetPreferredColor(Qt::blue);
    EXPECT_EQ(MainStack()->count(), before);
}

// Both rows push their own command, so the controller must not record them again.
TEST_F(ColorPreferenceAdapter, BothRowsCarryTheirOwnUndoAndTexts)
{
    // No source is needed here, as the row descriptions do not depend on one.
    PropertyColorPreferenceAdapter adapter(nullptr, false);
    const struct
    {
        const char* mName;
        int mDisplayName;
        int mWhatsThis;
    } rows[] = { { "UsePreferredColor", 13252, 13253 }, { "PreferredColor", 13255, 13256 } };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.mName);
        const ZMetaDataAttributes meta = ZMetaDataAttributes::Read(row.mName, adapter.GetMetaData(row.mName));
        EXPECT_EQ(meta.Value("UserControlledUndoCommand"), "true");
        EXPECT_EQ(meta.Value("enabled"), "true");
        EXPECT_EQ(meta.Value("level"), "7");
        EXPECT_TRUE(meta.IsFacing(1));
        EXPECT_EQ(meta.Value("Category"), ZResourceManager::GetString(13245));
        EXPECT_EQ(meta.Value("displayName"), ZResourceManager::GetString(row.mDisplayName));
        EXPECT_EQ(meta.Value("whatsThis"), ZResourceManager::GetString(row.mWhatsThis));
    }
    // A name that is neither row gets no texts and no undo mark, so its changes are not taken for
    // ones that push their own command.
    const ZMetaDataAttributes other = ZMetaDataAttributes::Read("Name", adapter.GetMetaData("Name"));
    EXPECT_TRUE(other.Value("UserControlledUndoCommand").isEmpty());
    EXPECT_TRUE(other.Value("displayName").isEmpty());
}
