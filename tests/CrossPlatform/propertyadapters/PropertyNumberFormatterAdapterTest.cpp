/*
 * Checks the number format adapter against the three things it can edit: a measurement, one input
 * of a bundle, or a formatter of its own. A table of rows drives the main test: each value is
 * written as a property panel would write it, checked on the target's formatter, read back and
 * undone. The other tests cover refused ranges, the mode without a list entry, which rows are
 * refreshed, shown or enabled, and how long a source counts as in use. The undo commands hold a
 * plain pointer to the adapter, so no undo may run after that adapter is gone.
 */
#include "CrossPlatform/propertyadapters/PropertyNumberFormatterAdapter.h"
#include "CrossPlatform/properties/MetaObjectCommand.h"
#include "CrossPlatform/properties/ZMetaDataAttributes.h"
#include "framework/core/language/ZResourceManager.h"
#include "tests/CrossPlatform/propertyadapters/RowRefreshRecorder.h"
#include "tests/support/PrintQString.h"
#include "tests/support/bundles/BundleRunTest.h"
#include "tests/support/data/EnglishNumberTexts.h"

#include <QSignalSpy>
#include <QUndoStack>
#include <QVariant>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

enum class Target { Source, Bundle, Own };

// The adapter and what it edits: a measurement, input 0 of a bundle over a recorded run, or itself.
class NumberFormatTargets : public BundleRunTest
{
protected:
    void SetUp() override
    {
        BundleRunTest::SetUp();
        UseEnglishNumberTexts();
        // The bundle target edits input 0, so the first input added has to get exactly that index.
        ASSERT_EQ(mBundle->AddInput(NewRun(5, 0.25, 0.5)), 0);
    }
    // Builds a new adapter on the chosen target. The own-format case leaves the switch and ends in
    // the default constructor, which takes no target.
    std::unique_ptr<PropertyNumberFormatterAdapter> Make(Target target)
    {
        switch (target) {
        case Target::Source:
            return std::make_unique<PropertyNumberFormatterAdapter>(mSource, true);
        case Target::Bundle:
            return std::make_unique<PropertyNumberFormatterAdapter>(mBundle.get(), 0);
        case Target::Own:
            break;
        }
        return std::make_unique<PropertyNumberFormatterAdapter>();
    }
    // Reads the format from its owner and not through the adapter, so a value the adapter merely
    // remembers would not pass. With its own format the adapter is the owner.
    ZNumberFormatter TargetFormat(Target target, const PropertyNumberFormatterAdapter& adapter)
    {
        if (target == Target::Source)
            return mSource->GetNumberFormatter();
        if (target == Target::Bundle)
            return mBundle->GetInputNumberFormatter(0);
        return adapter.GetFormatter();
    }
    // A write as the object controller makes it: set, then one undo step holding both values.
    void WriteAsPanel(QObject& adapter, const char* name, const QVariant& value)
    {
        const int index = adapter.metaObject()->indexOfProperty(name);
        ASSERT_GE(index, 0) << name;
        // The old value has to be read before the write, because it is what undo puts back.
        const QVariant old = adapter.property(name);
        ASSERT_TRUE(adapter.setProperty(name, value)) << name;
        auto* command = new MetaObjectCommand;
        command->AddChange(&adapter, index, value, old);
        // The stack takes ownership and calls the command's redo during the push, after the direct
        // write has already been made. Writing the same value twice must therefore end in the same
        // format.
        mStack.push(command);
    }

    QUndoStack mStack;
};

// One table entry: the property, the value written, the value expected back and a check on the
// target's formatter.
struct FormatRow
{
    const char* mName;
    QVariant mWritten;
    // Left invalid when the read-back is not to be compared, as for the style, whose list comes
    // back with names that the written value lacks.
    QVariant mReadBack;
    std::function<bool(const ZNumberFormatter&)> mTaken;
};

QString Attribute(PropertyNumberFormatterAdapter& adapter, const QString& name, const char* attribute)
{
    return ZMetaDataAttributes::Read(name, adapter.GetMetaData(name)).Value(attribute);
}

QVariant Style(int index)
{
    // The names stay empty because the adapter goes by the index alone when a style is written.
    return QVariant::fromValue(ZListType(index, {}));
}

// Gives the half-width of a band that is symmetric about zero, such as 0.005 for -0.005 to 0.005.
// A lopsided band gives -1, which none of the table's expectations equals.
double UpperBand(const ZNumberFormatter& format)
{
    double lower = 0.0;
    double upper = 0.0;
    format.GetZeroLimitBand(lower, upper);
    return lower == -upper ? upper : -1.0;
}

// Covers nine properties in thirteen entries. Four properties come twice, the second time with a
// value outside the range: 40 decimals become 15, 0 significant figures become 1, and a zero limit
// of 7.0 becomes 1.0.
QList<FormatRow> NineRows()
{
    return {
        { "NumberStyle", Style(2), {},
            [](const ZNumberFormatter& f) { return f.GetOutputFormatMode() == 2; } },
        { "FixedDecimals", 4, 4, [](const ZNumberFormatter& f) { return f.GetFixedDecimals() == 4; } },
        { "FixedDecimals", 40, 15, [](const ZNumberFormatter& f) { return f.GetFixedDecimals() == 15; } },
        { "SignificantFigures", 6, 6,
            [](const ZNumberFormatter& f) { return f.GetSignificantFigures() == 6; } },
        { "SignificantFigures", 0, 1,
            [](const ZNumberFormatter& f) { return f.GetSignificantFigures() == 1; } },
        { "EngineeringNotation", 9, 9,
            [](const ZNumberFormatter& f) { return f.GetEngineeringDigits() == 9; } },
        { "DezezavedeNotation", 5, 5,
            [](const ZNumberFormatter& f) { return f.GetDezezavedeDigits() == 5; } },
        { "SNThresholds", false, false,
            [](const ZNumberFormatter& f) { return !f.GetSNThresholdAllowed(); } },
        { "SNExpRange", QVariant::fromValue(ZIntMinMaxType(-3, 5)),
            QVariant::fromValue(ZIntMinMaxType(-3, 5)),
            [](const ZNumberFormatter& f) {
                return f.GetSNLowerExponent() == -3 && f.GetSNUpperExponent() == 5;
            } },
        { "SNExpRange", QVariant::fromValue(ZIntMinMaxType(-40, 99)),
            QVariant::fromValue(ZIntMinMaxType(-10, 10)),
            [](const ZNumberFormatter& f) {
                // Both ends are clamped on their own: -40 to 99 becomes -10 to 10, while -3 to 5
                // above passes unchanged.
                return f.GetSNLowerExponent() == -10 && f.GetSNUpperExponent() == 10;
            } },
        { "ZLThresholds", true, true, [](const ZNumberFormatter& f) { return f.GetZLThresholdAllowed(); } },
        { "ZLThresholdRange", 0.005, 0.005, [](const ZNumberFormatter& f) { return UpperBand(f) == 0.005; } },
        { "ZLThresholdRange", 7.0, 1.0, [](const ZNumberFormatter& f) { return UpperBand(f) == 1.0; } },
    };
}

} // namespace

// Every row, on every target: the write reaches the target (clamped to the row's range), reads
// back, and one undo brings back the format as it was.
TEST_F(NumberFormatTargets, EveryRowWritesReadsBackAndUndoesOnEachTarget)
{
    for (Target target : { Target::Source, Target::Bundle, Target::Own }) {
        for (const FormatRow& row : NineRows()) {
            SCOPED_TRACE(testing::Message()
                << int(target) << " " << row.mName << " " << row.mWritten.toString().toStdString());
            // The adapter is new for each entry, but the measurement and the bundle live on
            // through the loops. An entry that failed to undo would leave its format to the next
            // one.
            auto adapter = Make(target);
            const ZNumberFormatter before = TargetFormat(target, *adapter);
            const QVariant oldValue = adapter->property(row.mName);
            WriteAsPanel(*adapter, row.mName, row.mWritten);
            EXPECT_TRUE(row.mTaken(TargetFormat(target, *adapter)));
            if (row.mReadBack.isValid())
                EXPECT_EQ(adapter->property(row.mName), row.mReadBack);
            mStack.undo();
            EXPECT_EQ(adapter->property(row.mName), oldValue);
            // Comparing the whole format also catches a side effect on some other setting, which
            // the property's own value would not show.
            EXPECT_TRUE(TargetFormat(target, *adapter) == before);
            // The command still points at this entry's adapter, which is destroyed at the end of
            // the loop body, so the stack is emptied first.
            mStack.clear();
        }
    }
}

TEST_F(NumberFormatTargets, ThreeFixedDecimalsShowInTheColumnUntilUndone)
{
    ZNumberFormatter start = mBundle->GetInputNumberFormatter(0);
    // Starts from a mode other than fixed decimals, so the style written below is a real change
    // and its undo can be seen.
    start.SetOutputFormatMode(ZNumberFormatter::SignificantFiguresMode);
    mBundle->SetInputNumberFormatter(0, start);
    PropertyNumberFormatterAdapter column(mBundle.get(), 0);

    WriteAsPanel(column, "NumberStyle", Style(ZNumberFormatter::FixedDecimalsMode));
    // Two writes are two undo steps. The first undo takes back the decimals, the second the mode.
    WriteAsPanel(column, "FixedDecimals", 3);
    EXPECT_EQ(mBundle->GetInputNumberFormatter(0).FormatValue(1.5), QStringLiteral("1.500"));
    mStack.undo();
    EXPECT_EQ(mBundle->GetInputNumberFormatter(0).GetFixedDecimals(), start.GetFixedDecimals());
    mStack.undo();
    EXPECT_EQ(
        mBundle->GetInputNumberFormatter(0).GetOutputFormatMode(), ZNumberFormatter::SignificantFiguresMode);
}

TEST_F(NumberFormatTargets, BadRangesAreRefusedAndLeaveTheFormat)
{
    PropertyNumberFormatterAdapter adapter(mSource, false);
    RowRefreshRecorder refreshes(adapter);
    const ZNumberFormatter before = mSource->GetNumberFormatter();
    // Limits in the wrong order are refused, not swapped, and NaN is refused as it cannot be
    // clamped to a range. This differs from the ordered but too wide ranges in the table, which
    // are clamped.
    adapter.SetSNExpRange(ZIntMinMaxType(4, -2));
    adapter.SetZLThresholdRange(std::nan(""));
    EXPECT_TRUE(mSource->GetNumberFormatter() == before);
    // A refusal still refreshes its row, so the panel drops the rejected entry and shows the
    // stored value.
    ASSERT_EQ(refreshes.mRefreshes.size(), 2);
    EXPECT_EQ(refreshes.mRefreshes[0].mProperty, QByteArray("SNExpRange"));
    EXPECT_FALSE(refreshes.mRefreshes[0].mUpdateMetaData);
    EXPECT_EQ(refreshes.mRefreshes[1].mProperty, QByteArray("ZLThresholdRange"));
}

// The engineering mode has no entry: it shows none, and the panel writing back what it shows keeps it.
TEST_F(NumberFormatTargets, EngineeringModeShowsNoEntryAndIsKept)
{
    ZNumberFormatter format = mSource->GetNumberFormatter();
    format.SetOutputFormatMode(ZNumberFormatter::EngineeringMode);
    mSource->SetNumberFormatter(format);
    PropertyNumberFormatterAdapter adapter(mSource, false);

    const ZListType shown = adapter.GetNumberStyle();
    EXPECT_EQ(shown.GetIndex(), -1);
    EXPECT_EQ(shown.GetNames().size(), 3);
    // An index of -1 must be taken as no choice. Stored as a mode, or clamped to the first entry,
    // it would end the engineering mode as soon as the panel wrote its row back.
    adapter.SetNumberStyle(shown);
    EXPECT_EQ(mSource->GetNumberFormatter().GetOutputFormatMode(), ZNumberFormatter::EngineeringMode);
    EXPECT_EQ(Attribute(adapter, "EngineeringNotation", "visible"), "true");
    for (const char* hidden : { "FixedDecimals", "SignificantFigures", "DezezavedeNotation" })
        EXPECT_EQ(Attribute(adapter, hidden, "visible"), "false") << hidden;
}

TEST_F(NumberFormatTargets, StyleAndZeroSwitchRefreshTheRowsThatFollowThem)
{
    PropertyNumberFormatterAdapter adapter(mBundle.get(), 0);
    RowRefreshRecorder refreshes(adapter);
    QSignalSpy all(&adapter, &PropertyAdapter::UpdateProperties);
    // The style decides which digit rows are visible, so all rows are refreshed with their
    // metadata.
    adapter.SetNumberStyle(ZListType(1, {}));
    ASSERT_EQ(all.count(), 1);
    EXPECT_TRUE(all[0][0].toBool());
    EXPECT_EQ(Attribute(adapter, "FixedDecimals", "visible"), "true");
    EXPECT_EQ(Attribute(adapter, "SignificantFigures", "visible"), "false");
    // The stored texts come back with the formatter's index.
    EXPECT_EQ(adapter.GetNumberStyle().GetNames(), QStringList());

    // The range follows the zero switch, which is still off at this point.
    EXPECT_EQ(Attribute(adapter, "ZLThresholdRange", "enabled"), "false");
    adapter.SetZLThresholds(true);
    // Size 1 also shows that the style change above went out as a refresh of all rows and not as
    // row refreshes.
    ASSERT_EQ(refreshes.mRefreshes.size(), 1);
    EXPECT_EQ(refreshes.mRefreshes[0].mProperty, QByteArray("ZLThresholdRange"));
    // Being enabled is metadata, so a refresh of the value alone would leave the range row greyed
    // out.
    EXPECT_TRUE(refreshes.mRefreshes[0].mUpdateMetaData);
    EXPECT_EQ(Attribute(adapter, "ZLThresholdRange", "enabled"), "true");
}

TEST_F(NumberFormatTargets, AnInputWithoutSourceShowsEveryRowDisabled)
{
    // The bundle has just input 0, so index 5 finds no source. The rows keep their category and
    // are disabled instead of being left out.
    PropertyNumberFormatterAdapter adapter(mBundle.get(), 5);
    for (const char* name : { "NumberStyle", "FixedDecimals", "SignificantFigures", "EngineeringNotation",
             "DezezavedeNotation", "SNThresholds", "SNExpRange", "ZLThresholds", "ZLThresholdRange" }) {
        EXPECT_EQ(Attribute(adapter, name, "enabled"), "false") << name;
        EXPECT_EQ(Attribute(adapter, name, "Category"), ZResourceManager::GetString(11009)) << name;
    }
    // The same adapter can be pointed at a valid input later, and its rows then become enabled.
    adapter.SetDataBundleInput(mBundle.get(), 0);
    EXPECT_EQ(Attribute(adapter, "NumberStyle", "enabled"), "true");
}

TEST_F(NumberFormatTargets, TrackedSourceIsInUseFromTheFirstChangeUntilTheAdapterGoes)
{
    const int start = mSource->GetUseCount();
    {
        // The inner scopes matter: the use count is compared again after the adapter has been
        // destroyed.
        PropertyNumberFormatterAdapter untracked(mSource, false);
        untracked.SetFixedDecimals(1);
    }
    EXPECT_EQ(mSource->GetUseCount(), start);
    {
        PropertyNumberFormatterAdapter tracked(mSource, true);
        // Creating a tracking adapter does not count as use; the first change does.
        EXPECT_EQ(mSource->GetUseCount(), start);
        tracked.SetFixedDecimals(2);
        tracked.SetSNThresholds(false);
        // Two changes raise the count by one, not two, so the single release when the adapter is
        // destroyed brings it back to the start.
        EXPECT_EQ(mSource->GetUseCount(), start + 1);
    }
    EXPECT_EQ(mSource->GetUseCount(), start);
}

TEST_F(NumberFormatTargets, OwnFormatAnnouncesEachChangeAndTakesOnlyTheSettings)
{
    PropertyNumberFormatterAdapter adapter;
    EXPECT_TRUE(adapter.GetCategory().isEmpty());
    QSignalSpy changed(&adapter, &PropertyNumberFormatterAdapter::SignalNumberFormatterChanged);
    const ZNumberFormatter sourceBefore = mSource->GetNumberFormatter();
    adapter.SetFixedDecimals(5);
    adapter.SetZLThresholdRange(0.25);
    // One signal for each of the two setter calls above.
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(adapter.GetFormatter().GetFixedDecimals(), 5);
    // An adapter with its own format has no link to the measurement, so the measurement's format
    // must not move.
    EXPECT_TRUE(mSource->GetNumberFormatter() == sourceBefore);
}
