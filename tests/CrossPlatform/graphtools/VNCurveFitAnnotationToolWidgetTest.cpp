/*
 * Drives a curve-fit result box on a scripted fit inside a graphics scene and checks the texts,
 * rows, painting, properties and saved settings it yields. Make() scripts a line, builds the box
 * on the fit and sends the first notice; a test then changes the fit's plain data fields and calls
 * Notify() to tell the box. New figures reach the rows within that call, while visibility changes
 * wait for a turn of the event loop, so tests run processEvents() before they look for those. The
 * scene, the fit and the box are shared through the fixture, and the box is destroyed before the
 * fit it was given.
 */
#include "CrossPlatform/graphtools/VNCurveFitAnnotationToolWidget.h"
#include "CrossPlatform/graphtools/CurveFitParameterRow.h"
#include "CrossPlatform/graphtools/CurveFitParameterWidget.h"
#include "CrossPlatform/graphtools/CurveFitStatisticRow.h"
#include "CrossPlatform/graphtools/CurveFitVisibilitySettings.h"
#include "CrossPlatform/graphtools/ProgressSpinThread.h"
#include "CrossPlatform/properties/ZPropertyMetaData.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZCurveFitStartedEventArgs.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextElement.h"
#include "framework/core/platform/CurrentWorkspace.h"
#include "tests/support/data/EnglishNumberTexts.h"
#include "tests/support/graphtools/ScriptedCurveFit.h"
#include "tests/support/renderers/KeptFormatAdapterFactory.h"
#include "tests/support/ui/TrackingWorkspace.h"
#include "tests/support/xml/DomComparison.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDomDocument>
#include <QFontMetricsF>
#include <QGraphicsScene>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsWidget>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The box's text-colour panel object: it tells of a new colour as the real one does.
class ColourBoxAdapter : public QObject
{
    Q_OBJECT

public:
    // The signal takes a non-const reference, which cannot bind to a temporary. Taking the colour
    // by value gives the emit a variable to bind to, so a caller may pass a constant such as
    // Qt::red.
    void Change(QColor colour) { emit TextColorChanged(colour); }

signals:
    void TextColorChanged(QColor& colour);
};

// Renderer adapters as the kept factory makes them, and the curve-fit ones as named objects.
class CurveFitAdapterFactory : public KeptFormatAdapterFactory
{
public:
    // Returns a bare QObject that carries its arguments: the group as object name and the kind as
    // a property. The properties test reads both back to see what the box asked for, without
    // needing a panel type.
    std::unique_ptr<QObject> MakeCurveFitFormatAdapter(
        ICurveFitControls*, int kind, const QString& group) override
    {
        auto adapter = std::make_unique<QObject>();
        adapter->setObjectName(group);
        // QObject declares no property of this name, so the call creates a dynamic one and returns
        // false; property("kind") reads it back all the same.
        adapter->setProperty("kind", kind);
        return adapter;
    }
    // The box gets this as a plain QObject. The concrete type matters to the properties test,
    // which casts the last adapter back to ColourBoxAdapter to send a colour through it.
    std::unique_ptr<QObject> MakeCurveFitFormatBoxAdapter(ICurveFitControls*, const QColor&) override
    {
        return std::make_unique<ColourBoxAdapter>();
    }
};

// Counts the item itself and, by recursion, its descendants: a leaf gives 1, an item with two leaf
// children gives 3. The item must not be null.
int ItemCount(QGraphicsItem* item)
{
    int count = 1;
    for (QGraphicsItem* child : item->childItems())
        count += ItemCount(child);
    return count;
}

// Collects the names in row order, so that one comparison with a list checks which statistics
// show, in what order, and that no further one is there.
QStringList StatisticNames(const CurveFitParameterWidget* rows)
{
    QStringList names;
    for (const CurveFitStatisticRow* row : rows->GetStatisticRows())
        names << row->mName->GetText();
    return names;
}

class CurveFitBoxContentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The English texts come first, before a box is made and before a test compares with
        // ZResourceManager::GetString() or with a figure written with a decimal point.
        UseProgramLanguage(QStringLiteral("enu"));
        // The scene takes ownership of the parent here, so the fixture holds a plain pointer and
        // does not delete it.
        mScene.addItem(mParent);
    }
    void TearDown() override
    {
        // The order matters: the box holds on to the fit it was given, so it goes first. The
        // events still queued are then delivered while the scene exists, and the strings are
        // loaded from an empty buffer last, when no box is left to ask for a text.
        mWidget.reset();
        mFit.reset();
        QCoreApplication::processEvents();
        QBuffer none;
        none.open(QIODevice::ReadOnly);
        ZResourceManager::LoadStrings(none);
    }
    // Replaces the fit and the box. On a second call in one test the old fit is deleted while the
    // old box still stands, which the box must bear, and the old box goes once the new one is
    // built. A reference returned by an earlier call dangles from then on.
    VNCurveFitAnnotationToolWidget& Make(int type)
    {
        mFit = std::make_unique<ScriptedCurveFit>(type);
        mFit->ScriptLine();
        // Types 1 and 21 keep the statistics of ScriptLine(), whose entries 0 and 1 the tests use
        // as the correlation and the MSE. Other types get the MSE and the RMSE in their place, so
        // that entry 0 is then the MSE.
        if (type != 1 && type != 21)
            mFit->mStatistics = { { "MSE", 0.0004 }, { "RMSE", 0.02 } };
        mWidget = std::make_unique<VNCurveFitAnnotationToolWidget>(mFit.get(), mParent);
        // Gives the box its first result, so a test can read the rows without a refresh of its
        // own.
        mFit->Notify();
        return *mWidget;
    }

    // Declared first and so destroyed last. The box sits below mParent, which the scene owns; a
    // scene that went earlier would delete a box that mWidget deletes again.
    QGraphicsScene mScene;
    QGraphicsWidget* mParent = new QGraphicsWidget;
    std::unique_ptr<ScriptedCurveFit> mFit;
    std::unique_ptr<VNCurveFitAnnotationToolWidget> mWidget;
};

TEST_F(CurveFitBoxContentTest, LinearFitShowsParametersWithUncertaintiesAndTheCorrelation)
{
    VNCurveFitAnnotationToolWidget& box = Make(1);
    box.RefreshAll();
    EXPECT_EQ(box.GetNameLabel()->GetText(), QStringLiteral("Linear"));
    EXPECT_EQ(box.GetExpressionLabel()->GetText(), QStringLiteral("y = m·x + b"));
    EXPECT_TRUE(box.GetExpressionLabel()->IsBold());
    EXPECT_TRUE(box.GetExpressionLabel()->IsUnderlined());
    // Result 0 is the page with the figures; a failed fit gives 1, as the test of the failure
    // status shows.
    ASSERT_EQ(box.GetResultIndex(), 0);
    const CurveFitParameterWidget* rows = box.GetParameterWidget();
    ASSERT_EQ(rows->GetParameterRowCount(), 2);
    const CurveFitParameterRow* slope = rows->GetParameterRows()[0];
    EXPECT_EQ(slope->mLabel->GetText(), QStringLiteral("m"));
    // Names are hidden by default, and a hidden part of a row is a null pointer rather than an
    // invisible element, so it has to be tested before use.
    EXPECT_EQ(slope->mName, nullptr);
    EXPECT_EQ(slope->mEquals->GetText(), QStringLiteral("="));
    // To the thousandths its uncertainty is written to.
    EXPECT_EQ(slope->mValue->GetText(), QStringLiteral("2.000"));
    ASSERT_NE(slope->mUncertainty, nullptr);
    EXPECT_EQ(slope->mUncertainty->GetText(), QStringLiteral("± 0.010"));
    // The script holds an MSE as well, but by default a line shows the correlation alone.
    EXPECT_EQ(StatisticNames(rows), QStringList { QStringLiteral("r") });
    EXPECT_EQ(rows->GetStatisticRows()[0]->mValue->GetText(), QStringLiteral("0.999"));
}

// A fitted value shows as many digits as its uncertainty supports (to the place of the uncertainty's
// last written digit), at least four; a format a person chose in another mode stays as it is.
TEST_F(CurveFitBoxContentTest, AFittedValueShowsTheDigitsItsUncertaintySupportsAndAtLeastFour)
{
    // Traced by case: 0.34 reaches the hundredths, so 2764.6031 reads 2764.60. 12 reaches the
    // ones, 2765. An uncertainty of 0 gives no place, so four digits are left, again 2765.
    // 0.000019 reaches the sixth decimal, 0.500120. 0.5 would support far fewer digits of
    // -0.0123456 than four, so the minimum of four significant digits decides: -0.01235.
    struct Case
    {
        double value;
        double uncertainty;
        const char* shown;
    } cases[] = {
        { 2764.6031, 0.34, "2764.60" },
        { 2764.6031, 12.0, "2765" },
        { 2764.6031, 0.0, "2765" },
        { 0.50012, 1.9e-5, "0.500120" },
        { -0.0123456, 0.5, "-0.01235" },
    };
    VNCurveFitAnnotationToolWidget& box = Make(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        mFit->mParameters[0].mValue = c.value;
        mFit->mParameters[0].mUncertainty = c.uncertainty;
        mFit->Notify();
        box.RefreshAll();
        EXPECT_EQ(
            box.GetParameterWidget()->GetParameterRows()[0]->mValue->GetText(), QString::fromLatin1(c.shown));
    }
    // The last case leaves -0.0123456 in the parameter. With one fixed decimal it rounds to zero
    // and must read "0.0", without a minus sign; the rule of four digits would have given
    // "-0.01235" again.
    ZNumberFormatter fixed;
    fixed.SetOutputFormatMode(ZNumberFormatter::FixedDecimalsMode);
    fixed.SetFixedDecimals(1);
    mFit->SetNumberFormatter(0, fixed);
    mFit->mParameters[0].mUncertainty = 0.34;
    mFit->Notify();
    box.RefreshAll();
    EXPECT_EQ(box.GetParameterWidget()->GetParameterRows()[0]->mValue->GetText(), QStringLiteral("0.0"));
}

TEST_F(CurveFitBoxContentTest, NonLinearFitShowsTheRootMeanSquaredErrorInstead)
{
    VNCurveFitAnnotationToolWidget& box = Make(2);
    EXPECT_FALSE(box.IsCurveFitLinearFit());
    // The fit carries both an MSE and an RMSE, and the box shows the RMSE by default, so the list
    // must hold that name alone.
    EXPECT_EQ(StatisticNames(box.GetParameterWidget()), QStringList { QStringLiteral("RMSE") });
    // A statistic that is gone keeps its last text on the next result.
    mFit->mStatistics = { { "MSE", 1.0 } };
    // The one entry left is now an MSE of 1.0. The first row belongs to the RMSE and must not take
    // over that figure merely because it stands first in the list.
    mFit->Notify();
    EXPECT_EQ(box.GetParameterWidget()->GetStatisticRows()[0]->mValue->GetText(), QStringLiteral("0.0200"));
}

TEST_F(CurveFitBoxContentTest, WithoutTheCorrelationALinesFirstRowKeepsTheStatisticsFormat)
{
    VNCurveFitAnnotationToolWidget& box = Make(1);
    box.UpdateCurveFitRegressionCoefficient(false);
    box.UpdateShowMSEError(true);
    // Both changes above wait for the event loop, so the new rows are there to be read only after
    // this turn.
    QCoreApplication::processEvents();
    ASSERT_EQ(StatisticNames(box.GetParameterWidget()), QStringList { QStringLiteral("MSE") });
    const CurveFitStatisticRow* mse = box.GetParameterWidget()->GetStatisticRows()[0];
    // Formats with the fit's own formatter, kind 3 for the statistics and kind 2 for the
    // correlation, so that the expectations follow the fit's formats instead of repeating them as
    // fixed texts.
    const auto formatted
        = [this](int kind, double value) { return mFit->GetNumberFormatter(kind).FormatValue(value); };
    EXPECT_EQ(mse->mValue->GetText(), formatted(3, 0.0004));
    // A refresh in place: three significant figures, not the correlation's three decimals.
    mFit->mStatistics[1].mValue = 0.00123;
    // Three decimals make 0.001 of this figure, three significant figures 0.00123. If both formats
    // wrote it alike, the last expectation could not tell which one the row used.
    ASSERT_NE(formatted(3, 0.00123), formatted(2, 0.00123));
    mFit->Notify();
    // The same address shows that the notice refreshed the row in place and that mse may still be
    // read below.
    ASSERT_EQ(box.GetParameterWidget()->GetStatisticRows()[0], mse);
    EXPECT_EQ(mse->mValue->GetText(), formatted(3, 0.00123));
}

TEST_F(CurveFitBoxContentTest, VisibilityChangesApplyAfterOneEventLoopTurnAndSameRowsCreateNoItem)
{
    VNCurveFitAnnotationToolWidget& box = Make(1);
    const CurveFitParameterWidget* before = box.GetParameterWidget();
    // The row widget's address alone would miss an item added inside it or beside it, so the whole
    // tree below the box is counted before and after the notice.
    const int items = ItemCount(&box);
    mFit->mParameters[0].mValue = 2.5;
    mFit->Notify();
    EXPECT_EQ(box.GetParameterWidget(), before);
    EXPECT_EQ(ItemCount(&box), items);
    EXPECT_EQ(before->GetParameterRows()[0]->mValue->GetText(), QStringLiteral("2.500"));

    // The spy starts after the first result, so it counts the size signals of the change below
    // alone: none while the change is queued, one when it is applied.
    QSignalSpy sized(&box, &VNCurveFitAnnotationToolWidget::SignalUpdateSize);
    box.UpdateVariableNames(true);
    EXPECT_EQ(box.GetParameterWidget()->GetParameterRows()[0]->mName, nullptr);
    EXPECT_EQ(sized.count(), 0);
    QCoreApplication::processEvents();
    const CurveFitParameterRow* slope = box.GetParameterWidget()->GetParameterRows()[0];
    ASSERT_NE(slope->mName, nullptr);
    EXPECT_EQ(slope->mName->GetText(), QStringLiteral("(Slope)"));
    EXPECT_EQ(sized.count(), 1);

    // The same through the panel property: read back at once, applied later.
    box.setProperty("CurveFitShowUncertainty", false);
    EXPECT_FALSE(box.property("CurveFitShowUncertainty").toBool());
    EXPECT_NE(box.GetParameterWidget()->GetParameterRows()[0]->mUncertainty, nullptr);
    QCoreApplication::processEvents();
    EXPECT_EQ(box.GetParameterWidget()->GetParameterRows()[0]->mUncertainty, nullptr);
}

// A refresh in place repaints all it changed and lays the box out anew: the old picture with only the
// scene's reported changes painted again equals the picture now, and that equals a box made afresh for
// the same result. First digits of the same widths (no text moves), then a wider slope, which widens
// the value column and the box.
TEST_F(CurveFitBoxContentTest, ARefreshInPlaceRepaintsAndLaysOutAsAFreshBox)
{
    struct Result
    {
        double slope, slopeUncertainty, intercept, correlation;
    };
    // Starts from ScriptLine() so that the fit in use and a fresh one end with the same contents,
    // whatever the first held before. Entry 0 of a line's statistics is its correlation.
    const auto script = [](ScriptedCurveFit& fit, const Result& result) {
        fit.ScriptLine();
        fit.mParameters[0].mValue = result.slope;
        fit.mParameters[0].mUncertainty = result.slopeUncertainty;
        fit.mParameters[1].mValue = result.intercept;
        fit.mStatistics[0].mValue = result.correlation;
    };
    const QRect area(0, 0, 400, 200);
    // Paints one part of the scene at its own place and at scale 1, so pixels of a patched and of
    // a full picture can be compared. The white fill wipes the old pixels first; smoothed text
    // painted over old text would leave traces of it.
    const auto render = [&area](QGraphicsScene& scene, QImage& image, const QRect& part) {
        QPainter painter(&image);
        painter.setClipRect(part & area);
        painter.fillRect(part, Qt::white);
        scene.render(&painter, part, part);
    };
    // A new QImage has undefined contents, which does no harm here because render() fills the
    // whole area before it paints.
    const auto picture = [&](QGraphicsScene& scene) {
        QImage image(area.size(), QImage::Format_ARGB32_Premultiplied);
        render(scene, image, area);
        return image;
    };
    // Listening from the start: the scene reports the areas made dirty since its last report.
    QList<QRectF> changed;
    // Context object of the connection. The scene outlives this test body and still gets events in
    // TearDown(), while the list does not; destroyed before the list, this object ends the
    // connection in time.
    QObject listening;
    QObject::connect(&mScene, &QGraphicsScene::changed, &listening,
        [&changed](const QList<QRectF>& parts) { changed += parts; });
    VNCurveFitAnnotationToolWidget& box = Make(1);
    // The first result's progress line goes on the next turn, which repaints the whole box.
    QCoreApplication::processEvents();
    // A second notice with the same figures lets the box settle before the reference picture is
    // taken, and the turn after it delivers the change reports that belong to this stage.
    mFit->Notify();
    QCoreApplication::processEvents();
    // The pictures cover this area alone, so a difference in a part of the box beyond it would go
    // unseen.
    ASSERT_TRUE(area.contains(box.sceneBoundingRect().toAlignedRect()));
    QImage patched = picture(mScene);
    for (const auto& [result, sameSize] : { std::pair(Result { 3.0, 0.03, 4.0, 0.888 }, true),
             std::pair(Result { 123.4, 0.0123, -1.5, 0.5 }, false) }) {
        const QSizeF size = box.size();
        // Drops the reports of the stage before, so that the patching below uses just the areas
        // this result made dirty.
        changed.clear();
        script(*mFit, result);
        mFit->Notify();
        QCoreApplication::processEvents();
        // As the box's owner does on the box's size signal.
        box.resize(box.effectiveSizeHint(Qt::PreferredSize));
        // The scene reports its changes through the event loop, so the areas dirtied by the resize
        // arrive during this second turn.
        QCoreApplication::processEvents();
        EXPECT_EQ(box.size() == size, sameSize) << result.slope;
        for (const QRectF& part : qAsConst(changed))
            render(mScene, patched, part.toAlignedRect());
        // An area that changed without being reported keeps its old pixels in the patched picture
        // and makes it differ from this full one.
        const QImage now = picture(mScene);
        EXPECT_TRUE(patched == now) << result.slope;

        // Locals go in reverse order: the fresh box, its fit, then the scene with the parent it
        // owns. The box is thus gone before the scene deletes its remaining items.
        QGraphicsScene freshScene;
        auto* freshParent = new QGraphicsWidget;
        freshScene.addItem(freshParent);
        ScriptedCurveFit freshFit(1);
        script(freshFit, result);
        auto fresh = std::make_unique<VNCurveFitAnnotationToolWidget>(&freshFit, freshParent);
        freshFit.Notify();
        QCoreApplication::processEvents();
        // The fresh box is not resized by hand: the size it takes by itself must match that of the
        // refreshed one.
        EXPECT_EQ(fresh->size(), box.size()) << result.slope;
        EXPECT_TRUE(picture(freshScene) == now) << result.slope;
    }
}

TEST_F(CurveFitBoxContentTest, AResultWithAnotherParameterCountRebuildsTheRows)
{
    VNCurveFitAnnotationToolWidget& box = Make(2);
    // The new rows may be made where the old ones were: what tells them apart is that the old ones went.
    QPointer<CurveFitParameterWidget> before = box.GetParameterWidget();
    // A pointer that was null from the start would pass the check for the deleted rows below.
    ASSERT_TRUE(before);
    // The fit had two parameters, so a third no longer matches the rows held. They are replaced
    // within Notify() itself, without a turn of the event loop.
    mFit->mParameters.append({ "C", "Quadratic C", 3.0, 0.1 });
    mFit->Notify();
    EXPECT_TRUE(before.isNull());
    ASSERT_TRUE(box.GetParameterWidget());
    EXPECT_EQ(box.GetParameterWidget()->GetParameterRowCount(), 3);
}

TEST_F(CurveFitBoxContentTest, AFailedFitShowsItsStatusUntilTheNextValidResult)
{
    VNCurveFitAnnotationToolWidget& box = Make(1);
    // A status other than 0 turns the result index from 0 to 1. The rows are hidden but still
    // exist, and a status of 0 shows them again.
    mFit->mStatus = 5;
    mFit->Notify();
    EXPECT_EQ(box.GetResultIndex(), 1);
    EXPECT_TRUE(box.GetFailedLabel()->isVisible());
    EXPECT_FALSE(box.GetParameterWidget()->isVisible());
    EXPECT_EQ(box.GetFailedLabel()->GetText(), QStringLiteral("status 5"));

    mFit->mStatus = 0;
    mFit->Notify();
    EXPECT_EQ(box.GetResultIndex(), 0);
    EXPECT_FALSE(box.GetFailedLabel()->isVisible());
    EXPECT_TRUE(box.GetParameterWidget()->isVisible());
    EXPECT_EQ(box.GetParameterWidget()->GetParameterRowCount(), 2);

    // A long status text wraps to the width of the lines above it, not to one word a line.
    mFit->mStatus = 10;
    mFit->mStatusText = QStringLiteral("The fit failed: there are not enough usable points for this fit.");
    mFit->Notify();
    ASSERT_EQ(box.GetResultIndex(), 1);
    const QSizeF failed = box.GetFailedLabel()->effectiveSizeHint(Qt::PreferredSize);
    // The height is measured in lines of the label's own font, so the limit of six lines does not
    // depend on the font in use.
    const qreal line = QFontMetricsF(box.GetFailedLabel()->font()).height();
    EXPECT_GE(failed.width(), box.GetExpressionLabel()->effectiveSizeHint(Qt::PreferredSize).width());
    // Twelve words: one a line would be twelve lines.
    EXPECT_LE(failed.height(), 6 * line) << failed.height() / line << " lines";
}

TEST_F(CurveFitBoxContentTest, AFitDeletedWhileAChangeIsQueuedIsNeverRead)
{
    VNCurveFitAnnotationToolWidget& box = Make(1);
    box.UpdateShowMSEError(true);
    mFit.reset();
    EXPECT_EQ(box.GetCurveFit(), nullptr);
    // Runs the queued change after its fit has gone. The calls below then take the same ways by
    // hand, and each must find that there is no fit.
    QCoreApplication::processEvents();
    box.RefreshAll();
    box.OnCurveFitUpdated();
    box.OnCurveFitExpressionChanged();
    EXPECT_EQ(box.GetExpressionLabel()->GetText(), QStringLiteral("y = m·x + b"));
    // The MSE row asked for before the fit went is not added, since there is no fit to take its
    // figure from.
    EXPECT_EQ(box.GetParameterWidget()->GetStatisticRows().size(), 1);
}

TEST_F(CurveFitBoxContentTest, TheSpinnerRunsWhileTheFitRunsAndEndsWithTheBox)
{
    VNCurveFitAnnotationToolWidget& box = Make(1);
    // Set before the spinner starts: the spinner ends once the fit no longer runs, so without the
    // flag it could end before its text is seen.
    mFit->mRunning = true;
    box.ShowProgressSpin();
    ASSERT_NE(box.GetSpinThread(), nullptr);
    const QString prefix = ZResourceManager::GetString(18137);
    // The spinner works on its own thread and its texts arrive through the event loop, which
    // qWaitFor() keeps turning for up to two seconds. Comparing the start of the text leaves room
    // for what may follow it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return box.GetProgressLabel()->GetText().startsWith(prefix); }, 2000));
    mFit->mRunning = false;
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return box.GetProgressLabel()->GetText() == QStringLiteral(" "); }, 2000));

    mFit->mRunning = true;
    box.ShowProgressSpin();
    ASSERT_NE(box.GetSpinThread(), nullptr);
    // The box goes while its spinner runs: the thread is stopped and joined, nothing stays queued.
    mWidget.reset();
    // A text still queued for the deleted box would be delivered here, while the fit still claims
    // to run.
    QCoreApplication::processEvents();
}

// A fit started again (its box's selection moved) that runs a while: the rows read "computing…"
// instead of the figures of the rows before, until the new figures are in.
TEST_F(CurveFitBoxContentTest, ARunningFitShowsComputingUntilItsFiguresAreIn)
{
    VNCurveFitAnnotationToolWidget& box = Make(1);
    CurveFitParameterWidget* rows = box.GetParameterWidget();
    ASSERT_EQ(rows->GetParameterRowCount(), 2);
    ZTextElement* slope = rows->GetParameterRows()[0]->mValue;
    ZTextElement* correlation = rows->GetStatisticRows().at(0)->mValue;
    const QString computing = ZResourceManager::GetString(61961);
    ASSERT_NE(slope->GetText(), computing);
    mFit->mRunning = true;
    // mRunning is a plain field; the box learns of the start through this event, so the test
    // raises it by hand.
    ZCurveFitStartedEventArgs started(mFit.get());
    mFit->CurveFitStarted.Raise(started);
    EXPECT_NE(slope->GetText(), computing) << "at once: a short fit never flickers";
    ASSERT_TRUE(QTest::qWaitFor([&] { return slope->GetText() == computing; }, 2000));
    EXPECT_EQ(correlation->GetText(), computing);
    EXPECT_EQ(rows->GetParameterRows()[0]->mUncertainty->GetText(), QString());

    mFit->mParameters[0].mValue = 4.0;
    mFit->mRunning = false;
    mFit->Notify();
    // Asks the box for its rows again instead of using the pointers above, as a notice may rebuild
    // them. 4.0 reads "4.000" because the uncertainty still reaches the thousandths.
    EXPECT_EQ(box.GetParameterWidget()->GetParameterRows()[0]->mValue->GetText(), QStringLiteral("4.000"));
    EXPECT_NE(box.GetParameterWidget()->GetStatisticRows().at(0)->mValue->GetText(), computing);
}

TEST_F(CurveFitBoxContentTest, PropertiesListFiveAdaptersForACurveAndSixForALine)
{
    // The factory is not handed to the box: making it is enough for the adapters to come from it,
    // as the kinds and names read below show.
    CurveFitAdapterFactory factory;
    // The one adapter more of a line is the correlation's format, kind 2, at index 3. The last two
    // places are the same for both: the box itself, then its colour object, so indices 4 and 5 for
    // a line and 3 and 4 for a curve.
    for (const auto& [type, count] : { std::pair(2, 5), std::pair(1, 6), std::pair(21, 6) }) {
        VNCurveFitAnnotationToolWidget& box = Make(type);
        QList<QPair<QObject*, bool>> adapters;
        EXPECT_TRUE(box.AddPropertyAdapters(adapters));
        ASSERT_EQ(adapters.size(), count) << type;
        EXPECT_EQ(adapters[count - 2].first, &box);
        QObject* last = adapters.last().first;
        if (type == 1) {
            EXPECT_EQ(adapters[3].first->property("kind").toInt(), 2);
            // The lone UTF-16 surrogate between the two texts does not occur in well-formed text,
            // so it marks the seam between the parts of the group name.
            EXPECT_EQ(adapters[0].first->objectName(),
                ZResourceManager::GetString(11009) + QChar(0xD83D) + ZResourceManager::GetString(18149));
        }
        // The box's colour object reaches the texts.
        static_cast<ColourBoxAdapter*>(last)->Change(Qt::red);
        EXPECT_EQ(box.GetTextColor(), QColor(Qt::red));
        EXPECT_EQ(box.GetParameterWidget()->GetParameterRows()[0]->mValue->GetColor(), QColor(Qt::red));
        // Owned by the box: they go with it.
        QPointer<QObject> kept = adapters[0].first;
        // The QPointer turns null when its object is deleted. The plain pointers in the list
        // dangle from here on and are not read again.
        mWidget.reset();
        EXPECT_TRUE(kept.isNull());
    }
}

TEST_F(CurveFitBoxContentTest, PropertiesAndTheContextMenuNeedAWorkspace)
{
    VNCurveFitAnnotationToolWidget& box = Make(1);
    const auto contextMenu = [this, &box] {
        QGraphicsSceneContextMenuEvent event(QEvent::GraphicsSceneContextMenu);
        // Qt events start out accepted, so without this line a box that left the event alone would
        // look as if it had handled it.
        event.setAccepted(false);
        mScene.sendEvent(&box, &event);
        return event.isAccepted();
    };
    SetCurrentWorkspace(nullptr);
    emit box.SignalPropertiesTriggered();
    EXPECT_FALSE(contextMenu());
    TrackingWorkspace workspace;
    SetCurrentWorkspace(&workspace);
    emit box.SignalPropertiesTriggered();
    // One dialog, not two: the signal sent while there was no workspace is dropped, not kept for
    // later.
    ASSERT_EQ(workspace.mPropertyDialogs.size(), 1);
    EXPECT_TRUE(workspace.mPropertyDialogs[0].mObjects.contains(&box));
    EXPECT_TRUE(contextMenu());
    ASSERT_EQ(workspace.mContextMenus.size(), 1);
    EXPECT_EQ(workspace.mContextMenus[0], QList<QObject*> { &box });
    // The workspace is a local object, so the program-wide pointer to it is cleared before it is
    // destroyed.
    SetCurrentWorkspace(nullptr);
}

TEST_F(CurveFitBoxContentTest, MetaDataHidesTheCorrelationOfACurve)
{
    // The meta data is XML with one child element per attribute. A missing child reads as an empty
    // text, which is how the unknown property shows that it has no display name.
    const auto attribute = [](VNCurveFitAnnotationToolWidget& box, const char* name, const char* key) {
        QDomDocument document;
        document.setContent(box.GetMetaData(QString::fromLatin1(name)));
        return document.documentElement().firstChildElement(QString::fromLatin1(key)).text();
    };
    VNCurveFitAnnotationToolWidget& curve = Make(2);
    // The property reads "0" for a curve, which has no correlation to show, and "5" for a line. An
    // unknown name gets "5" as well.
    EXPECT_EQ(attribute(curve, "CurveFitShowRegressionCoefficient", "facing"), QStringLiteral("0"));
    EXPECT_EQ(attribute(curve, "NoSuchProperty", "facing"), QStringLiteral("5"));
    EXPECT_TRUE(attribute(curve, "NoSuchProperty", "displayName").isEmpty());
    VNCurveFitAnnotationToolWidget& line = Make(1);
    EXPECT_EQ(attribute(line, "CurveFitShowRegressionCoefficient", "facing"), QStringLiteral("5"));
    EXPECT_EQ(attribute(line, "CurveFitShowRegressionCoefficient", "displayName"),
        ZResourceManager::GetString(18169));
    EXPECT_EQ(attribute(line, "CurveFitProperties", "facing"), QStringLiteral("4"));
}

TEST_F(CurveFitBoxContentTest, SettingsRoundTripAndACurveSavesNoCorrelationFlag)
{
    VNCurveFitAnnotationToolWidget& line = Make(1);
    // The four settings changed here all differ from their defaults, so a box that read nothing
    // back would fail the checks below.
    QColor blue(Qt::blue);
    line.SlotUpdateTextColor(blue);
    line.UpdateVariableNames(true);
    line.UpdateCurveFitRegressionCoefficient(false);
    line.UpdateCurveFitName(false);
    QDomDocument document;
    QDomElement saved = document.createElement(QStringLiteral("Fit"));
    // No turn of the event loop comes before the save: the settings hold new values at once,
    // although the rows follow later.
    line.WriteSettings(saved);

    VNCurveFitAnnotationToolWidget& again = Make(1);
    again.ReadSettings(saved);
    QCoreApplication::processEvents();
    EXPECT_EQ(again.GetTextColor(), blue);
    EXPECT_TRUE(again.GetVisibility().mShowNames);
    EXPECT_FALSE(again.GetVisibility().mShowLinearRegression);
    EXPECT_FALSE(again.GetNameLabel()->isVisible());
    QDomElement resaved = document.createElement(QStringLiteral("Fit"));
    again.WriteSettings(resaved);
    QString difference;
    // Comparing the whole elements also finds a setting that was lost or added and that no check
    // above names.
    EXPECT_TRUE(SameElement(saved, resaved, &difference)) << difference.toStdString();

    VNCurveFitAnnotationToolWidget& curve = Make(2);
    QDomElement curveSaved = document.createElement(QStringLiteral("Fit"));
    curve.WriteSettings(curveSaved);
    const QDomElement flags = curveSaved.firstChildElement(QStringLiteral("AnnotationToolWidget"))
                                  .firstChildElement(QStringLiteral("VisibilitySettings"));
    // The flag is left out altogether for a curve, not written as off.
    EXPECT_FALSE(flags.hasAttribute(QStringLiteral("ShowLinearRegression")));
    EXPECT_TRUE(flags.hasAttribute(QStringLiteral("ShowRootMSE")));
}

TEST_F(CurveFitBoxContentTest, SettingsFromAFileTakeOnlyWhatReadsSoundly)
{
    VNCurveFitAnnotationToolWidget& box = Make(1);
    QDomDocument document;
    // Each entry stands for one case: a colour part that is no number leaves the text black,
    // "maybe" is no flag and leaves the names hidden, "1" is taken although its neighbour was not,
    // and the flag for the fit's name is absent and keeps its default of shown.
    ASSERT_TRUE(document.setContent(QStringLiteral(
        "<Fit><AnnotationToolWidget><TextColor red=\"x\" green=\"0\" blue=\"0\" alpha=\"255\"/>"
        "<VisibilitySettings ShowNames=\"maybe\" ShowMSE=\"1\"/></AnnotationToolWidget></Fit>")));
    box.ReadSettings(document.documentElement());
    QCoreApplication::processEvents();
    EXPECT_EQ(box.GetTextColor(), QColor(Qt::black));
    EXPECT_FALSE(box.GetVisibility().mShowNames);
    EXPECT_TRUE(box.GetVisibility().mShowMSE);
    EXPECT_TRUE(box.GetVisibility().mShowCurveFitName);
}

} // namespace

#include "VNCurveFitAnnotationToolWidgetTest.moc"
