/*
 * Checks how PropertyDerivativeSettingsAdapter shows a span, algorithm and adaptive flag, and when
 * edits reach the experiment's settings. The adapter reads its values from the settings it is
 * given, keeps edits to itself, and writes them to the experiment when it is destroyed. Many tests
 * therefore end the adapter's scope, or reset its pointer, before reading the result. The rest
 * cover the refresh signals, the row attributes and the value record used to copy an edit into
 * another store.
 */
#include "CrossPlatform/propertyadapters/PropertyDerivativeSettingsAdapter.h"
#include "CrossPlatform/properties/MetaObjectCommand.h"
#include "CrossPlatform/properties/ZMetaDataAttributes.h"
#include "CrossPlatform/propertyadapters/DerivativeSettingsValues.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZDerivativeSettings.h"
#include "framework/core/language/ZResourceManager.h"
#include "hardware/manager/OrvikHardware.h"
#include "tests/support/PrintQString.h"
#include "tests/support/data/EnglishNumberTexts.h"
#include "tests/support/hardware/HardwareFixture.h"

#include <QSignalSpy>
#include <QUndoStack>
#include <QVariant>
#include <gtest/gtest.h>

#include <memory>

namespace {

class DerivativeSettingsRows : public HardwareFixture
{
protected:
    void SetUp() override
    {
        HardwareFixture::SetUp();
        UseEnglishNumberTexts();
        // The settings come from the hardware the fixture creates, so this pointer must not be
        // used once the hardware has been destroyed.
        mExperiment = CreateHardware().GetDerivativeSettings();
        ASSERT_NE(mExperiment, nullptr);
    }
    // A choice made in the dialog, recorded as the object controller records it.
    void ChooseAsPanel(QObject& adapter, const char* name, const QVariant& value)
    {
        // The old value has to be read before the write, or the undo step would record the new
        // value twice.
        const QVariant old = adapter.property(name);
        ASSERT_TRUE(adapter.setProperty(name, value));
        auto* command = new MetaObjectCommand;
        command->AddChange(&adapter, adapter.metaObject()->indexOfProperty(name), value, old);
        // QUndoStack::push runs the command's redo at once, so the command is executed here after
        // the property has already been set.
        mStack.push(command);
    }
    static QString Row(PropertyDerivativeSettingsAdapter& adapter, const QString& name, const char* attribute)
    {
        // Metadata is requested anew on each call, so a test sees the row as it stands after its
        // latest edit.
        return ZMetaDataAttributes::Read(name, adapter.GetMetaData(name)).Value(attribute);
    }

    IDerivativeSettings* mExperiment = nullptr;
    QUndoStack mStack;
};

} // namespace

TEST_F(DerivativeSettingsRows, SpanSevenShowsTheThirdChoiceAndIsWrittenWhenTheDialogCloses)
{
    mExperiment->SetSpan(7);
    mExperiment->SetAlgorithm(2);
    auto adapter = std::make_unique<PropertyDerivativeSettingsAdapter>(nullptr, mExperiment, false);
    // The choices are the odd numbers from 3 to 13, so a span of 7 sits at index (7 - 3) / 2 = 2.
    EXPECT_EQ(adapter->GetSpanChoice(), ZListType(2, { QStringLiteral("3"), "5", "7", "9", "11", "13" }));
    EXPECT_EQ(adapter->GetSpan(), 7);
    EXPECT_EQ(adapter->GetAlgorithm(), 2);

    // Only the index counts in a written choice, so the names may be empty. Index 5 stands for 3 +
    // 2 * 5 = 13, which the experiment receives only after the reset below.
    ChooseAsPanel(*adapter, "derivativeSpan", QVariant::fromValue(ZListType(5, {})));
    ChooseAsPanel(*adapter, "derivativeIsAdaptive", true);
    EXPECT_EQ(mExperiment->GetSpan(), 7);
    adapter.reset();
    EXPECT_EQ(mExperiment->GetSpan(), 13);
    EXPECT_TRUE(mExperiment->GetIsAdaptive());
    EXPECT_EQ(mExperiment->GetAlgorithm(), 2);
    // The rows' undo steps outlive the adapter and skip it.
    mStack.undo();
    // Both recorded steps are undone with their target gone. Neither may touch the freed adapter
    // or bring back the 7.
    mStack.undo();
    EXPECT_EQ(mExperiment->GetSpan(), 13);
}

TEST_F(DerivativeSettingsRows, AnEditOfTheFlagAloneWritesTheShownSpanBack)
{
    mExperiment->SetSpan(7);
    {
        PropertyDerivativeSettingsAdapter adapter(nullptr, mExperiment, false);
        EXPECT_EQ(adapter.GetSpanChoice().GetIndex(), 2);
        // Changes the experiment behind the adapter, which still shows 7. An edit to the flag
        // writes all the adapter's values, so 7 replaces 11 on destruction.
        mExperiment->SetSpan(11);
        adapter.SetAdaptive(true);
    }
    EXPECT_EQ(mExperiment->GetSpan(), 7);
    EXPECT_TRUE(mExperiment->GetIsAdaptive());
}

TEST_F(DerivativeSettingsRows, AnAdapterLeftUnchangedWritesNothing)
{
    mExperiment->SetSpan(9);
    // The source differs from the experiment so that an unwanted write would be seen: it would
    // turn the experiment's 9 into 3.
    ZDerivativeSettings other;
    other.SetSpan(3);
    {
        PropertyDerivativeSettingsAdapter adapter(nullptr, &other, false);
    }
    EXPECT_EQ(mExperiment->GetSpan(), 9);
}

// The preferences' own store is the source, yet the edit reaches the experiment as well.
TEST_F(DerivativeSettingsRows, APreferencesEditAlsoReachesTheExperiment)
{
    ZDerivativeSettings preferences;
    preferences.SetSpan(5);
    {
        PropertyDerivativeSettingsAdapter adapter(nullptr, &preferences, true);
        // Index 3 is span 9. The adapter delivers it to the experiment and leaves its source at 5;
        // copying it back into the preferences is left to their owner.
        adapter.SetSpanChoice(ZListType(3, {}));
    }
    EXPECT_EQ(mExperiment->GetSpan(), 9);
    EXPECT_EQ(preferences.GetSpan(), 5);
}

TEST_F(DerivativeSettingsRows, AnEditOutlivingTheHardwareManagerIsDroppedSafely)
{
    auto adapter = std::make_unique<PropertyDerivativeSettingsAdapter>(nullptr, mExperiment, false);
    adapter->SetAdaptive(true);
    // Destroyed while an edit is pending, so the adapter's destructor finds no hardware. It must
    // drop the edit, and must not create a new instance in order to deliver it.
    OrvikHardware::Destroy();
    adapter.reset();
    EXPECT_EQ(OrvikHardware::Instance(), nullptr);
}

TEST_F(DerivativeSettingsRows, SpansOutsideTheChoicesShowAsTheNearestOddSpan)
{
    const struct
    {
        int mStored;
        // Even spans go down to the odd one below: 6 shows as 5, index 1. Values outside the range
        // stop at its ends, so 1 and -7 give index 0 and 41 gives index 5.
        int mShownIndex;
    } spans[] = { { 3, 0 }, { 6, 1 }, { 13, 5 }, { 1, 0 }, { 41, 5 }, { -7, 0 } };
    for (const auto& span : spans) {
        SCOPED_TRACE(span.mStored);
        mExperiment->SetSpan(span.mStored);
        PropertyDerivativeSettingsAdapter adapter(nullptr, mExperiment, false);
        EXPECT_EQ(adapter.GetSpanChoice().GetIndex(), span.mShownIndex);
        // SetSpan must map a raw number the same way as the constructor does, so the shown index
        // may not move.
        adapter.SetSpan(span.mStored);
        EXPECT_EQ(adapter.GetSpanChoice().GetIndex(), span.mShownIndex);
    }
}

TEST_F(DerivativeSettingsRows, TheAdaptiveSwitchDisablesTheSpanAfterTheRefresh)
{
    PropertyDerivativeSettingsAdapter adapter(nullptr, mExperiment, false);
    // The spy takes the form of the signal with a bool argument. Each of the two flag changes must
    // emit it once, and the first must carry true.
    QSignalSpy refreshed(&adapter, &PropertyAdapter::UpdateProperties);
    EXPECT_EQ(Row(adapter, "derivativeSpan", "enabled"), "true");
    adapter.SetAdaptive(true);
    EXPECT_EQ(Row(adapter, "derivativeSpan", "enabled"), "false");
    adapter.SetAdaptive(false);
    EXPECT_EQ(Row(adapter, "derivativeSpan", "enabled"), "true");
    ASSERT_EQ(refreshed.count(), 2);
    EXPECT_TRUE(refreshed[0][0].toBool());
}

// The preferences connect the plain form of the signal by its text, and store each edit at once.
TEST_F(DerivativeSettingsRows, ThePlainRefreshSignalReachesAnOwnerConnectedByText)
{
    PropertyDerivativeSettingsAdapter adapter(nullptr, mExperiment, true);
    // A spy on a signature that does not exist is merely invalid and counts nothing, hence the
    // check before the edit.
    QSignalSpy plain(&adapter, SIGNAL(UpdateProperties()));
    ASSERT_TRUE(plain.isValid());
    adapter.SetSpanChoice(ZListType(4, {}));
    EXPECT_EQ(plain.count(), 1);
}

TEST_F(DerivativeSettingsRows, RowsAreNamedForTheExperimentOrThePreferences)
{
    // Both adapters read the same settings; only the last argument differs, and it decides the
    // category text.
    PropertyDerivativeSettingsAdapter experiment(nullptr, mExperiment, false);
    PropertyDerivativeSettingsAdapter preferences(nullptr, mExperiment, true);
    const QString sub = ZResourceManager::GetString(13258);
    EXPECT_EQ(Row(experiment, "derivativeSpan", "Category"), sub);
    EXPECT_EQ(Row(preferences, "derivativeIsAdaptive", "Category"),
        ZResourceManager::GetString(13615) + QChar(0xD83D) + sub);
    EXPECT_EQ(Row(experiment, "derivativeSpan", "displayName"), ZResourceManager::GetString(13259));
    EXPECT_EQ(Row(experiment, "derivativeIsAdaptive", "toolTip"), ZResourceManager::GetString(13264));
    EXPECT_TRUE(Row(experiment, "derivativeSpan", "whatsThis")
                    .startsWith(ZResourceManager::GetString(13260) + "\n\n"));
    EXPECT_EQ(Row(experiment, "derivativeSpan", "checkable"), "false");
    // An unknown row name is not an error: the row has no display name but still gets the common
    // attributes.
    EXPECT_EQ(Row(experiment, "other", "displayName"), "");
    EXPECT_EQ(Row(experiment, "other", "facing"), "1");
}

// What the preferences copy back after each edit: the adapter's algorithm, span and flag.
TEST_F(DerivativeSettingsRows, TheValueRecordCarriesAnEditBackIntoAStore)
{
    ZDerivativeSettings store;
    store.SetAlgorithm(1);
    store.SetSpan(11);
    PropertyDerivativeSettingsAdapter adapter(nullptr, &store, true);
    // The record can be taken from an adapter or from a store, and both must agree until an edit
    // is made.
    EXPECT_EQ(DerivativeSettingsValues::From(adapter), DerivativeSettingsValues::From(store));
    adapter.SetSpanChoice(ZListType(0, {}));
    const DerivativeSettingsValues edited = DerivativeSettingsValues::From(adapter);
    EXPECT_NE(edited, DerivativeSettingsValues::From(store));
    // The store changes only here. Choice 0 arrives as span 3, and algorithm 1 survives because
    // the record carries it too.
    edited.ApplyTo(store);
    EXPECT_EQ(store.GetSpan(), 3);
    EXPECT_EQ(store.GetAlgorithm(), 1);
    EXPECT_EQ(DerivativeSettingsValues(), DerivativeSettingsValues::From(ZDerivativeSettings()));
}
