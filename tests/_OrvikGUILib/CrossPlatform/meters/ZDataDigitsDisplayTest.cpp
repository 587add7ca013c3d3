/*
 * Tests the digits display from outside: a display is put in a graphics scene, bound to a run of
 * fake temperature values, and its labels' text, font, colour and geometry are read back. The
 * fixture holds one display at a time, and NewDigits must run before ShowTemperature, which feeds
 * whichever display is current. Tests that append rows or raise events afterwards work on the run
 * or the bundle those helpers set up. Most checks follow a direct refresh or layout call, while
 * the repaint and recording tests also pump the event loop, and the recording test moves a test
 * clock.
 */
#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/RepositoryFixture.h"
#include "tests/_OrvikGUILib/CrossPlatform/widgets/LabelTemplateScope.h"
#include "tests/support/PrintQString.h"
#include "tests/support/data/EnglishNumberTexts.h"
#include "tests/support/timing/TestClock.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/stats/ZDataStatsEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataSymbol.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikGUILib/CrossPlatform/meters/ZDataDigitsDisplay.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataSelectorGraphicsItem.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextElement.h"
#include "framework/constants/FormatterSharedTexts.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QGraphicsScene>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

namespace {

// The using declarations make Init, RefreshValue and the constructors public, so that a test
// decides when the display is set up and refreshed instead of waiting for a timer.
class PlainDigits : public ZDataDigitsDisplay
{
public:
    using ZDataDigitsDisplay::Init;
    using ZDataDigitsDisplay::RefreshValue;
    using ZDataDigitsDisplay::ZDataDigitsDisplay;

    // Counts calls of the virtual Redraw. A label that changes its own text does not count here,
    // so zero redraws does not mean that nothing was repainted.
    int mRedraws = 0;

protected:
    // Counts first and then forwards, so the display still repaints as usual.
    void Redraw() override
    {
        ++mRedraws;
        ZDataDigitsDisplay::Redraw();
    }
    ZDataSelectorGraphicsItem* CreateDataSelector() override
    {
        return new ZDataSelectorGraphicsItem(this, 4);
    }
};

// Serves as base unit, default unit and input unit alike, so no conversion comes between an
// appended value and the text shown.
constexpr int32_t DigitsCelsius = 0x0200;

// Restores the application's layout direction.
class LayoutDirectionScope
{
public:
    // The previous direction is read in the initialiser, before the body overwrites it. Declare
    // the scope ahead of NewDigits, so that the display is built and laid out under the direction.
    explicit LayoutDirectionScope(Qt::LayoutDirection direction)
        : mPrevious(QGuiApplication::layoutDirection())
    {
        QGuiApplication::setLayoutDirection(direction);
    }
    // Runs on an early return from a failed ASSERT too, so one test's direction does not leak into
    // the next.
    ~LayoutDirectionScope() { QGuiApplication::setLayoutDirection(mPrevious); }

private:
    Qt::LayoutDirection mPrevious;
};

} // namespace

class DataDigitsDisplayTest : public SensorRepositoryTest
{
protected:
    void SetUp() override
    {
        SensorRepositoryTest::SetUp();
        UseEnglishNumberTexts();
    }
    // addItem gave the scene ownership, so the display is taken out of the scene before the
    // unique_ptr deletes it. It goes before the base class tears down, and the null check covers a
    // test that never made a display.
    void TearDown() override
    {
        if (mDigits)
            mScene.removeItem(mDigits.get());
        mDigits.reset();
        SensorRepositoryTest::TearDown();
    }

    // A second call destroys the earlier display, whose destructor takes it out of the scene.
    // Pointers returned before are then dangling, so a test must go on with the new one only.
    PlainDigits* NewDigits()
    {
        mDigits = std::make_unique<PlainDigits>();
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(12);
        mDigits->setFont(font);
        mDigits->Init();
        mScene.addItem(mDigits.get());
        mDigits->resize(400, 160);
        return mDigits.get();
    }

    // A temperature whose one run holds the values; the display reads it.
    ZDataSet* ShowTemperature(const std::vector<double>& values, uint32_t lastFlags = 0)
    {
        // Each call adds another sensor with a measurement and run of its own and points input 0
        // at it. A second call in one test therefore switches the display to a new run; the
        // earlier run stays valid for the test to change.
        FakeSensorHardware::FakeMeasurement& hardware = mHardware.AddMeasurement(&mHardware.AddSensor(1));
        hardware.mFacts.mName = QStringLiteral("Temperature");
        hardware.mFacts.mBaseUnit = DigitsCelsius;
        hardware.mFacts.mDefaultUnit = DigitsCelsius;
        ZSensorMeasurement* temperature = RegisterSensorOf(hardware);
        ZDataSet* run = AddRunDataSet(*temperature, 1);
        for (size_t index = 0; index < values.size(); ++index) {
            ZDataValue value = ZDataValue::MakeSet(values[index]);
            // The flags go on the last value alone, since that is the one the display shows: with
            // { 20.0, 21.5 } only 21.5 carries them. An empty list skips the loop and leaves a run
            // without rows.
            if (index + 1 == values.size())
                value.AddFlags(lastFlags);
            // Times run 0, 0.1, 0.2 and so on. Tests that append more rows start their own times
            // after these, so that the newest row is also the latest.
            run->AppendValue(ZDataValue::MakeSet(index * 0.1), value, ZDataSet::EditPolicy::Forced);
        }
        ZData::IDataBundle* bundle = mDigits->GetDataBundle();
        bundle->SetInput(0, mRepository->GetDataSetTokenWithUnit(temperature->GetEUID(), run->GetID(), -1));
        bundle->SetInputUnit(0, DigitsCelsius);
        // Fixed decimals make the expected texts predictable: 21.456 shows as "21.46" and 20.001
        // as "20.00".
        ZNumberFormatter twoDecimals;
        twoDecimals.SetOutputFormatMode(ZNumberFormatter::FixedDecimalsMode);
        twoDecimals.SetFixedDecimals(2);
        bundle->SetInputNumberFormatter(0, twoDecimals);
        mDigits->RefreshValue();
        return run;
    }

    // The index picks from the five names, so 2 is "Mean" and 4 is "Count". It is passed on
    // unchecked, which lets a test choose an index past the list.
    static ZListWithStateType Choice(int index, bool enabled)
    {
        return ZListWithStateType(index,
            { QStringLiteral("Minimum"), QStringLiteral("Maximum"), QStringLiteral("Mean"),
                QStringLiteral("Deviation"), QStringLiteral("Count") },
            enabled);
    }

    // Declared first, so it is constructed before the display and outlives it.
    TestClock mClock;
    LabelTemplateScope mTemplates;
    QGraphicsScene mScene;
    // Declared after mScene and so destroyed before it, should TearDown not have released it
    // already.
    std::unique_ptr<PlainDigits> mDigits;
};

// With no measurement chosen a dash; with one that has no value yet the placeholder of its digits.
TEST_F(DataDigitsDisplayTest, ANewDisplayShowsADashAndThePlaceholderWithTwoDecimalsOnceAMeasurementIsChosen)
{
    PlainDigits* digits = NewDigits();
    EXPECT_EQ(digits->GetValueLabel()->GetText(), QString(QChar(0x2013)));
    // Alignment is a set of flags that may also hold a vertical part, hence the test of one bit
    // rather than equality. The number is right-aligned instead, as the end of this test checks.
    EXPECT_TRUE(digits->GetValueLabel()->GetAlignment() & Qt::AlignHCenter) << "the dash stands aside";
    EXPECT_EQ(digits->GetPlaceholder(), "-.--");
    EXPECT_EQ(digits->GetValueLabel()->objectName(), "DigitsLabel");
    EXPECT_EQ(digits->GetUnitsLabel()->objectName(), "Units");
    EXPECT_EQ(digits->GetStatisticsLabel()->objectName(), "Statistics");
    EXPECT_TRUE(digits->GetUnitsLabel()->GetText().isEmpty());
    EXPECT_FALSE(digits->GetStatisticsLabel()->isVisible());
    EXPECT_EQ(digits->GetNumberFormatter().GetFixedDecimals(), 2);
    EXPECT_EQ(digits->GetDataBundle()->GetInputNumberFormatter(0).GetFixedDecimals(), 2);
    EXPECT_FALSE(digits->GetValueLabel()->font().kerning());
    // An empty list still binds a measurement and its run, which is what separates "no value yet"
    // from "nothing chosen".
    ShowTemperature({});
    EXPECT_EQ(digits->GetValueLabel()->GetText(), "-.--");
    EXPECT_TRUE(digits->GetValueLabel()->GetAlignment() & Qt::AlignRight);
}

TEST_F(DataDigitsDisplayTest, ThePlaceholderTakesTheCurrentDecimalSeparator)
{
    const QString previous = SharedDecimalSeparator;
    SharedDecimalSeparator = QStringLiteral(",");
    PlainDigits* german = NewDigits();
    // Put back before the check: the display must have taken the comma when it was made and keep
    // it after the shared text has changed. Restoring at once also keeps a failure below from
    // leaving the comma to other tests.
    SharedDecimalSeparator = previous;
    EXPECT_EQ(german->GetPlaceholder(), "-,--");
    EXPECT_EQ(german->GetNumberFormatter().GetFixedDecimals(), 2);
    EXPECT_EQ(NewDigits()->GetPlaceholder(), "-.--") << "the separator follows a change back";
}

TEST_F(DataDigitsDisplayTest, TheNewestValueAndItsUnitsShareOnePixelSize)
{
    PlainDigits* digits = NewDigits();
    ShowTemperature({ 20.0, 21.456 });
    EXPECT_EQ(digits->GetValueLabel()->GetText(), "21.46");
    EXPECT_EQ(digits->GetUnitsLabel()->GetText(), "°C");
    // Runs the fitting now, so that the sizes read below are final without a turn of the event
    // loop.
    digits->LayoutValueAndUnits();
    // Held as doubles because pixelSize() returns an int, and units / value would otherwise be cut
    // to a whole number. Sizes 58 and 60 differ by about 3% and pass; 56 and 60 differ by about 7%
    // and pass only if the balancing used up all its passes.
    const double units = digits->GetUnitsLabel()->font().pixelSize();
    const double value = digits->GetValueLabel()->font().pixelSize();
    EXPECT_TRUE(std::fabs(units / value - 1.0) < 0.05
        || digits->GetLastBalancingPasses() == ZDataDigitsDisplay::MaximumBalancingPasses)
        << units << " / " << value;
    EXPECT_LE(digits->GetLastBalancingPasses(), ZDataDigitsDisplay::MaximumBalancingPasses);
    // The value fills its label's height within the fitter's tolerance, or is held by its width.
    const QRectF area = digits->GetValueLabel()->rect();
    EXPECT_TRUE(
        area.contains(QFontMetricsF(digits->GetValueLabel()->font())
                          .boundingRect(area, int(digits->GetValueLabel()->GetAlignment()), "21.46")));
    // The units label ends as wide as its text and its margins.
    const QRectF unitsText = QFontMetricsF(digits->GetUnitsLabel()->font())
                                 .boundingRect(digits->GetUnitsLabel()->rect(), Qt::AlignLeft, "°C");
    EXPECT_NEAR(digits->GetUnitsLabel()->rect().width(),
        unitsText.width() + 2 * digits->GetUnitsLabel()->GetMargin(), 1.0);
}

// Where a label draws its text, in the value area's coordinates: as the label paints it, moved in
// by its margin at the left and top.
QRectF PaintedText(const ZTextElement* label, QGraphicsItem* area)
{
    // Mapping both labels into the same item's coordinates is what lets the caller compare the two
    // rectangles. Only the left and top edges move in: with a margin of 4, a label 200 wide lays
    // out its text from 4 to 200.
    const double margin = label->GetMargin();
    const QRectF bounds = QFontMetricsF(label->font())
                              .boundingRect(label->rect().adjusted(margin, margin, 0, 0),
                                  int(label->GetAlignment()), label->GetText());
    return label->mapRectToItem(area, bounds);
}

// However large the number grows, its minus sign and its units keep the labels' margin to the
// display's sides, and the two never run into each other.
TEST_F(DataDigitsDisplayTest, ANegativeNumberAndItsUnitsStayInsideTheMargins)
{
    struct Case
    {
        Qt::LayoutDirection mDirection;
        QSizeF mSize;
    };
    // Wide, tall and very small areas, so that the fit is limited by height in some cases and by
    // width in others, in both layout directions.
    const Case cases[] = { { Qt::LeftToRight, { 400, 160 } }, { Qt::LeftToRight, { 220, 300 } },
        { Qt::LeftToRight, { 90, 60 } }, { Qt::RightToLeft, { 400, 160 } },
        { Qt::RightToLeft, { 150, 200 } } };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.mDirection == Qt::RightToLeft ? "right to left " : "")
                                        << c.mSize.width() << " x " << c.mSize.height());
        // Lives for one pass of the loop, and comes before NewDigits so that each display is
        // created under its own case's direction.
        const LayoutDirectionScope direction(c.mDirection);
        PlainDigits* digits = NewDigits();
        digits->resize(c.mSize);
        ShowTemperature({ 1.0, -3.816 });
        digits->LayoutValueAndUnits();
        // Compares the end only, because right to left puts an invisible mark before the minus
        // sign. The value -3.816 rounds to -3.82.
        ASSERT_TRUE(digits->GetValueLabel()->GetText().endsWith("-3.82"));
        ASSERT_EQ(digits->GetUnitsLabel()->GetText(), "°C");
        QGraphicsWidget* area = digits->GetValueArea();
        const QRectF value = PaintedText(digits->GetValueLabel(), area);
        const QRectF units = PaintedText(digits->GetUnitsLabel(), area);
        const double margin = digits->GetValueLabel()->GetMargin();
        // The display's own margin beside the frame, and the label's beside its text.
        const QRectF inside = area->rect().adjusted(2 * margin, 0, -2 * margin, 0);
        for (const QRectF& text : { value, units })
            EXPECT_TRUE(inside.contains(text))
                << text.left() << " .. " << text.right() << " / " << text.top() << " .. " << text.bottom()
                << " in " << inside.left() << " .. " << inside.right() << " / " << inside.bottom();
        EXPECT_FALSE(value.intersects(units));
        // Without a lower bound, a font shrunk to almost nothing would pass all the checks above.
        EXPECT_GT(digits->GetValueLabel()->font().pixelSize(), 8) << "the number still fills its display";
    }
}

TEST_F(DataDigitsDisplayTest, AnExcludedNewestValueIsStruckOutInDarkGrey)
{
    PlainDigits* digits = NewDigits();
    ShowTemperature({ 20.0, 21.5 }, ZDataDigitsDisplay::ExcludedValueFlag);
    EXPECT_TRUE(digits->GetValueLabel()->font().strikeOut());
    EXPECT_EQ(digits->GetValueLabel()->GetColor(), QColor(Qt::darkGray));
    EXPECT_EQ(digits->GetUnitsLabel()->GetColor(), QColor(Qt::darkGray));
}

TEST_F(DataDigitsDisplayTest, CountEmptiesTheUnitsAndNamesTheStatistic)
{
    PlainDigits* digits = NewDigits();
    ShowTemperature({ 20.0, 22.0 });
    // A count has no unit, so the units label must empty, whereas the mean further down keeps the
    // unit of its values.
    digits->SetStatistics(Choice(4, true));
    EXPECT_TRUE(digits->GetUnitsLabel()->GetText().isEmpty());
    EXPECT_TRUE(digits->GetStatisticsLabel()->isVisible());
    EXPECT_EQ(digits->GetStatisticsLabel()->GetText(), "Count");
    digits->SetStatistics(Choice(2, true));
    EXPECT_EQ(digits->GetUnitsLabel()->GetText(), "°C");
    EXPECT_EQ(digits->GetStatisticsLabel()->GetText(), "Mean");
    // Count is switched on again first, so that the units are empty when statistics go off; coming
    // straight from Mean, the last check would pass without anything being restored.
    digits->SetStatistics(Choice(4, true));
    digits->SetStatistics(Choice(4, false));
    EXPECT_EQ(digits->GetUnitsLabel()->GetText(), "°C") << "switching statistics off brings the units back";
    EXPECT_FALSE(digits->GetStatisticsLabel()->isVisible());
}

TEST_F(DataDigitsDisplayTest, AStatisticShowsItsEntryOrThePlaceholder)
{
    PlainDigits* digits = NewDigits();
    ShowTemperature({ 20.0, 22.0 });
    digits->SetStatistics(Choice(2, true));
    ZData::IDataBundle& bundle = *digits->GetDataBundle();
    // The event is built and raised by hand, so the test does not depend on statistics computed
    // from the run. The first raise carries a complete record without entries, the second a mean
    // in slot 2, matching Choice(2).
    ZData::ZDataStatsEventArgs stats;
    stats.mRecord.mComplete = true;
    bundle.DataStatsChanged.Raise(bundle, stats);
    EXPECT_EQ(digits->GetValueLabel()->GetText(), "-.--") << "an empty record";
    stats.mRecord.mStatistics[2] = ZPhysicalQuantity(ZDataValue::MakeSet(21.0), DigitsCelsius);
    bundle.DataStatsChanged.Raise(bundle, stats);
    EXPECT_EQ(digits->GetValueLabel()->GetText(), "21.00");
    // Seven lies beyond the five names. No event is raised after it, so the display has to drop
    // "21.00" on the change of choice itself.
    digits->SetStatistics(Choice(7, true));
    EXPECT_EQ(digits->GetValueLabel()->GetText(), "-.--") << "an index outside the statistics";
}

TEST_F(DataDigitsDisplayTest, RightToLeftMarksANegativeNumberOnly)
{
    const LayoutDirectionScope direction(Qt::RightToLeft);
    PlainDigits* digits = NewDigits();
    EXPECT_EQ(digits->GetValueLabel()->GetText(), QString(QChar(0x2013))) << "a dash needs no mark";
    ShowTemperature({ 1.0, -3.2 });
    // U+200E is the left-to-right mark. It has no width, and it keeps the minus sign in front of
    // the digits when the surrounding text runs right to left.
    EXPECT_EQ(digits->GetValueLabel()->GetText(), QString(QChar(0x200E)) + "-3.20");
    EXPECT_LT(digits->GetUnitsLabel()->geometry().left(), digits->GetValueLabel()->geometry().left());
}

TEST_F(DataDigitsDisplayTest, ThePlaceholderFollowsTheDigitsOfTheFormat)
{
    PlainDigits* digits = NewDigits();
    ShowTemperature({ 1.0 });
    struct Case
    {
        int mDigits;
        QString mPlaceholder;
    };
    // Zero digits drops the separator as well and leaves "-". The order 0, 3, 2 makes the
    // placeholder both grow and shrink.
    for (const Case& c : { Case { 0, "-" }, Case { 3, "-.---" }, Case { 2, "-.--" } }) {
        ZNumberFormatter format = digits->GetNumberFormatter();
        format.SetDigits(c.mDigits);
        // The format goes in through the bundle, and no refresh follows: the display has to take
        // up the change by itself.
        digits->GetDataBundle()->SetInputNumberFormatter(0, format);
        EXPECT_EQ(digits->GetPlaceholder(), c.mPlaceholder);
    }
}

TEST_F(DataDigitsDisplayTest, AFlaggedNewestValueTakesItsRunsColourUnlessExcluded)
{
    PlainDigits* digits = NewDigits();
    // A copy of the symbol, recoloured here and given to each case's run below. The colour reads
    // as 0xRRGGBB, so 0x00C01020 equals QColor(0xC0, 0x10, 0x20).
    ZDataSymbol red = ShowTemperature({ 20.0 })->GetSymbol();
    red.SetColor(0x00C01020u);
    struct Case
    {
        const char* mWhat;
        uint32_t mFlags;
        QColor mColor;
    };
    const Case cases[] = {
        { "run colour", ZDataDigitsDisplay::DataSetColorFlag, QColor(0xC0, 0x10, 0x20) },
        { "no flag", 0, QColor(Qt::black) },
        { "excluded wins", ZDataDigitsDisplay::DataSetColorFlag | ZDataDigitsDisplay::ExcludedValueFlag,
            QColor(Qt::darkGray) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mWhat);
        // Every case gets a fresh run, so the symbol must be set on it again, and the refresh then
        // reads flag and colour together.
        ZDataSet* run = ShowTemperature({ 20.0, 21.0 }, c.mFlags);
        run->SetSymbol(red);
        digits->RefreshValue();
        EXPECT_EQ(digits->GetValueLabel()->GetColor(), c.mColor);
        EXPECT_EQ(digits->GetUnitsLabel()->GetColor(), c.mColor);
    }
}

TEST_F(DataDigitsDisplayTest, OnlyTheShownRunsSymbolRepaints)
{
    PlainDigits* digits = NewDigits();
    ZDataSet* first = ShowTemperature({ 20.0 });
    ZDataSymbol symbol = first->GetSymbol();
    symbol.SetColor(0x00FF0000u);
    first->SetSymbol(symbol);
    // The exact count also says that creating the display, binding the run and refreshing it did
    // not call Redraw; the one call comes from SetSymbol.
    EXPECT_EQ(digits->mRedraws, 1);
    ZDataSet* second = ShowTemperature({ 30.0 });
    // The colour is changed first, so that the old run receives a real change and the count cannot
    // stay at 1 merely because the symbol was equal.
    symbol.SetColor(0x0000FF00u);
    first->SetSymbol(symbol);
    EXPECT_EQ(digits->mRedraws, 1) << "the previous run is no longer followed";
    second->SetSymbol(symbol);
    EXPECT_EQ(digits->mRedraws, 2);
}

// A refresh asks for a repaint of what it changed: the scene's changed areas, repainted as a view
// repaints them, bring the picture to a whole drawing of the display; a refresh that changes nothing
// asks for nothing.
TEST_F(DataDigitsDisplayTest, ARefreshRepaintsWhatItChangesAndARefreshThatChangesNothingNothing)
{
    PlainDigits* digits = NewDigits();
    // Same size as the display and the images, so one scene unit is one pixel and pictures can be
    // compared exactly.
    mScene.setSceneRect(0, 0, 400, 160);
    ZDataSet* run = ShowTemperature({ 20.0 });
    // The whole display, or the last picture with the areas drawn anew (grown as a view grows them
    // for antialiasing).
    const auto drawn = [this](QImage picture, const QList<QRectF>* areas) {
        QPainter painter(&picture);
        // A null list draws everything. An empty list gives an empty clip, so the picture comes
        // back as it was, which is what a refresh that asks for no repaint would leave on screen.
        if (areas) {
            QRegion region;
            for (const QRectF& area : *areas)
                region += area.toAlignedRect().adjusted(-2, -2, 2, 2);
            painter.setClipRegion(region);
        }
        // Clears the old pixels inside the clip first; otherwise the previous digits would still
        // show through beneath the new ones.
        painter.fillRect(picture.rect(), Qt::white);
        mScene.render(&painter, QRectF(picture.rect()), mScene.sceneRect());
        // The painter has to finish with the image before the image is returned.
        painter.end();
        return picture;
    };
    QImage blank(400, 160, QImage::Format_ARGB32_Premultiplied);
    blank.fill(Qt::white);
    // Laid out, and the value fitted to its place.
    QCoreApplication::processEvents();
    // A second round of refresh and events flushes what the set-up left pending, so that the first
    // case sees only its own changes.
    digits->RefreshValue();
    QCoreApplication::processEvents();
    QImage shown = drawn(blank, nullptr);
    struct Case
    {
        const char* mWhat;
        double mValue;
        uint32_t mFlags;
        bool mRepaints;
    };
    // The cases build on one another, because each appends to the same run: "the same value" means
    // the same as the row before. The shorter value comes after the longer one to check that the
    // pixels of the wider text are cleared too.
    const Case cases[] = {
        { "the same value", 20.0, 0, false },
        { "a value that shows the same", 20.001, 0, false },
        { "a new value", 23.5, 0, true },
        { "excluded: struck out in grey", 23.5, ZDataDigitsDisplay::ExcludedValueFlag, true },
        { "the same excluded value", 23.5, ZDataDigitsDisplay::ExcludedValueFlag, false },
        { "a longer value", 123.75, 0, true },
        { "a shorter value after it", 4.25, 0, true },
    };
    double time = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mWhat);
        ZDataValue value = ZDataValue::MakeSet(c.mValue);
        value.AddFlags(c.mFlags);
        run->AppendValue(ZDataValue::MakeSet(time++), value, ZDataSet::EditPolicy::Forced);
        // Handles whatever the append itself set off before the listener is connected, so that
        // only the refresh's changes are collected.
        QCoreApplication::processEvents();
        QList<QRectF> changed;
        QObject::connect(&mScene, &QGraphicsScene::changed, &mScene,
            [&changed](const QList<QRectF>& areas) { changed += areas; });
        digits->RefreshValue();
        // The scene emits changed from the event loop, not from within the refresh, so the events
        // must run before the listener is taken off and the list is read.
        QCoreApplication::processEvents();
        QObject::disconnect(&mScene, &QGraphicsScene::changed, &mScene, nullptr);
        // Null rectangles cover nothing and would otherwise count as a repaint.
        changed.removeAll(QRectF());
        EXPECT_EQ(!changed.isEmpty(), c.mRepaints);
        const QImage whole = drawn(blank, nullptr);
        // Patches the previous picture with the reported areas alone and compares it with a full
        // drawing. A change reported too small, or not at all, leaves old pixels behind and fails
        // here.
        EXPECT_EQ(drawn(shown, &changed), whole) << "a changed pixel was left out of the repaint";
        shown = whole;
    }
}

// The dashes before a value, and every value no wider than a signed two-digit number of the format or
// written with a power of ten near zero, are drawn at one size; a wider value takes a smaller font only
// while it shows.
TEST_F(DataDigitsDisplayTest, DashesAndTheValuesOfARunAreDrawnAtOneSize)
{
    PlainDigits* digits = NewDigits();
    const auto pixelSize = [digits] { return digits->GetValueLabel()->font().pixelSize(); };
    ZDataSet* run = ShowTemperature({});
    ASSERT_EQ(digits->GetValueLabel()->GetText(), "-.--");
    // The size of the dashes is the yardstick for every value that follows.
    const int dashes = pixelSize();
    double time = 0;
    const auto show = [&](double value) {
        run->AppendValue(
            ZDataValue::MakeSet(time += 0.1), ZDataValue::MakeSet(value), ZDataSet::EditPolicy::Forced);
        digits->RefreshValue();
        return pixelSize();
    };

    bool powerOfTen = false;
    for (double value : { 0.5, -3.816, 21.456, 0.004, -0.25, -42.0, 3.0518e-5, -7.62939e-6 }) {
        SCOPED_TRACE(value);
        EXPECT_EQ(show(value), dashes) << digits->GetValueLabel()->GetText().toStdString();
        // Looks for the multiplication sign U+00D7. Without this check the loop could pass
        // although none of its small values was written with a power of ten.
        powerOfTen = powerOfTen || digits->GetValueLabel()->GetText().contains(QChar(0x00D7));
    }
    EXPECT_TRUE(powerOfTen) << "no value was written with a power of ten";
    // The wide value must come before the last 0.5, which then shows that the font grows back to
    // the common size.
    EXPECT_LT(show(-9876543.21), dashes) << "a wide value does not fit";
    EXPECT_EQ(show(0.5), dashes) << "the font stays small after the wide value";
}

// While recording the digits refresh on their timer; after the Stop they show the run's last value,
// the rows that come after the Stop and the rows its trim cuts included, not the value of the last
// refresh during the recording.
TEST_F(DataDigitsDisplayTest, AfterTheStopTheRunsLastValueShowsWithTheRowsThatComeLaterAndTheTrim)
{
    PlainDigits* digits = NewDigits();
    ZDataSet* run = ShowTemperature({ 20.0 });
    // Raises the state change on the shared control directly, so no experiment has to run. This
    // test passes 2 for recording and 0 for the Stop.
    const auto collection = [](int state) {
        ZExperimentControl* control = ZExperimentControl::Instance();
        ExperimentControls::ZExperimentControlEventArgs args(ZNumberedObjectID(), 0, state, 1, 1, false);
        control->StateChanged.Raise(*control, args);
    };
    double time = 1;
    const auto append = [&](double value) {
        run->AppendValue(
            ZDataValue::MakeSet(0.1 * time++), ZDataValue::MakeSet(value), ZDataSet::EditPolicy::Forced);
        QCoreApplication::processEvents();
    };
    const auto shown = [digits] { return digits->GetValueLabel()->GetText(); };

    collection(2);
    append(21.5);
    // Moves the test clock by one refresh interval, which lets the timer bring up 21.50.
    mClock.AdvanceMs(ZMeterCommon::RefreshIntervalMs);
    EXPECT_EQ(shown(), "21.50");
    // The clock does not move again before the Stop, so the timer cannot have shown 22.25; the
    // Stop itself must bring it up.
    append(22.25);
    collection(0);
    EXPECT_EQ(shown(), "22.25") << "the last row at the Stop";

    append(23.75);
    append(-4.5);
    EXPECT_EQ(shown(), "-4.50") << "the rows that came after the Stop";
    // Removes the last row, -4.5, so that 23.75 becomes the newest again. If the delete failed,
    // the check below would say nothing about the trim, hence the ASSERT.
    ASSERT_EQ(run->DeleteValueAt(run->GetCount() - 1, ZDataSet::EditPolicy::Forced), 0u);
    QCoreApplication::processEvents();
    EXPECT_EQ(shown(), "23.75") << "the row the trim cut";
}
