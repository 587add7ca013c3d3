/*
 * Checks that rows written through the curve fit adapters reach a scripted fit, or stay in the
 * adapter where the fit has no place for them, and that undo puts the old values back. Most tests
 * build an adapter on the fixture's fit, write through WriteAsPanel or a setter, then read the
 * fit's own fields. The fit starts on the run colour, so a test about the line's own colour first
 * has to leave it. FormatEvents records what the fit announces while number formats are written.
 * Other tests give the adapters no fit at all, or let the factory make them.
 */
#include "CrossPlatform/properties/MetaObjectCommand.h"
#include "CrossPlatform/properties/ZMetaDataAttributes.h"
#include "CrossPlatform/propertyadapters/PropertyCurveFitFormatAdapter.h"
#include "CrossPlatform/propertyadapters/PropertyCurveFitFormatBoxAdapter.h"
#include "CrossPlatform/propertyadapters/RendererAdapterFactory.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZCurveFitNumberFormatterChangedEventArgs.h"
#include "framework/core/events/ZEventHandlerHost.h"
#include "framework/core/events/ZOneArgDelegate.h"
#include "framework/core/language/ZResourceManager.h"
#include "tests/CrossPlatform/propertyadapters/RowRefreshRecorder.h"
#include "tests/support/PrintQString.h"
#include "tests/support/graphtools/ScriptedCurveFit.h"

#include <QSignalSpy>
#include <QUndoStack>
#include <QVariant>
#include <gtest/gtest.h>

#include <memory>

namespace {

// The three colours differ from each other and from the black handed to the adapters as text
// colour, so a failed comparison shows which source a colour came from.
const QColor BlueLine(Qt::blue);
const QColor GreenRun(Qt::darkGreen);
const QColor RedLine(Qt::red);

// Holds the fit and the undo stack for the tests of the looks adapter. The adapters are locals of
// the tests, and a test may choose the fit's state before it builds one.
class CurveFitBoxLooks : public testing::Test
{
protected:
    void SetUp() override
    {
        // With the flag on, GetCurveColor answers GreenRun. A test that calls SetCurveColor
        // afterwards switches the flag off again.
        mFit.mRunColor = GreenRun;
        mFit.SetUseRunColor(true);
    }
    // A write as the object controller makes it: set, then one undo step holding both values.
    void WriteAsPanel(QObject& adapter, const char* name, const QVariant& value)
    {
        // The undo command addresses the property by its index. An undeclared name gives -1 and
        // stops here; setProperty would otherwise create a dynamic property of that name on the
        // adapter. ASSERT leaves only this helper, so the calling test goes on.
        const int index = adapter.metaObject()->indexOfProperty(name);
        ASSERT_GE(index, 0) << name;
        // Read before the write, since this is the value that undo writes back.
        const QVariant old = adapter.property(name);
        ASSERT_TRUE(adapter.setProperty(name, value)) << name;
        auto* command = new MetaObjectCommand;
        command->AddChange(&adapter, index, value, old);
        // The stack takes ownership of the command and calls its redo at once, after the value was
        // already set above. Tests that count signals or events therefore cover both, and still
        // expect one. The command keeps the adapter's address, so undo may run only while the
        // adapter lives.
        mStack.push(command);
    }

    ScriptedCurveFit mFit;
    QUndoStack mStack;
};

// Remembers the formats the fit announces.
class FormatEvents : public ZEventHandlerHost
{
public:
    // Subscribes at once, so an instance made before the first write sees that write too. The fit
    // must exist before it.
    explicit FormatEvents(ICurveFitControls& fit)
    {
        fit.NumberFormatterChanged.AddHandler(ZOneArgDelegate(this, &FormatEvents::On));
    }
    void On(ZCurveFitNumberFormatterChangedEventArgs& args)
    {
        // The formatter is stored by value, so an entry keeps the format as it was when announced,
        // whatever the fit does later.
        mEvents.append({ args.mKind, args.mFormatter });
    }

    QList<QPair<int, ZNumberFormatter>> mEvents;
};

} // namespace

TEST_F(CurveFitBoxLooks, ThicknessListStartsAtTheFitsThicknessOrTheFirstEntry)
{
    const QStringList texts = { ZResourceManager::GetString(18194), ZResourceManager::GetString(18195),
        ZResourceManager::GetString(18196) };
    // Thickness 1, 2 and 3 select entries 0, 1 and 2. 0 and 7 have no entry and fall back to index
    // 0.
    for (const auto& [thickness, index] :
        { std::pair(1, 0), std::pair(2, 1), std::pair(3, 2), std::pair(0, 0), std::pair(7, 0) }) {
        // Set before the adapter is built, because the test is about the index the adapter starts
        // with.
        mFit.mThickness = thickness;
        PropertyCurveFitFormatBoxAdapter adapter(&mFit, Qt::black);
        const ZListType shown = adapter.property("LineThickness").value<ZListType>();
        EXPECT_EQ(shown.GetIndex(), index) << thickness;
        EXPECT_EQ(shown.GetNames(), texts);
    }
}

TEST_F(CurveFitBoxLooks, ThicknessWritesTheEntrysNumberAndKeepsWhatHasNone)
{
    mFit.mThickness = 1;
    PropertyCurveFitFormatBoxAdapter adapter(&mFit, Qt::black);
    ZListType thickness = adapter.GetLineThickness();
    // Index 2 is the third entry, which stands for thickness 3. Undo writes the list with index 0
    // back, and so thickness 1.
    thickness.SetIndex(2);
    WriteAsPanel(adapter, "LineThickness", QVariant::fromValue(thickness));
    EXPECT_EQ(mFit.mThickness, 3);
    mStack.undo();
    EXPECT_EQ(mFit.mThickness, 1);

    // Outside the list, or a text the table does not know: stored, the line stays.
    thickness.SetIndex(5);
    // The list has three entries, so index 5 names none. The adapter still gives 5 back, while the
    // fit stays at the 1 that undo left.
    adapter.SetLineThickness(thickness);
    EXPECT_EQ(adapter.GetLineThickness().GetIndex(), 5);
    adapter.SetLineThickness(ZListType(0, { QStringLiteral("Hairline") }));
    // An empty list has no entry even at index 0, so there is no text to look up.
    adapter.SetLineThickness(ZListType(0, {}));
    EXPECT_EQ(mFit.mThickness, 1);
}

// A line the user coloured blue keeps that colour through the run colour and back, and through undo.
TEST_F(CurveFitBoxLooks, CustomLineColourSurvivesTheRunColourAndUndo)
{
    // Setting a colour of its own takes the line off the run colour, which the next line makes
    // sure of before the adapter is built.
    mFit.SetCurveColor(BlueLine);
    ASSERT_FALSE(mFit.GetUseRunColor());
    PropertyCurveFitFormatBoxAdapter adapter(&mFit, Qt::black);
    RowRefreshRecorder refreshes(adapter);

    WriteAsPanel(adapter, "CurveFitColorSameAsRunColor", true);
    EXPECT_EQ(mFit.GetCurveColor(), GreenRun);
    // Switching off has to bring back blue, not leave the green that the line showed meanwhile.
    // The adapter has to get at the earlier colour for this, as the fit answers GreenRun in
    // between.
    WriteAsPanel(adapter, "CurveFitColorSameAsRunColor", false);
    EXPECT_EQ(mFit.GetCurveColor(), BlueLine);
    EXPECT_FALSE(mFit.GetUseRunColor());

    // The first undo sets the flag to true again and gives green. The second sets it to false and
    // gives blue.
    mStack.undo();
    EXPECT_EQ(mFit.GetCurveColor(), GreenRun);
    mStack.undo();
    EXPECT_EQ(mFit.GetCurveColor(), BlueLine);
    EXPECT_FALSE(adapter.property("CurveFitColorSameAsRunColor").toBool());
    // Without this check the loop below would pass on an empty list. The number of refreshes is
    // left open; what counts is that they name the colour row, the one that changes as a side
    // effect, and ask for no new metadata.
    ASSERT_FALSE(refreshes.mRefreshes.isEmpty());
    for (const RowRefreshRecorder::Refresh& refresh : refreshes.mRefreshes) {
        EXPECT_EQ(refresh.mProperty, QByteArray("CurveFitLineColor"));
        EXPECT_FALSE(refresh.mUpdateMetaData);
    }
}

TEST_F(CurveFitBoxLooks, ColourWrittenHereComesBackAfterTheRunColour)
{
    PropertyCurveFitFormatBoxAdapter adapter(&mFit, Qt::black);
    RowRefreshRecorder refreshes(adapter);
    WriteAsPanel(adapter, "CurveFitLineColor", RedLine);
    // A colour typed into the row wins over the run colour, so the flag goes off by itself and the
    // flag's row has to be refreshed. One refresh is expected for the write and the pushed command
    // together.
    EXPECT_FALSE(mFit.GetUseRunColor());
    ASSERT_EQ(refreshes.mRefreshes.size(), 1);
    EXPECT_EQ(refreshes.mRefreshes[0].mProperty, QByteArray("CurveFitColorSameAsRunColor"));

    // These two calls go straight to the adapter and leave no undo step. The stack still holds
    // just the write of red, whose old value was the green shown under the run colour, so the undo
    // below ends at green.
    adapter.SetSameAsRunColor(true);
    EXPECT_EQ(mFit.GetCurveColor(), GreenRun);
    adapter.SetSameAsRunColor(false);
    EXPECT_EQ(mFit.GetCurveColor(), RedLine);
    mStack.undo();
    EXPECT_EQ(mFit.GetCurveColor(), GreenRun);
}

// A line on the run colour switched off keeps the colour it shows and really leaves the run colour,
// though that colour is the run's.
TEST_F(CurveFitBoxLooks, RunColourSwitchedOffOnAFreshAdapterKeepsTheLinesColour)
{
    PropertyCurveFitFormatBoxAdapter adapter(&mFit, Qt::black);
    adapter.SetSameAsRunColor(false);
    // The flag is checked apart from the colour, since the colour is GreenRun whether or not the
    // line follows the run.
    EXPECT_FALSE(mFit.GetUseRunColor());
    EXPECT_EQ(mFit.GetCurveColor(), GreenRun);
    EXPECT_FALSE(adapter.property("CurveFitColorSameAsRunColor").toBool());
}

TEST_F(CurveFitBoxLooks, BackgroundsAndTransparencyGoToTheFitAndUndo)
{
    PropertyCurveFitFormatBoxAdapter adapter(&mFit, Qt::black);
    WriteAsPanel(adapter, "CurveFitFocusBackgroundColor", QColor(Qt::yellow));
    WriteAsPanel(adapter, "CurveFitNoFocusBackgroundColor", QColor(Qt::cyan));
    WriteAsPanel(adapter, "CurveFitTransparentBackground", true);
    EXPECT_EQ(mFit.mFocusBackground, QColor(Qt::yellow));
    EXPECT_EQ(mFit.mNoFocusBackground, QColor(Qt::cyan));
    EXPECT_TRUE(mFit.mTransparent);
    EXPECT_EQ(adapter.property("CurveFitNoFocusBackgroundColor").value<QColor>(), QColor(Qt::cyan));
    // Takes back the three writes, newest first. White, white and not transparent are the values
    // the scripted fit starts with.
    while (mStack.canUndo())
        mStack.undo();
    EXPECT_EQ(mFit.mFocusBackground, QColor(Qt::white));
    EXPECT_EQ(mFit.mNoFocusBackground, QColor(Qt::white));
    EXPECT_FALSE(mFit.mTransparent);
}

TEST_F(CurveFitBoxLooks, TextColourIsOnlySignalled)
{
    // Blue differs from the red written and from the initial black, so a text colour that strayed
    // into the line would show.
    mFit.SetCurveColor(BlueLine);
    PropertyCurveFitFormatBoxAdapter adapter(&mFit, Qt::black);
    QList<QColor> signalled;
    QObject::connect(&adapter, &PropertyCurveFitFormatBoxAdapter::TextColorChanged,
        [&signalled](QColor& colour) { signalled.append(colour); });
    WriteAsPanel(adapter, "CurveFitTextColor", RedLine);
    // One entry, although the helper both sets the property and pushes a command.
    EXPECT_EQ(signalled, QList<QColor> { RedLine });
    EXPECT_EQ(adapter.property("CurveFitTextColor").value<QColor>(), RedLine);
    EXPECT_EQ(mFit.GetCurveColor(), BlueLine);
    mStack.undo();
    // Undo goes through the same setter and so signals too, now with the black given to the
    // constructor.
    EXPECT_EQ(signalled, (QList<QColor> { RedLine, QColor(Qt::black) }));
}

// A plain TEST needs a suite name of its own, as googletest does not allow TEST and TEST_F in one
// suite.
TEST(CurveFitBoxLooksWithoutFit, ReadsNothingAndStillSignalsTheTextColour)
{
    PropertyCurveFitFormatBoxAdapter adapter(nullptr, Qt::black);
    int signalled = 0;
    QObject::connect(&adapter, &PropertyCurveFitFormatBoxAdapter::TextColorChanged,
        [&signalled](QColor&) { ++signalled; });
    EXPECT_FALSE(adapter.GetFocusBackgroundColor().isValid());
    EXPECT_FALSE(adapter.GetLineColor().isValid());
    EXPECT_FALSE(adapter.GetSameAsRunColor());
    EXPECT_EQ(adapter.GetLineThickness().GetIndex(), 0);
    // Without a fit these setters have nowhere to write. They must return quietly and must not
    // signal a text colour, which the count of 1 at the end confirms.
    adapter.SetLineColor(RedLine);
    adapter.SetSameAsRunColor(false);
    adapter.SetTransparentBackground(true);
    ZListType thickness = adapter.GetLineThickness();
    thickness.SetIndex(2);
    adapter.SetLineThickness(thickness);
    // The chosen entry is kept in the adapter itself, so it reads back even without a fit.
    EXPECT_EQ(adapter.GetLineThickness().GetIndex(), 2);
    adapter.SetTextColor(RedLine);
    EXPECT_EQ(signalled, 1);
}

TEST_F(CurveFitBoxLooks, EveryRowHasItsTextsInTheLooksCategory)
{
    PropertyCurveFitFormatBoxAdapter adapter(&mFit, Qt::black);
    // The property name with the resource ids of its display name and its help text. The category
    // text is the same for all rows.
    const struct
    {
        const char* mName;
        int mDisplayName;
        int mWhatsThis;
    } rows[] = { { "CurveFitFocusBackgroundColor", 18173, 18175 },
        { "CurveFitNoFocusBackgroundColor", 18176, 18178 }, { "CurveFitTransparentBackground", 18179, 18181 },
        { "CurveFitTextColor", 18182, 18184 }, { "CurveFitLineColor", 18185, 18187 },
        { "CurveFitColorSameAsRunColor", 18188, 18190 }, { "LineThickness", 18191, 18193 } };
    // Subtracting the offset leaves out inherited properties. A property added to the adapter
    // fails here until the table above has a row for it.
    ASSERT_EQ(adapter.metaObject()->propertyCount() - adapter.metaObject()->propertyOffset(), 7);
    for (const auto& row : rows) {
        const QString name = QString::fromLatin1(row.mName);
        const ZMetaDataAttributes meta = ZMetaDataAttributes::Read(name, adapter.GetMetaData(name));
        EXPECT_EQ(meta.Value("displayName"), ZResourceManager::GetString(row.mDisplayName)) << row.mName;
        EXPECT_EQ(meta.Value("whatsThis"), ZResourceManager::GetString(row.mWhatsThis)) << row.mName;
        EXPECT_EQ(meta.Value("Category"), ZResourceManager::GetString(18172)) << row.mName;
        EXPECT_EQ(meta.Value("facing"), QStringLiteral("1"));
        EXPECT_EQ(meta.Value("level"), QStringLiteral("7"));
        // These rows leave the undo step to whoever writes them, as WriteAsPanel does. Rows marked
        // "true", such as GenericType in the measurement adapter, push a step of their own.
        EXPECT_TRUE(meta.Value("UserControlledUndoCommand").isEmpty()) << row.mName;
    }
}

// A write through the results format changes that format only and announces it once, with the format.
TEST_F(CurveFitBoxLooks, FormatWritesReachOnlyTheirKindAndRaiseOneEvent)
{
    FormatEvents events(mFit);
    // A copy of the format of kind 1, compared after the writes to kind 0.
    const ZNumberFormatter errors = mFit.mFormats[1];
    PropertyCurveFitFormatAdapter results(&mFit, PropertyCurveFitFormatAdapter::Results);
    QSignalSpy ownSignal(&results, &PropertyNumberFormatterAdapter::SignalNumberFormatterChanged);

    // The list's index is the mode itself, so the list needs no texts.
    WriteAsPanel(
        results, "NumberStyle", QVariant::fromValue(ZListType(ZNumberFormatter::FixedDecimalsMode, {})));
    // The mode write has announced itself too. Clearing the list leaves the FixedDecimals write
    // alone to be counted.
    events.mEvents.clear();
    const int decimals = mFit.mFormats[0].GetFixedDecimals();
    WriteAsPanel(results, "FixedDecimals", 4);
    EXPECT_EQ(mFit.mFormats[0].GetOutputFormatMode(), ZNumberFormatter::FixedDecimalsMode);
    EXPECT_EQ(mFit.mFormats[0].GetFixedDecimals(), 4);
    EXPECT_TRUE(mFit.mFormats[1] == errors);
    ASSERT_EQ(events.mEvents.size(), 1);
    EXPECT_EQ(events.mEvents[0].first, 0);
    EXPECT_EQ(events.mEvents[0].second.GetFixedDecimals(), 4);
    // The change is announced by the fit, so the signal inherited from the number format adapter
    // must stay silent.
    EXPECT_EQ(ownSignal.size(), 0);
    EXPECT_EQ(results.property("FixedDecimals").toInt(), 4);

    mStack.undo();
    EXPECT_EQ(mFit.mFormats[0].GetFixedDecimals(), decimals);
    // Undo writes through the fit again and adds a second event.
    EXPECT_EQ(events.mEvents.size(), 2);
}

TEST(CurveFitFormatWithoutFit, ReadsADefaultFormatAndWritesNothing)
{
    PropertyCurveFitFormatAdapter adapter(nullptr, PropertyCurveFitFormatAdapter::Errors);
    const ZNumberFormatter before = adapter.GetFormatter();
    // A default-constructed format stands in when there is no fit to read from, and the write of 6
    // decimals below must not stick to it.
    EXPECT_TRUE(before == ZNumberFormatter());
    adapter.SetFixedDecimals(6);
    EXPECT_TRUE(adapter.GetFormatter() == before);

    ScriptedCurveFit fit;
    // Kind 7 is outside the fit's formats and reads the same default, although a fit is there.
    PropertyCurveFitFormatAdapter outside(&fit, 7);
    EXPECT_TRUE(outside.GetFormatter() == ZNumberFormatter());
}

TEST(CurveFitAdapterFactory, MakesTheFormatAdaptersUnderTheirGroupAndTheLooksAdapter)
{
    ScriptedCurveFit fit;
    RendererAdapterFactory& factory = RendererAdapterFactory::Instance();
    // The category is a path of two texts joined by one separator character. The factory has to
    // hand it on unchanged, both to GetCategory and to the metadata of the rows.
    const QString path
        = ZResourceManager::GetString(11009) + QChar(0xD83D) + ZResourceManager::GetString(18151);
    std::unique_ptr<QObject> made = factory.MakeCurveFitFormatAdapter(&fit, 3, path);
    auto* format = dynamic_cast<PropertyCurveFitFormatAdapter*>(made.get());
    ASSERT_NE(format, nullptr);
    EXPECT_EQ(format->GetKind(), 3);
    EXPECT_EQ(format->GetCategory(), path);
    EXPECT_EQ(ZMetaDataAttributes::Read(QStringLiteral("FixedDecimals"), format->GetMetaData("FixedDecimals"))
                  .Value("Category"),
        path);

    std::unique_ptr<QObject> box = factory.MakeCurveFitFormatBoxAdapter(&fit, RedLine);
    ASSERT_NE(qobject_cast<PropertyCurveFitFormatBoxAdapter*>(box.get()), nullptr);
    EXPECT_EQ(box->property("CurveFitTextColor").value<QColor>(), RedLine);
    // The factory returns a plain QObject, so the signal is looked up by its signature text, as a
    // string-based connect would do. -1 would mean that it is not declared in this form.
    EXPECT_GE(box->metaObject()->indexOfSignal("TextColorChanged(QColor&)"), 0);
}
