/*
 * Checks how the adapter carries error-bar and opacity settings between Qt properties and a
 * renderer, here a stub that stores the values in plain members. A test writes through the
 * adapter, then looks at the stub, at the row refreshes and metadata the adapter produced, and at
 * the undo stack where a measurement bound is involved. The first fixture holds one adapter in
 * renderer mode. The second clears the stored settings around each test, because an adapter in
 * defaults mode reads them while it is being constructed. Values must therefore be in the settings
 * before such an adapter is made.
 */
#include "CrossPlatform/properties/ZMetaDataAttributes.h"
#include "CrossPlatform/propertyadapters/ChangeErrorMeasurementDataRendererPropertyUndoCmd.h"
#include "CrossPlatform/propertyadapters/PropertyDataRendererAdapter.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZDataRenderBasicProperties.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/constants/FormatterSharedTexts.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/settings/ZSettings.h"
#include "tests/CrossPlatform/propertyadapters/AdapterUndoStackTest.h"
#include "tests/CrossPlatform/propertyadapters/RowRefreshRecorder.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/data/EnglishNumberTexts.h"

#include <QBuffer>
#include <QSignalSpy>
#include <QUndoStack>
#include <QVariant>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace {

// Render properties that keep the error-bar settings a renderer keeps in its data.
class ErrorBarRenderProperties : public ZDataRenderBasicProperties
{
public:
    void SetDependentErrorUncertaintyType(int32_t type) override { mDependentType = type; }
    int32_t GetDependentErrorUncertaintyType() const override { return mDependentType; }
    void SetIndependentErrorUncertaintyType(int32_t type) override { mIndependentType = type; }
    int32_t GetIndependentErrorUncertaintyType() const override { return mIndependentType; }
    // A fixed value that the two default-bound rows are expected to show as 0.25 and -0.25.
    double GetDefaultDependentErrorUncertainty() const override { return 0.25; }
    void SetMaxPercentDependentErrorUncertainty(double value) override { mMaxPercent = value; }
    double GetMaxPercentDependentErrorUncertainty() const override { return mMaxPercent; }
    void SetMinPercentDependentErrorUncertainty(double value) override { mMinPercent = value; }
    double GetMinPercentDependentErrorUncertainty() const override { return mMinPercent; }
    void SetMinSpecificIndependentErrorUncertainty(double value) override { mMinSpecific = value; }
    double GetMinSpecificIndependentErrorUncertainty() const override { return mMinSpecific; }
    void SetMaxDataSourceDependentErrorUncertainty(const ZDataTokenProperty& source) override
    {
        mMaxSource = source;
    }
    ZDataTokenProperty GetMaxDataSourceDependentErrorUncertainty() const override { return mMaxSource; }
    void SetMinDataSourceDependentErrorUncertainty(const ZDataTokenProperty& source) override
    {
        mMinSource = source;
    }
    ZDataTokenProperty GetMinDataSourceDependentErrorUncertainty() const override { return mMinSource; }
    // Counts the calls, so a test can tell that an opacity write was followed by its hook.
    void MasterOpacityChanged() override { ++mOpacityChanged; }

    // Type 1 is the starting point for the visibility test: with it the percent rows show and the
    // specific rows are hidden. The independent axis starts at 0, so a refused change can be told
    // from an accepted one.
    int32_t mDependentType = 1;
    int32_t mIndependentType = 0;
    double mMaxPercent = 10.0;
    double mMinPercent = -10.0;
    double mMinSpecific = -1.0;
    ZDataTokenProperty mMaxSource;
    ZDataTokenProperty mMinSource;
    int mOpacityChanged = 0;
};

// Each call creates a new UUID. The source type and the text are the same every time, so the UUID
// is what makes two tokens from separate calls differ.
ZDataTokenProperty MeasurementToken()
{
    ZDataToken token;
    token.SetEUID(QUuid::createUuid());
    token.SetDataSourceType(1000);
    return ZDataTokenProperty(token, QStringLiteral("Force"));
}

// Asks the adapter for its metadata on every call and keeps no copy, so calls before and after a
// change can give different attributes.
ZMetaDataAttributes MetaOf(PropertyDataRendererAdapter& adapter, const char* name)
{
    return ZMetaDataAttributes::Read(name, adapter.GetMetaData(name));
}

class RendererAdapterErrorBars : public AdapterUndoStackTest
{
protected:
    static int StackCount() { return MainStack()->count(); }

    // Must be declared before the adapter, whose initializer takes its address. Members are
    // destroyed in reverse order, so the adapter also goes first and is never left with a pointer
    // to a dead renderer.
    ErrorBarRenderProperties mRenderer;
    PropertyDataRendererAdapter mAdapter { &mRenderer, PropertyDataRendererAdapter::ModeRenderer, "Runs" };
};

} // namespace

// The bound rules: maxima at or above 0, minima made negative, and every entry that is no finite
// number refused with a refresh of its own row.
TEST_F(RendererAdapterErrorBars, BoundEntriesFollowTheirSignRulesAndRefusalsRefreshTheRow)
{
    RowRefreshRecorder recorder(mAdapter);
    auto& refreshed = recorder.mRefreshes;
    // The rows run in order against one renderer and build on each other. For a refused entry the
    // stored value is what the last accepted entry for that property left: "5" stores -5, "-2.5"
    // stores -2.5, and the four refusals after it must all still find -2.5.
    const struct
    {
        const char* mProperty;
        const char* mEntry;
        bool mAccepted;
        double mStored;
    } cases[] = {
        { "MinPercentDependentErrorUncertainty", "5", true, -5.0 },
        { "MinPercentDependentErrorUncertainty", "-2.5", true, -2.5 },
        { "MinPercentDependentErrorUncertainty", "abc", false, -2.5 },
        { "MinPercentDependentErrorUncertainty", "inf", false, -2.5 },
        { "MinPercentDependentErrorUncertainty", "nan", false, -2.5 },
        { "MinPercentDependentErrorUncertainty", "", false, -2.5 },
        { "MaxPercentDependentErrorUncertainty", "0", true, 0.0 },
        { "MaxPercentDependentErrorUncertainty", "12.5", true, 12.5 },
        { "MaxPercentDependentErrorUncertainty", "-3", false, 12.5 },
        // Beyond the double's range with either case of the exponent marker; a small one reads as well.
        { "MaxPercentDependentErrorUncertainty", "1e999", false, 12.5 },
        { "MaxPercentDependentErrorUncertainty", "1E999", false, 12.5 },
        { "MaxPercentDependentErrorUncertainty", "letters", false, 12.5 },
        { "MaxPercentDependentErrorUncertainty", "2.5e1", true, 25.0 },
        { "MinSpecificIndependentErrorUncertainty", "0.75", true, -0.75 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mProperty) + " <- " + c.mEntry);
        // Drops the refreshes of earlier rows, so the count below belongs to this entry alone.
        refreshed.clear();
        // The result is left unchecked because it cannot show a refusal: Qt reports whether the
        // property exists and the value converts, not what the setter did with it.
        mAdapter.setProperty(c.mProperty, QString::fromLatin1(c.mEntry));
        // Picks the member by the start of the property name. Anything that is neither MinPercent
        // nor MaxPercent is read from the specific bound, so a case for a further property needs a
        // branch of its own here.
        const double stored = QString(c.mProperty).startsWith("MinPercent") ? mRenderer.mMinPercent
            : QString(c.mProperty).startsWith("MaxPercent")                 ? mRenderer.mMaxPercent
                                                                            : mRenderer.mMinSpecific;
        EXPECT_DOUBLE_EQ(stored, c.mStored);
        // An accepted entry causes no refresh at all. This is an assertion that stops the test,
        // because the checks below index the first refresh.
        ASSERT_EQ(refreshed.count(), c.mAccepted ? 0 : 1);
        if (!c.mAccepted) {
            EXPECT_EQ(refreshed.at(0).mObject, &mAdapter);
            EXPECT_EQ(refreshed.at(0).mProperty, c.mProperty);
            // The refusal asks for the value to be shown again, not for new metadata.
            EXPECT_FALSE(refreshed.at(0).mUpdateMetaData);
        }
    }
    // The row shows the stored bound again.
    EXPECT_EQ(mAdapter.property("MinPercentDependentErrorUncertainty").toString(), "-2.50");
}

// A person types numbers as they are shown; the C form is understood as well.
TEST_F(RendererAdapterErrorBars, BoundEntriesReadTheShownDecimalSeparatorAndTheCForm)
{
    // The separator is a global that outlives this test, so it is saved here and put back at the
    // end. The checks in between use EXPECT, which carries on after a failure and so still reaches
    // the line that restores it.
    const QString kept = SharedDecimalSeparator;
    SharedDecimalSeparator = QStringLiteral(",");
    double value = 0.0;
    EXPECT_TRUE(PropertyDataRendererAdapter::ParseBoundEntry("2,5", value));
    EXPECT_DOUBLE_EQ(value, 2.5);
    // The comma is still the shown separator here, so the point is accepted beside it and not in
    // its place.
    EXPECT_TRUE(PropertyDataRendererAdapter::ParseBoundEntry("3.25", value));
    EXPECT_DOUBLE_EQ(value, 3.25);
    // One stray character spoils the whole entry; the readable "2,5" in front of it is not taken
    // as the number.
    EXPECT_FALSE(PropertyDataRendererAdapter::ParseBoundEntry("2,5x", value));
    SharedDecimalSeparator = kept;
}

TEST_F(RendererAdapterErrorBars, TheDefaultBoundsShowPlusAndMinusTheRenderersUncertainty)
{
    EXPECT_EQ(mAdapter.property("MaxDefaultDependentErrorUncertainty").toString(), "0.25");
    EXPECT_EQ(mAdapter.property("MinDefaultDependentErrorUncertainty").toString(), "-0.25");
    // The row shows a value derived from the renderer, so the property is declared without a way
    // to write it.
    EXPECT_FALSE(mAdapter.metaObject()
                     ->property(mAdapter.metaObject()->indexOfProperty("MaxDefaultDependentErrorUncertainty"))
                     .isWritable());
}

// A type change asks for fresh metadata, after which the rows of the new type show and the old hide.
TEST_F(RendererAdapterErrorBars, ChangingTheTypeSwapsTheVisibleBoundRows)
{
    QSignalSpy rebuilt(&mAdapter, &PropertyDataRendererAdapter::UpdateProperties);
    // The renderer starts with type 1, under which the percent bounds are the visible ones.
    EXPECT_EQ(MetaOf(mAdapter, "MaxPercentDependentErrorUncertainty").Value("visible"), "true");
    EXPECT_EQ(MetaOf(mAdapter, "MaxSpecificDependentErrorUncertainty").Value("visible"), "false");

    // Goes through the Qt property, as a panel would. The choice index is stored unchanged as the
    // type, so index 2 becomes type 2, and the names in the list value may stay empty.
    ASSERT_TRUE(mAdapter.setProperty("DependentErrorUncertaintyType", QVariant::fromValue(ZListType(2, {}))));
    EXPECT_EQ(mRenderer.mDependentType, 2);
    ASSERT_EQ(rebuilt.count(), 1);
    // The signal's argument is true, which asks for the metadata to be read again. Without that
    // the rows would keep their old visibility.
    EXPECT_TRUE(rebuilt.at(0).at(0).toBool());
    EXPECT_EQ(MetaOf(mAdapter, "MaxPercentDependentErrorUncertainty").Value("visible"), "false");
    EXPECT_EQ(MetaOf(mAdapter, "MinSpecificDependentErrorUncertainty").Value("visible"), "true");
    EXPECT_EQ(mAdapter.GetDependentErrorUncertaintyType().GetIndex(), 2);

    // An index that is no type changes nothing and asks for nothing.
    mAdapter.SetIndependentErrorUncertaintyType(ZListType(4, {}));
    // The independent type keeps its initial 0, and the signal count stays at the 1 that the
    // dependent change caused.
    EXPECT_EQ(mRenderer.mIndependentType, 0);
    EXPECT_EQ(rebuilt.count(), 1);
}

// The error-bar rows stand indented under their Show row; the dependent measurement bounds push their
// own command, the independent ones leave the record to the controller.
TEST_F(RendererAdapterErrorBars, BoundRowsAreIndentedAndOnlyTheDependentMeasurementsPushTheirOwnUndo)
{
    for (const char* name : { "DependentErrorUncertaintyType", "MaxPercentDependentErrorUncertainty",
             "MinDataSourceIndependentErrorUncertainty" }) {
        SCOPED_TRACE(name);
        // Together the two checks fix the indent at exactly three spaces: the text starts with
        // three, but not with four.
        EXPECT_TRUE(MetaOf(mAdapter, name).Value("displayName").startsWith("   "));
        EXPECT_FALSE(MetaOf(mAdapter, name).Value("displayName").startsWith("    "));
    }
    // The Show row is the parent of the indented rows, so its text starts without a space.
    EXPECT_FALSE(MetaOf(mAdapter, "ShowDependentErrorUncertainty").Value("displayName").startsWith(" "));
    const ZMetaDataAttributes dependent = MetaOf(mAdapter, "MaxDataSourceDependentErrorUncertainty");
    // Tells the property panel that the setter pushes its own undo command. If both sides recorded
    // the change, one edit would take two undo steps.
    EXPECT_EQ(dependent.Value("UserControlledUndoCommand"), "true");
    EXPECT_EQ(dependent.Value("showUEDMeasurement"), "true");
    EXPECT_EQ(dependent.Value("splitButton"), "false");
    const ZMetaDataAttributes independent = MetaOf(mAdapter, "MaxDataSourceIndependentErrorUncertainty");
    // The attribute is empty here rather than "false", so a reader of the metadata has to treat an
    // empty value as not set.
    EXPECT_TRUE(independent.Value("UserControlledUndoCommand").isEmpty());
    EXPECT_EQ(independent.Value("showUEDMeasurement"), "true");
    EXPECT_EQ(MetaOf(mAdapter, "MasterOpacity").Value("showSliderValue"), "true");
    // The two axes share the type texts.
    EXPECT_EQ(MetaOf(mAdapter, "IndependentErrorUncertaintyType").Value("displayName"),
        MetaOf(mAdapter, "DependentErrorUncertaintyType").Value("displayName"));
}

// A measurement chosen as one bound while the other is unset bounds both sides, in one undo step.
TEST_F(RendererAdapterErrorBars, AMeasurementBoundPairsAnUnsetOtherBoundInOneUndoStep)
{
    RowRefreshRecorder recorder(mAdapter);
    const auto& refreshed = recorder.mRefreshes;
    const ZDataTokenProperty force = MeasurementToken();
    // The stack is compared with its count at this point, so the test does not depend on the stack
    // being empty.
    const int before = StackCount();
    mAdapter.SetMaxDataSourceDependentErrorUncertainty(force);
    // Both sources start out empty. Choosing the maximum therefore fills the minimum with the same
    // token.
    EXPECT_EQ(mRenderer.mMaxSource, force);
    EXPECT_EQ(mRenderer.mMinSource, force);
    EXPECT_EQ(StackCount(), before + 1);
    // The one refresh is for the row that was not edited but whose value changed along with it. It
    // includes the metadata.
    ASSERT_EQ(refreshed.count(), 1);
    EXPECT_EQ(refreshed.at(0).mProperty, "MinDataSourceDependentErrorUncertainty");
    EXPECT_TRUE(refreshed.at(0).mUpdateMetaData);
    // Commands are indexed from 0, so the count taken before the push is the index of the new
    // command.
    EXPECT_EQ(MainStack()->text(before), ZResourceManager::GetString(11807));

    // With both set, the other bound stays.
    const ZDataTokenProperty mass = MeasurementToken();
    mAdapter.SetMinDataSourceDependentErrorUncertainty(mass);
    EXPECT_EQ(mRenderer.mMaxSource, force);
    EXPECT_EQ(mRenderer.mMinSource, mass);
    // Still the one refresh from the first change: the maximum was already set, so there was no
    // other row to update.
    EXPECT_EQ(refreshed.count(), 1);

    // The first undo takes back only the second choice, so the minimum returns from the second
    // token to the first. The next undo reverts the paired change and empties both bounds
    // together. One redo then fills both again, which shows that the pair is held in a single
    // command.
    ZUndoStack::Instance()->Undo();
    EXPECT_EQ(mRenderer.mMinSource, force);
    ZUndoStack::Instance()->Undo();
    EXPECT_TRUE(mRenderer.mMaxSource.IsEmpty());
    EXPECT_TRUE(mRenderer.mMinSource.IsEmpty());
    ZUndoStack::Instance()->Redo();
    EXPECT_EQ(mRenderer.mMaxSource, force);
    EXPECT_EQ(mRenderer.mMinSource, force);
}

// Runs the command directly, without an adapter or the undo stack, so that the renderer can be
// destroyed while the command still exists.
TEST(ChangeErrorMeasurementDataRendererPropertyUndoCmdTest, DoesNothingOnceItsRendererHasGone)
{
    const ZDataTokenProperty force = MeasurementToken();
    auto renderer = std::make_unique<ErrorBarRenderProperties>();
    ChangeErrorMeasurementDataRendererPropertyUndoCmd command(renderer.get(), force, force);
    command.redo();
    EXPECT_EQ(renderer->mMaxSource, force);
    command.undo();
    EXPECT_TRUE(renderer->mMaxSource.IsEmpty());
    // A command on the undo stack can outlive its renderer. From here on redo and undo must notice
    // that the renderer is gone and return without touching it. There is nothing left to compare,
    // so the test passes when both calls return.
    renderer.reset();
    command.redo();
    command.undo();
}

// The adapter keeps the opacity it was given; the renderer never becomes fully transparent.
TEST_F(RendererAdapterErrorBars, MasterOpacityKeepsTheWrittenValueAndTheRendererStaysVisible)
{
    // The fraction is cut off, not rounded: 155.7 is read as 155, where rounding would give 156.
    mRenderer.mMasterOpacity = 155.7;
    // The adapter takes the opacity over when it is constructed. The fixture's own adapter was
    // built before the line above, so a new one is needed to pick up 155.7.
    PropertyDataRendererAdapter adapter(&mRenderer, PropertyDataRendererAdapter::ModeRenderer, {});
    EXPECT_EQ(adapter.GetMasterOpacity(), ZIntRangeSliderType(0, 255, 155));
    adapter.SetMasterOpacity(ZIntRangeSliderType(0, 255, 0));
    // A written 0 reaches the renderer as 1, the lowest opacity it is given, while the adapter
    // goes on reporting 0. The slider thus stays where the user put it, and the two values differ
    // on purpose.
    EXPECT_DOUBLE_EQ(mRenderer.mMasterOpacity, 1.0);
    EXPECT_EQ(adapter.property("MasterOpacity").value<ZIntRangeSliderType>().mValue, 0);
    EXPECT_EQ(mRenderer.mOpacityChanged, 1);

    // NaN has no integer value, so converting it directly would be undefined behaviour in C++. The
    // adapter is expected to read it as 0.
    mRenderer.mMasterOpacity = std::numeric_limits<double>::quiet_NaN();
    PropertyDataRendererAdapter unreadable(&mRenderer, PropertyDataRendererAdapter::ModeRenderer, {});
    EXPECT_EQ(unreadable.GetMasterOpacity().mValue, 0);
}

namespace {

// The settings are cleared before each test so that no earlier value leaks in, and again
// afterwards so that none leaks out to other tests. The English texts are loaded as well, because
// the metadata checks compare resource strings.
class RendererAdapterDefaults : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UseEnglishNumberTexts();
        ZSettings().clear();
    }
    void TearDown() override { ZSettings().clear(); }
};

} // namespace

// The pane's defaults come from the user's settings and are shown disabled, without the type and
// bound rows.
TEST_F(RendererAdapterDefaults, ThePanesDefaultsComeFromTheSettingsAndAreShownDisabled)
{
    {
        ZSettings settings;
        // The settings hold choice indexes, not the values that are drawn. Index 3 of the point
        // sizes 4, 6, 8, 10 gives 10, index 2 of the thicknesses 1, 2, 3 gives 3, and index 0 of
        // the symbol sizes 10, 12, 14, 16 gives 10.
        settings.setValue("DataPointSize", 3);
        settings.setValue("LineThickness", 2);
        settings.setValue("DataSymbolSize", 0);
        settings.setValue("LineStyle", 2);
        settings.setValue("DataPointStyle", 1);
        // Opacity is stored as text with a fraction, and the fraction is cut off on reading:
        // "90.8" becomes 90.
        settings.setValue("MasterOpacity", "90.8");
        settings.setValue("ShowConnectingLines", false);
        settings.setValue("ShowDataSymbols", true);
        settings.setValue("ShowDependentErrorUncertainty", true);
    }
    ErrorBarRenderProperties pane;
    // Differs from the stored setting on purpose, so the test can tell the adapter's opacity from
    // the one the renderer already had.
    pane.mMasterOpacity = 200.0;
    PropertyDataRendererAdapter adapter(&pane, PropertyDataRendererAdapter::ModePlotAreaDefaults, "Runs");
    EXPECT_EQ(pane.mDataPointSize, 10);
    EXPECT_EQ(pane.mLineThicknessSetting, 3);
    EXPECT_EQ(pane.mDataSymbolSize, 10);
    EXPECT_EQ(pane.mLineStyle, 2);
    EXPECT_EQ(pane.mDataPointAppearance, 1);
    EXPECT_FALSE(pane.mShowConnectingLines);
    // No setting was written for the data points, so this is the value used when the key is
    // absent.
    EXPECT_TRUE(pane.mShowDataPoints);
    EXPECT_TRUE(pane.mShowDataSymbol);
    EXPECT_FALSE(pane.mApplyMasterOpacity);
    EXPECT_TRUE(pane.GetShowDependentUncertainty());
    EXPECT_FALSE(pane.GetShowIndependentUncertainty());
    EXPECT_EQ(adapter.GetMasterOpacity().mValue, 90);
    // Loading the defaults puts the opacity into the adapter and leaves the renderer's own 200
    // alone, unlike the sizes and styles above, which are written to the renderer.
    EXPECT_DOUBLE_EQ(pane.mMasterOpacity, 200.0);
    EXPECT_EQ(adapter.GetLineThickness().GetIndex(), 2);
    EXPECT_EQ(adapter.GetDataSymbolSize().GetIndex(), 0);

    // The last name is a row that is also hidden. It still has the disabled state and the help
    // text that all rows named here share in this mode.
    for (const char* name : { "LineThickness", "MasterOpacity", "MaxPercentDependentErrorUncertainty" }) {
        SCOPED_TRACE(name);
        const ZMetaDataAttributes meta = MetaOf(adapter, name);
        EXPECT_EQ(meta.Value("enabled"), "false");
        EXPECT_EQ(meta.Value("whatsThis"), ZResourceManager::GetString(13577));
    }
    // Hidden even though the settings switch the dependent error bars on, so it is the mode and
    // not the flag that hides the type and bound rows.
    EXPECT_EQ(MetaOf(adapter, "DependentErrorUncertaintyType").Value("visible"), "false");
    EXPECT_EQ(MetaOf(adapter, "MaxPercentDependentErrorUncertainty").Value("visible"), "false");
    // Rows that always show have no such attribute at all, so it is empty and not "true".
    EXPECT_TRUE(MetaOf(adapter, "ShowDataPoints").Value("visible").isEmpty());
}

// Values written by hand or by another version fall back to the key's default, with a log line.
TEST_F(RendererAdapterDefaults, SettingsOutsideTheirChoicesFallBackToTheDefaults)
{
    {
        ZSettings settings;
        // Each value is out of range in its own way: 99 is far past the four sizes, -1 is below
        // the first index, "big" is no number, and 6 is one past the last line style. 2147483647
        // is the largest 32-bit integer, so a range check that adds 1 to it would overflow. "1e9"
        // is a readable number but lies far above the opacity limit of 255.
        settings.setValue("DataPointSize", 99);
        settings.setValue("LineThickness", -1);
        settings.setValue("DataSymbolSize", "big");
        settings.setValue("LineStyle", 6);
        settings.setValue("DataPointStyle", 2147483647);
        settings.setValue("MasterOpacity", "1e9");
    }
    // Must exist before the adapter, because the settings are read and the log lines written
    // during construction.
    LogCapture log;
    ErrorBarRenderProperties pane;
    PropertyDataRendererAdapter adapter(&pane, PropertyDataRendererAdapter::ModePlotAreaDefaults, {});
    // Size 6, thickness 2 and symbol size 12 are the second item of their lists, index 1, while
    // both styles fall back to index 0.
    EXPECT_EQ(pane.mDataPointSize, 6);
    EXPECT_EQ(pane.mLineThicknessSetting, 2);
    EXPECT_EQ(pane.mDataSymbolSize, 12);
    EXPECT_EQ(pane.mLineStyle, 0);
    EXPECT_EQ(pane.mDataPointAppearance, 0);
    EXPECT_EQ(adapter.GetMasterOpacity().mValue, 25);
    EXPECT_TRUE(log.Contains("DataPointSize"));
    EXPECT_TRUE(log.Contains("LineStyle"));
    EXPECT_TRUE(log.Contains("MasterOpacity"));

    // With no keys left the defaults must match the fallbacks above: 6, 12 and opacity 25. A
    // missing key and an unusable one lead to the same result.
    ZSettings().clear();
    ErrorBarRenderProperties fresh;
    PropertyDataRendererAdapter defaults(&fresh, PropertyDataRendererAdapter::ModePlotAreaDefaults, {});
    EXPECT_EQ(fresh.mDataPointSize, 6);
    EXPECT_EQ(fresh.mDataSymbolSize, 12);
    EXPECT_TRUE(fresh.mShowConnectingLines);
    EXPECT_FALSE(fresh.mShowDataSymbol);
    EXPECT_EQ(defaults.GetMasterOpacity().mValue, 25);
}
