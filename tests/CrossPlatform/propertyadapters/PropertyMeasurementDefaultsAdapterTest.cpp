/*
 * Checks the adapter that offers a measurement's default accuracy and error bounds as properties,
 * with a data source behind it. Values go in through the adapter, by property name or by setter,
 * and are then read from the source and back through the adapter. Numbers must be converted,
 * signed or refused on the way, while an error source choice and the reset must each land on the
 * main undo stack as one step. Recorders and spies are attached before the writes they watch,
 * since earlier emissions would be lost to them.
 */
#include "tests/CrossPlatform/propertyadapters/DataSourceAdapterFixture.h"
#include "tests/CrossPlatform/propertyadapters/RowRefreshRecorder.h"
#include "tests/support/PrintQString.h"
#include "tests/support/propertyadapters/ErrorSourceDeletionCommand.h"

#include "CrossPlatform/propertyadapters/PropertyMeasurementDefaultsAdapter.h"

#include <QSignalSpy>

#include <cmath>
#include <limits>

namespace {

constexpr int Celsius = 0x200;
constexpr int Fahrenheit = 0x201;
constexpr int Kelvin = 0x202;

} // namespace

class MeasurementDefaults : public DataSourceAdapterTest
{
protected:
    void SetUp() override
    {
        DataSourceAdapterTest::SetUp();
        // Kelvin becomes the base unit here, so a default accuracy read straight from the source
        // is in kelvin, whatever unit the adapter shows.
        mSource->SetGenericTypeAndUnit(5, Kelvin, true, 0);
    }
    bool Visible(PropertyMeasurementDefaultsAdapter& adapter, const char* name)
    {
        // An absent attribute counts as visible too; a row is hidden just when the text is exactly
        // "false".
        return Attribute(adapter, QString::fromLatin1(name), "visible") != QLatin1String("false");
    }
};

// An accuracy is a difference: only the units' scale applies, so 0.5 K is 0.5 degrees Celsius.
TEST_F(MeasurementDefaults, TheAccuracyReadsAsTypedInAnyDefaultUnitAndIsKeptInTheBaseUnit)
{
    struct Case
    {
        int mDefaultUnit;
        double mTyped;
        double mStoredKelvin;
    };
    // Fahrenheit tells scaling from shifting: 0.9 typed times 5/9 gives 0.5 K stored. With the
    // zero offset applied as well, the same entry would be stored as about 255.9 K.
    for (const Case& c :
        { Case { Kelvin, 0.01, 0.01 }, Case { Celsius, 0.5, 0.5 }, Case { Fahrenheit, 0.9, 0.5 } }) {
        SCOPED_TRACE(c.mDefaultUnit);
        mSource->SetDefaultUnit(c.mDefaultUnit);
        PropertyMeasurementDefaultsAdapter adapter(mSource, true);
        adapter.setProperty("DefaultAccuracy", c.mTyped);
        EXPECT_NEAR(mSource->GetDefaultAccuracy(), c.mStoredKelvin, 1e-12);
        // The way back divides by the same scale, so the typed number must return; the tolerance
        // leaves room for rounding in the two conversions.
        EXPECT_NEAR(adapter.property("DefaultAccuracy").toDouble(), c.mTyped, 1e-12);
    }
}

TEST_F(MeasurementDefaults, RefusedEntriesStoreNothingAndRefreshTheirRow)
{
    PropertyMeasurementDefaultsAdapter adapter(mSource, false);
    RowRefreshRecorder refreshes(adapter);
    // Known non-zero values go into the source directly, so a refused entry that was stored after
    // all would show. The recorder is already listening, and the exact list below therefore also
    // demands that these direct writes refresh no row.
    mSource->SetDefaultAccuracy(0.25);
    mSource->SetMaxAccuracy(1.0, 1);
    mSource->SetMinAccuracy(-2.0, 2);
    // Two refused entries per row: a negative accuracy and NaN, a text that is no number and a
    // negative percentage, then infinity and NaN given as text.
    adapter.SetDefaultAccuracy(-1.0);
    adapter.SetDefaultAccuracy(std::numeric_limits<double>::quiet_NaN());
    adapter.SetMaxPercentErrorUncertainty(QStringLiteral("abc"));
    adapter.SetMaxPercentErrorUncertainty(QStringLiteral("-3"));
    adapter.SetMinSpecificErrorUncertainty(QStringLiteral("inf"));
    adapter.SetMinSpecificErrorUncertainty(QStringLiteral("nan"));
    EXPECT_EQ(mSource->GetDefaultAccuracy(), 0.25);
    EXPECT_EQ(mSource->GetMaxAccuracy(1), 1.0);
    EXPECT_EQ(mSource->GetMinAccuracy(2), -2.0);
    // One refresh per refused call, in call order, so a row refused twice appears twice.
    const QList<QByteArray> expected { "DefaultAccuracy", "DefaultAccuracy", "MaxPercentErrorUncertainty",
        "MaxPercentErrorUncertainty", "MinSpecificErrorUncertainty", "MinSpecificErrorUncertainty" };
    // The sizes must match before the loop indexes both lists, hence the fatal check.
    ASSERT_EQ(refreshes.mRefreshes.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(refreshes.mRefreshes.at(i).mProperty, expected.at(i));
        EXPECT_FALSE(refreshes.mRefreshes.at(i).mUpdateMetaData);
    }
}

// Shown in the panel's language, read in it too, and in the C form.
TEST_F(MeasurementDefaults, BoundsAreShownAndReadInThePanelsLocaleAsMagnitudes)
{
    PropertyMeasurementDefaultsAdapter adapter(mSource, false);
    adapter.SetMaxPercentErrorUncertainty(QStringLiteral("5"));
    EXPECT_EQ(mSource->GetMaxAccuracy(1), 5.0);
    // The minimum is typed as a magnitude and stored negated: "0.2" becomes -0.2 and is shown as
    // 0.2 again. A text that already has a minus, "-0.5", keeps its value and is not flipped to
    // +0.5.
    adapter.SetMinSpecificErrorUncertainty(QStringLiteral("0.2"));
    EXPECT_EQ(mSource->GetMinAccuracy(2), -0.2) << "a minimum is kept non-positive";
    ZNumberFormatter shown;
    EXPECT_EQ(adapter.GetMinSpecificErrorUncertainty(), shown.FormatValue(0.2));
    adapter.SetMinSpecificErrorUncertainty(QStringLiteral("-0.5"));
    EXPECT_EQ(mSource->GetMinAccuracy(2), -0.5);

    UseProgramLanguage(QStringLiteral("dex"), QLocale(QLocale::German, QLocale::Germany));
    adapter.SetMaxSpecificErrorUncertainty(QStringLiteral("0,25"));
    EXPECT_EQ(mSource->GetMaxAccuracy(2), 0.25);
    // The shown text is compared by its start because the formatter may add further digits after
    // "0,25".
    EXPECT_TRUE(adapter.GetMaxSpecificErrorUncertainty().startsWith(QStringLiteral("0,25")))
        << adapter.GetMaxSpecificErrorUncertainty().toStdString();
    adapter.SetMaxSpecificErrorUncertainty(QStringLiteral("0.75"));
    EXPECT_EQ(mSource->GetMaxAccuracy(2), 0.75) << "the C form is read as well";
    // Puts the English number texts back after the German part. The checks above are non-fatal, so
    // this call is reached even when one of them fails.
    UseEnglishNumberTexts();
}

TEST_F(MeasurementDefaults, TheErrorTypeDecidesWhichBoundRowsShow)
{
    PropertyMeasurementDefaultsAdapter adapter(mSource, false);
    QSignalSpy refreshAll(&adapter, SIGNAL(UpdateProperties(bool)));
    EXPECT_FALSE(Visible(adapter, "MaxDataSourceErrorUncertainty"));
    // The list is taken from the adapter and only its index is changed, so the setter gets the
    // same four names it handed out.
    ZListType type = adapter.GetErrorUncertaintyType();
    ASSERT_EQ(type.GetNames().size(), 4);
    type.SetIndex(PropertyMeasurementDefaultsAdapter::DataSourceError);
    adapter.SetErrorUncertaintyType(type);
    EXPECT_EQ(mSource->GetAccuracyType(), 3);
    ASSERT_EQ(refreshAll.count(), 1);
    // Visibility is part of a row's metadata, so the refresh of all rows has to ask for the
    // metadata as well.
    EXPECT_TRUE(refreshAll.first().first().toBool());
    EXPECT_TRUE(Visible(adapter, "MaxDataSourceErrorUncertainty"));
    EXPECT_TRUE(Visible(adapter, "MinDataSourceErrorUncertainty"));
    for (const char* hidden : { "MaxPercentErrorUncertainty", "MinPercentErrorUncertainty",
             "MaxSpecificErrorUncertainty", "MinSpecificErrorUncertainty" })
        EXPECT_FALSE(Visible(adapter, hidden)) << hidden;
    // The bound row records its own undo step, so it tells the controller not to add a second one.
    EXPECT_EQ(Attribute(adapter, "MaxDataSourceErrorUncertainty", "UserControlledUndoCommand"), "true");
}

TEST_F(MeasurementDefaults, OneErrorSourceChoiceSetsBothBoundsInOneStepAndResetIsOneStep)
{
    PropertyMeasurementDefaultsAdapter adapter(mSource, false);
    RowRefreshRecorder refreshes(adapter);
    const ZDataToken other = mOther->GetDataToken();
    adapter.SetMaxDataSourceErrorUncertainty(ZDataTokenProperty(other));
    // Both bounds change, yet one command holds them: a single undo must take back the pair.
    ASSERT_EQ(MainStack()->count(), 1);
    EXPECT_EQ(MainStack()->text(0), Text(11807));
    EXPECT_EQ(mSource->GetMaxAccuracySource().GetEUID(), mOther->GetEUID());
    EXPECT_EQ(mSource->GetMinAccuracySource().GetEUID(), mOther->GetEUID());
    // The maximum row was the one written; the minimum row changed with it and is the one that
    // needs a refresh.
    ASSERT_EQ(refreshes.mRefreshes.size(), 1);
    EXPECT_EQ(refreshes.mRefreshes.first().mProperty, "MinDataSourceErrorUncertainty");

    // Set on the source directly, which adds no undo step: the reset that follows is the second
    // entry on the stack.
    mSource->SetDefaultAccuracy(3.0);
    emit adapter.SignalResetDefaults();
    ASSERT_EQ(MainStack()->count(), 2);
    EXPECT_EQ(MainStack()->text(1), Text(PropertyMeasurementDefaultsAdapter::ResetUndoText));
    // The first undo takes back the reset alone, so the accuracy of 3.0 and the chosen error
    // source return together. The second one takes back the choice.
    MainStack()->undo();
    EXPECT_EQ(mSource->GetDefaultAccuracy(), 3.0);
    EXPECT_EQ(mSource->GetMaxAccuracySource().GetEUID(), mOther->GetEUID());
    MainStack()->undo();
    EXPECT_TRUE(mSource->GetMaxAccuracySource().GetEUID().isNull());
}

// The deletion's redo raises the repository's event; a command pushed from it would corrupt the
// stack. The adapter only refreshes, the deleting command restores the bound.
TEST_F(MeasurementDefaults, DeletingTheErrorSourceAndUndoingKeepsTheStackAndRestoresTheBound)
{
    auto adapter = std::make_unique<PropertyMeasurementDefaultsAdapter>(mSource, false);
    RowRefreshRecorder refreshes(*adapter);
    adapter->SetMinDataSourceErrorUncertainty(ZDataTokenProperty(mOther->GetDataToken()));
    ASSERT_EQ(MainStack()->count(), 1);
    // Drops the refreshes caused by the choice itself, so whatever is recorded from here on comes
    // from the deletion.
    refreshes.mRefreshes.clear();

    // Pushing runs the command's redo at once, so the source is deleted inside this call.
    ZUndoStack::Instance()->Push(new ErrorSourceDeletionCommand(mOther->GetEUID()));
    // Two entries are the choice and the deletion. A command pushed by the adapter during the redo
    // would change the count or the index.
    EXPECT_EQ(MainStack()->count(), 2);
    EXPECT_EQ(MainStack()->index(), 2);
    EXPECT_TRUE(mSource->GetMinAccuracySource().GetEUID().isNull());
    EXPECT_FALSE(refreshes.mRefreshes.isEmpty()) << "the rows are refreshed";

    MainStack()->undo();
    EXPECT_EQ(MainStack()->index(), 1);
    EXPECT_EQ(mSource->GetMinAccuracySource().GetEUID(), mOther->GetEUID());
    // A second redo and undo shows that the deleting command can restore both bounds repeatedly,
    // not just the first time.
    MainStack()->redo();
    EXPECT_EQ(MainStack()->index(), 2);
    EXPECT_TRUE(mSource->GetMaxAccuracySource().GetEUID().isNull());
    MainStack()->undo();
    EXPECT_EQ(MainStack()->index(), 1);
    EXPECT_EQ(MainStack()->count(), 2);
    EXPECT_EQ(mSource->GetMinAccuracySource().GetEUID(), mOther->GetEUID());
    EXPECT_EQ(mSource->GetMaxAccuracySource().GetEUID(), mOther->GetEUID());
    // The adapter goes while the recorder still exists; Qt drops the connection together with the
    // sender.
    adapter.reset();
}
