#include "tests/support/renderers/StatisticsOverlayFixture.h"
#include "tests/support/ui/ScriptedAsker.h"

#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolBox.h"
#include "_OrvikGUILib/CrossPlatform/renderers/VNStatisticsSingleValueRenderer.h"
#include "_OrvikGUILib/CrossPlatform/renderers/VNTwoDimensionDataRender.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextElement.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolFloatingButtonItem.h"
#include "framework/core/language/ZResourceManager.h"

#include <QAction>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QGraphicsScene>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QRegion>
#include <QStyleOptionGraphicsItem>

#include <cmath>
#include <functional>
#include <gtest/gtest.h>

namespace {

using StatSlots = ZTwoDimensionDataRender;

class StatisticsBoxTest : public StatisticsOverlayTestOf<VNTwoDimensionDataRender>
{
protected:
    VNStatisticsSingleValueRenderer* Box(bool independent, int statistic) const
    {
        return dynamic_cast<VNStatisticsSingleValueRenderer*>(Overlay(independent, statistic));
    }
    // The owner takes a new selection at once, as the render set's undo command does.
    void OwnerAppliesSelections()
    {
        mOwner.mOnSelection
            = [this](bool minimum, bool maximum, bool mean, bool deviation, bool count, bool) {
                  ZDataRenderBasicProperties& p = Properties();
                  p.mShowMinimumStatistic = minimum;
                  p.mShowMaximumStatistic = maximum;
                  p.mShowMeanStatistic = mean;
                  p.mShowStandardDeviationStatistic = deviation;
                  p.mShowCountStatistic = count;
                  mRenderer->ShowSelectedStatisticsChanged();
              };
    }
    void GiveDisplayStatisticsList()
    {
        mDisplay.mList.mNames
            = QStringList { QStringLiteral("Minimum"), QStringLiteral("Maximum"), QStringLiteral("Mean"),
                  QStringLiteral("Standard Deviation"), QStringLiteral("Count"), QStringLiteral("Table") };
        for (int i = 0; i < 5; ++i)
            mDisplay.mList.mChecks[i] = true;
    }
    static QString BoxText(const VNStatisticsSingleValueRenderer& box)
    {
        const QVector<ZTextElement*>& elements = box.GetStatsTextBox()->GetTextElements();
        return elements.isEmpty() ? QString() : elements.first()->GetText();
    }
};

TEST_F(StatisticsBoxTest, TheProductRendererMakesValueBoxesThatKnowTheirStatistic)
{
    Properties().mShowNonTimeIndependentStatistics = true;
    ShowAll();
    for (bool independent : { true, false }) {
        for (int statistic :
            { StatSlots::StatisticMinimum, StatSlots::StatisticMaximum, StatSlots::StatisticMean,
                StatSlots::StatisticStandardDeviation, StatSlots::StatisticCount }) {
            VNStatisticsSingleValueRenderer* box = Box(independent, statistic);
            ASSERT_NE(box, nullptr) << independent << statistic;
            EXPECT_EQ(box->GetStatistic(), statistic);
            ASSERT_NE(box->GetStatsTextBox(), nullptr);
            EXPECT_EQ(box->GetStatsTextBox()->parentItem(), mPlotArea->GetDataArea());
            EXPECT_FALSE(box->GetStatsTextBox()->mAllowAxisMovementX);
            EXPECT_TRUE(box->GetStatsTextBox()->mAllowAxisMovementY);
        }
    }
    // The dependent extremes face into the range between their lines; the independent ones do not.
    EXPECT_EQ(Box(false, StatSlots::StatisticMinimum)->GetKind(), ZSingleValueRenderer::LowerLimit);
    EXPECT_EQ(Box(false, StatSlots::StatisticMaximum)->GetKind(), ZSingleValueRenderer::UpperLimit);
    EXPECT_EQ(Box(true, StatSlots::StatisticMinimum)->GetKind(), ZSingleValueRenderer::UpperLimit);
    EXPECT_EQ(Box(true, StatSlots::StatisticMaximum)->GetKind(), ZSingleValueRenderer::LowerLimit);

    // Hiding the box hides its text box; a text box taken down elsewhere is forgotten.
    VNStatisticsSingleValueRenderer* mean = Box(false, StatSlots::StatisticMean);
    mean->hide();
    EXPECT_FALSE(mean->GetStatsTextBox()->isVisible());
    mean->show();
    EXPECT_TRUE(mean->GetStatsTextBox()->isVisible());
    delete mean->GetStatsTextBox();
    EXPECT_EQ(mean->GetStatsTextBox(), nullptr);
    mean->SetValue(ZDataValue::MakeSet(3.0));
    mean->hide();
    mean->GetButtonContainer()->ShowButtons();
    EXPECT_FALSE(mean->GetButtonContainer()->HasButtons());
}

// Each box's delete button clears exactly its own statistic's switch, and the box goes with it.
TEST_F(StatisticsBoxTest, EveryDeleteButtonRemovesItsOwnStatistic)
{
    OwnerAppliesSelections();
    const int statistics[] = { StatSlots::StatisticMinimum, StatSlots::StatisticMaximum,
        StatSlots::StatisticMean, StatSlots::StatisticStandardDeviation, StatSlots::StatisticCount };
    // Selection flags in the owner's order: minimum, maximum, mean, deviation, count, tabular.
    const auto flagOf = [](int statistic) {
        switch (statistic) {
        case StatSlots::StatisticMinimum:
            return 0;
        case StatSlots::StatisticMaximum:
            return 1;
        case StatSlots::StatisticMean:
            return 2;
        case StatSlots::StatisticStandardDeviation:
            return 3;
        default:
            return 4;
        }
    };
    for (bool independent : { true, false }) {
        for (int statistic : statistics) {
            SCOPED_TRACE(testing::Message() << (independent ? "independent " : "dependent ") << statistic);
            Properties().mShowNonTimeIndependentStatistics = true;
            ShowAll();
            QPointer<VNStatisticsSingleValueRenderer> box = Box(independent, statistic);
            ASSERT_TRUE(box);
            box->GetButtonContainer()->ShowButtons();
            const QList<ZToolFloatingButtonItem*> buttons = box->GetButtonContainer()->GetButtons();
            ASSERT_EQ(buttons.size(), 2);
            EXPECT_EQ(buttons[0]->toolTip(), ZResourceManager::GetString(13472));
            mOwner.mSelections.clear();
            emit buttons[0]->SignalVisualControlElementClicked();
            ASSERT_EQ(mOwner.mSelections.size(), 1u);
            std::vector<bool> expected(6, true);
            expected[flagOf(statistic)] = false;
            expected[5] = false;
            EXPECT_EQ(mOwner.mSelections[0], expected);
            EXPECT_FALSE(box) << "the box of a removed statistic goes";
            EXPECT_EQ(Overlay(!independent, statistic), nullptr);
        }
    }
}

// The menu toggles the display's list; unchecking the box's own statistic deletes the box while its
// menu is still open, and nothing of the box is touched after.
TEST_F(StatisticsBoxTest, UncheckingTheBoxsOwnStatisticInItsMenuRemovesIt)
{
    GiveDisplayStatisticsList();
    mDisplay.mOnSet = [this](const ZCheckListWithStateType& list) {
        Properties().mShowMeanStatistic = list.mChecks.value(2, false);
        mRenderer->ShowSelectedStatisticsChanged();
    };
    ShowAll();
    QPointer<VNStatisticsSingleValueRenderer> mean = Box(false, StatSlots::StatisticMean);
    ASSERT_TRUE(mean);
    ScriptedAsker asker;
    QStringList offered;
    asker.AnswerMenu(QStringLiteral("StatisticsMenu"), [&](QMenu& menu) -> QAction* {
        for (QAction* action : menu.actions())
            offered << QStringLiteral("%1 %2").arg(action->text()).arg(action->isChecked());
        // A check entry toggles when triggered.
        QAction* entry = menu.actions().at(2);
        entry->trigger();
        return entry;
    });
    mean->SlotStatisticsPressed();
    EXPECT_EQ(offered,
        QStringList({ "Minimum 1", "Maximum 1", "Mean 1", "Standard Deviation 1", "Count 1", "Table 0" }));
    EXPECT_FALSE(mean);
    EXPECT_FALSE(mDisplay.mList.mChecks.value(2));
    EXPECT_EQ(mDisplay.mSets, 1);

    // Toggling another entry leaves the box asking.
    VNStatisticsSingleValueRenderer* maximum = Box(false, StatSlots::StatisticMaximum);
    asker.AnswerMenu(QStringLiteral("StatisticsMenu"), [](QMenu& menu) -> QAction* {
        menu.actions().at(4)->trigger();
        return nullptr;
    });
    maximum->SlotStatisticsPressed();
    EXPECT_EQ(mDisplay.mSets, 2);
    EXPECT_NE(Box(false, StatSlots::StatisticMaximum), nullptr);
}

TEST_F(StatisticsBoxTest, TheTableButtonSwitchesTheLastEntryOn)
{
    GiveDisplayStatisticsList();
    ShowAll();
    Box(false, StatSlots::StatisticMean)->SlotToggleVisualStatistics();
    EXPECT_EQ(mDisplay.mSets, 1);
    EXPECT_TRUE(mDisplay.mList.mChecks.value(5));
    EXPECT_TRUE(mDisplay.mList.mState);
}

TEST_F(StatisticsBoxTest, BoxesArePlacedByKind)
{
    Show(false, false, true, false, false);
    VNStatisticsSingleValueRenderer* mean = Box(false, StatSlots::StatisticMean);
    ZSmartToolBox* text = mean->GetStatsTextBox();
    // The plot's arrangement places it on the next turn.
    QCoreApplication::processEvents();
    const QPointF alone = text->pos();
    const double h = text->size().height();
    // From the value's whole pixel (the data area lies on whole pixels).
    EXPECT_NEAR(alone.y(), std::round(mean->GetAnchorPixel()) - h / 2.0 - h, 1e-6);

    // The standard deviation's box wishes the same place: the two stand apart, the mean's nearest.
    Show(false, false, true, true, false);
    QCoreApplication::processEvents();
    VNStatisticsSingleValueRenderer* deviation = Box(false, StatSlots::StatisticStandardDeviation);
    ASSERT_NE(deviation, nullptr);
    const QRectF one(text->pos(), text->size() * text->scale());
    const QRectF other(deviation->GetStatsTextBox()->pos(),
        deviation->GetStatsTextBox()->size() * deviation->GetStatsTextBox()->scale());
    EXPECT_FALSE(one.intersects(other)) << "the statistics lie on each other";
    EXPECT_EQ(mean->GetWish(), deviation->GetWish());

    Show(false, false, false, false, true);
    VNStatisticsSingleValueRenderer* count = Box(false, StatSlots::StatisticCount);
    const double height = mPlotArea->GetDataArea()->boundingRect().height();
    for (double value : { 1.0, 9.0 }) {
        count->SetValue(ZDataValue::MakeSet(value));
        QCoreApplication::processEvents();
        EXPECT_DOUBLE_EQ(count->GetStatsTextBox()->pos().y(),
            int(height * 0.1) - count->GetStatsTextBox()->size().height());
    }
}

// A minimum or maximum box stands beyond its line while there is room, and turns inside at the plot's
// edge rather than leave the plot.
TEST_F(StatisticsBoxTest, ALimitsBoxAtThePlotsEdgeStaysInsideThePlot)
{
    Show(true, true, false, false, false);
    const double height = mPlotArea->GetDataArea()->boundingRect().height();
    for (int statistic : { StatSlots::StatisticMinimum, StatSlots::StatisticMaximum }) {
        VNStatisticsSingleValueRenderer* limit = Box(false, statistic);
        ASSERT_NE(limit, nullptr);
        ZSmartToolBox* text = limit->GetStatsTextBox();
        const bool lower = limit->GetKind() == ZSingleValueRenderer::LowerLimit;
        ZLinearAxis* axis = limit->GetAxis();
        const double low = axis->GetMinimum();
        const double high = axis->GetMaximum();
        const struct
        {
            double value;
            bool beyond;
        } cases[] = { { low + 0.5 * (high - low), true }, { lower ? low : high, false } };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.value);
            limit->SetValue(ZDataValue::MakeSet(c.value));
            limit->UpdateGeometry();
            QCoreApplication::processEvents();
            const double line = std::round(limit->GetAnchorPixel());
            const QRectF box(text->pos(), text->size());
            EXPECT_GE(box.top(), -1e-6);
            EXPECT_LE(box.bottom(), height + 1e-6);
            // Beyond the line: below a minimum's, above a maximum's.
            const bool below = box.top() >= line - 1e-6;
            EXPECT_EQ(below, lower == c.beyond);
        }
    }
}

// A box wider than its plot (a narrow graph, a statistic named with its run) puts its figure on a line
// below its name, and back on one line once the plot has room for it.
TEST_F(StatisticsBoxTest, ABoxTooWideForItsPlotPutsItsFigureOnALineBelowItsName)
{
    Show(false, false, true, false, false);
    Arrive(1);
    VNStatisticsSingleValueRenderer* mean = Box(false, StatSlots::StatisticMean);
    ASSERT_NE(mean, nullptr);
    const auto lines = [mean] {
        QStringList texts;
        for (const ZTextElement* element : mean->GetStatsTextBox()->GetTextElements())
            texts << element->GetText();
        return texts;
    };
    const QString whole = QStringLiteral("ZTDDR %1: 1.000").arg(mRenderer->GetMeanText());
    ASSERT_EQ(lines(), QStringList { whole });
    const QSizeF wide = mPlotArea->size();
    const double textWidth
        = QFontMetricsF(mean->GetStatsTextBox()->GetTextElements().first()->font()).horizontalAdvance(whole);
    mPlotArea->resize(QSizeF(textWidth * 0.8, wide.height()));
    mean->UpdateGeometry();
    ASSERT_LT(mean->parentItem()->boundingRect().width(), textWidth);
    EXPECT_EQ(lines(),
        (QStringList { QStringLiteral("ZTDDR %1:").arg(mRenderer->GetMeanText()), QStringLiteral("1.000") }));
    mPlotArea->resize(wide);
    mean->UpdateGeometry();
    EXPECT_EQ(lines(), QStringList { whole });
}

TEST_F(StatisticsBoxTest, BoxColourAlphaFollowsTheStatisticsOpacity)
{
    Properties().mApplyMasterOpacity = true;
    Properties().mMasterOpacity = 90.0;
    struct Case
    {
        double opacity;
        int alpha;
    };
    for (const Case& test : { Case { 1.0, 200 }, Case { 0.5, 100 } }) {
        Properties().SetStatisticsOpacity(test.opacity);
        Show(false, false, true, false, false);
        VNStatisticsSingleValueRenderer* mean = Box(false, StatSlots::StatisticMean);
        mean->mApplyMasterOpacity = true;
        mean->mMasterOpacity = 90.0;
        mean->UpdateGeometry();
        EXPECT_EQ(mean->GetStatsTextBox()->mActiveBorderColor.alpha(), test.alpha) << test.opacity;
        EXPECT_EQ(mean->GetStatsTextBox()->mInactiveBorderColor.alpha(), test.alpha) << test.opacity;
        EXPECT_EQ(mean->GetStatsTextBox()->mActiveBorderColor.rgb(), Properties().mBaseColor.rgb());
        Show(false, false, false, false, false);
    }
}

// Offscreen: the plot area with minimum, maximum and mean shows each line in the overlay colour on
// the row its value maps to, and the mean box's text reads the mean with the four significant digits a
// statistic shows at least, whatever the two decimals of its format.
TEST_F(StatisticsBoxTest, LinesAndBoxTextOnScreen)
{
    Properties().mBaseColor = QColor(Qt::red);
    mRenderer->BaseColorChanged();
    Show(true, true, true, false, false);
    Arrive(1);
    VNStatisticsSingleValueRenderer* mean = Box(false, StatSlots::StatisticMean);
    EXPECT_EQ(BoxText(*mean), QStringLiteral("ZTDDR %1: 1.000").arg(mRenderer->GetMeanText()));

    const QRectF sceneRect = mPlotArea->sceneBoundingRect();
    QImage image(sceneRect.size().toSize(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        mScene.render(&painter, QRectF(QPointF(0, 0), sceneRect.size()), sceneRect);
    }
    const auto reddish = [](const QColor& c) { return c.red() > 150 && c.green() < 140 && c.blue() < 140; };
    ZDataArea* dataArea = mPlotArea->GetDataArea();
    struct Line
    {
        int statistic;
        double value;
        double offset; // of the line from the value's pixel
    };
    for (const Line& line : { Line { StatSlots::StatisticMinimum, 0.0, 0.0 },
             Line { StatSlots::StatisticMaximum, 2.0, 0.0 }, Line { StatSlots::StatisticMean, 1.0, 1.0 } }) {
        const double pixel = mYAxis->ValueToPixel(line.value) + line.offset;
        const QPointF left = dataArea->mapToScene(QPointF(0, pixel)) - sceneRect.topLeft();
        const int column = int(left.x()) + int(dataArea->size().width() / 2);
        bool found = false;
        for (int row = int(std::floor(left.y())) - 1; row <= int(std::ceil(left.y())) + 1; ++row)
            found = found || (row >= 0 && row < image.height() && reddish(image.pixelColor(column, row)));
        EXPECT_TRUE(found) << "statistic " << line.statistic << " row " << left.y();
    }
}

// Every overlay and its box, on both axes and in every placement, paints what the raster engine's own
// drawing of the same calls paints: at full and half statistics opacity, through statistics that move
// the values and change the texts.
TEST_F(StatisticsBoxTest, EveryBoxPaintsWhatPlainDrawingPaints)
{
    Properties().mBaseColor = QColor(30, 90, 200);
    mRenderer->BaseColorChanged();
    Properties().mShowNonTimeIndependentStatistics = true;
    Properties().mShowStandardDeviationStatisticGradient = true;
    ShowAll();
    const QRectF sceneRect = mPlotArea->sceneBoundingRect();
    // Each overlay, then its box with its text, where the scene has them, as the view paints them.
    QStyleOptionGraphicsItem option;
    const std::function<void(QPainter&, QGraphicsItem*)> paintItem = [&](QPainter& painter,
                                                                         QGraphicsItem* item) {
        if (!item->isVisible())
            return;
        painter.save();
        painter.setTransform(
            item->sceneTransform() * QTransform::fromTranslate(-sceneRect.left(), -sceneRect.top()), true);
        item->paint(&painter, &option, nullptr);
        painter.restore();
        for (QGraphicsItem* child : item->childItems())
            paintItem(painter, child);
    };
    const auto paintBoxes = [&](QPainter& painter) {
        for (bool independent : { true, false }) {
            for (int statistic = 0; statistic < StatSlots::StatisticSlotCount; ++statistic) {
                if (VNStatisticsSingleValueRenderer* box = Box(independent, statistic)) {
                    paintItem(painter, box);
                    paintItem(painter, box->GetStatsTextBox());
                }
            }
        }
    };
    // Plainly: under a clip of all but a corner pixel that nothing touches, where no kept image nor
    // repeated piece takes part and Qt draws every pixel itself.
    const auto render = [&](bool plain) {
        QImage image(sceneRect.size().toSize() + QSize(2, 2), QImage::Format_ARGB32_Premultiplied);
        // Stripes under the overlays, so that every blend shows.
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                image.setPixel(x, y, qRgb((x * 37) % 256, (y * 53) % 256, (x * 11 + y * 29) % 256));
        }
        QPainter painter(&image);
        if (plain)
            painter.setClipRegion(QRegion(image.rect()) - QRegion(0, 0, 1, 1));
        painter.translate(1, 1);
        paintBoxes(painter);
        painter.end();
        return image;
    };
    const double values[][5] = { { 0.0, 2.0, 1.0, 0.79, 5 }, { 0.37, 2.61, 1.2345, 0.4125, 6 },
        { -0.25, 7.5, 3.3125, 1.6, 12345 } };
    for (double opacity : { 1.0, 0.5 }) {
        Properties().mStatisticsOpacity = opacity;
        mRenderer->StatisticsOpacityChanged(opacity);
        for (const auto& v : values) {
            SCOPED_TRACE(testing::Message() << opacity << " " << v[2]);
            for (int input : { 0, 1 }) {
                mBundle.SetStatistics(input, { v[0], v[1], v[2], v[3], v[4] });
                Arrive(input);
            }
            for (bool independent : { true, false }) {
                for (int statistic : { int(StatSlots::StatisticMinimum), int(StatSlots::StatisticMaximum),
                         int(StatSlots::StatisticMean), int(StatSlots::StatisticStandardDeviation),
                         int(StatSlots::StatisticCount) }) {
                    ASSERT_NE(Box(independent, statistic), nullptr) << independent << statistic;
                    EXPECT_TRUE(Box(independent, statistic)->isVisible()) << independent << statistic;
                }
            }
            const QImage expected = render(true);
            for (int paint = 0; paint < 2; ++paint) {
                const QImage actual = render(false);
                ASSERT_EQ(actual.size(), expected.size());
                int differing = 0;
                QPoint first;
                for (int y = 0; y < actual.height(); ++y) {
                    for (int x = 0; x < actual.width(); ++x) {
                        if (actual.pixel(x, y) != expected.pixel(x, y) && differing++ == 0)
                            first = QPoint(x, y);
                    }
                }
                EXPECT_EQ(differing, 0) << paint << " first at " << first.x() << ", " << first.y();
                // The bands and the lines came from their pieces and images.
                for (bool independent : { true, false }) {
                    EXPECT_TRUE(Box(independent, StatSlots::StatisticStandardDeviation)
                                    ->GetBandFill()
                                    .FilledFromImage())
                        << independent;
                    EXPECT_TRUE(
                        Box(independent, StatSlots::StatisticMinimum)->GetLineImages().DrewFromImages())
                        << independent;
                }
            }
        }
    }
}

// The scene's areas asked to be repainted by what the callable does. The scene reports a turn of
// the event loop after it collected, and a relayout may ask for more: the loop turns until a turn
// passes without a report.
QList<QRectF> ChangedBy(QGraphicsScene& scene, const std::function<void()>& change)
{
    QList<QRectF> changed;
    const auto settle = [&scene, &changed] {
        for (int turn = 0; turn < 20; ++turn) {
            const int before = changed.size();
            bool reported = false;
            const QMetaObject::Connection connection
                = QObject::connect(&scene, &QGraphicsScene::changed, &scene, [&](const QList<QRectF>& areas) {
                      changed += areas;
                      reported = true;
                  });
            QCoreApplication::processEvents();
            QObject::disconnect(connection);
            if (!reported && turn > 0 && changed.size() == before)
                return;
        }
    };
    settle();
    changed.clear();
    change();
    settle();
    changed.removeAll(QRectF());
    return changed;
}

// The band sits on the mean's whole pixel: statistics that move it by less than a pixel, within its
// pixel, repaint nothing of it; a move by more than a pixel repaints it.
TEST_F(StatisticsBoxTest, ABandMovedWithinItsPixelIsNotRepainted)
{
    Properties().mShowStandardDeviationStatisticGradient = true;
    Show(false, false, false, true, false);
    VNStatisticsSingleValueRenderer* band = Box(false, StatSlots::StatisticStandardDeviation);
    ASSERT_NE(band, nullptr);
    ASSERT_TRUE(band->IsBandShown());
    const double start = std::floor(mYAxis->ValueToPixel(1.0)) + 0.1;
    const auto meanAt = [this](double pixel) { return mYAxis->PixelToValue(pixel); };
    mBundle.SetStatistics(1, { 0.0, 2.0, meanAt(start), 0.79, 5.0 });
    Arrive(1);
    const QRectF before = band->sceneBoundingRect();
    ASSERT_FALSE(before.isEmpty());
    struct Move
    {
        double pixels;
        bool repaints;
    };
    for (const Move& move : { Move { 0.3, false }, Move { 1.2, true } }) {
        SCOPED_TRACE(move.pixels);
        const QList<QRectF> changed = ChangedBy(mScene, [&] {
            mBundle.SetStatistics(1, { 0.0, 2.0, meanAt(start + move.pixels), 0.79, 5.0 });
            Arrive(1);
        });
        bool bandRepainted = false;
        for (const QRectF& area : changed)
            bandRepainted
                = bandRepainted || area.intersects(before) || area.intersects(band->sceneBoundingRect());
        EXPECT_EQ(bandRepainted, move.repaints);
        EXPECT_EQ(band->sceneBoundingRect() != before, move.repaints);
    }
}

// A standard deviation that wavers about a whole pixel leaves its band as it was: every pixel of a band
// shifts when its height does, for a change nobody sees. The band keeps its height while the exact
// reach stays within a pixel of it, and takes the new one once the reach moves further.
TEST_F(StatisticsBoxTest, ABandWaveringAboutAWholePixelKeepsItsHeight)
{
    Properties().mShowStandardDeviationStatisticGradient = true;
    Show(false, false, false, true, false);
    VNStatisticsSingleValueRenderer* band = Box(false, StatSlots::StatisticStandardDeviation);
    ASSERT_NE(band, nullptr);
    const double mean = mYAxis->PixelToValue(std::floor(mYAxis->ValueToPixel(1.0)) + 0.5);
    // The standard deviation whose band reaches the pixels across.
    const double perPixel = mYAxis->ValueSpanToPixels(1.0);
    const auto deviationFor = [perPixel](double reach) { return reach / 2.0 / perPixel; };
    mBundle.SetStatistics(1, { 0.0, 2.0, mean, deviationFor(80.0), 5.0 });
    Arrive(1);
    ASSERT_DOUBLE_EQ(band->size().height(), 80.0);
    struct Step
    {
        double reach;
        double height;
        bool repaints;
    };
    const Step steps[] = {
        { 79.9, 80.0, false },
        { 80.2, 80.0, false },
        { 79.3, 80.0, false },
        { 80.8, 80.0, false },
        { 81.2, 81.0, true },
        { 80.4, 81.0, false },
        { 79.6, 79.0, true },
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.reach);
        const QRectF before = band->sceneBoundingRect();
        const QList<QRectF> changed = ChangedBy(mScene, [&] {
            mBundle.SetStatistics(1, { 0.0, 2.0, mean, deviationFor(step.reach), 5.0 });
            Arrive(1);
        });
        EXPECT_NEAR(band->GetBandPixels(), step.reach, 1e-6);
        EXPECT_DOUBLE_EQ(band->size().height(), step.height);
        EXPECT_LT(std::abs(band->size().height() - step.reach), 1.0);
        EXPECT_EQ(band->sceneBoundingRect() != before, step.repaints);
        // The box's new text repaints the box alone.
        const QRectF box = band->GetStatsTextBox()->sceneBoundingRect().adjusted(-2, -2, 2, 2);
        bool bandRepainted = false;
        for (const QRectF& area : changed)
            bandRepainted = bandRepainted || (area.intersects(before) && !box.contains(area));
        EXPECT_EQ(bandRepainted, step.repaints);
    }
}

// Statistics events repaint only what they change: the last picture with the scene's changed areas
// drawn anew is the whole scene drawn anew, through values that stay on their pixels, move, and show
// new texts; an event that changes nothing a person sees asks for no repaint at all.
TEST_F(StatisticsBoxTest, StatisticsEventsRepaintWhatTheyChange)
{
    // Room for the ten boxes at their size: a box drawn smaller lays its text down at fractions of a
    // pixel, which a repaint of parts of it antialiases a shade apart from a whole one.
    mPlotArea->resize(600, 560);
    Properties().mBaseColor = QColor(30, 90, 200);
    mRenderer->BaseColorChanged();
    Properties().mShowNonTimeIndependentStatistics = true;
    Properties().mShowStandardDeviationStatisticGradient = true;
    ShowAll();
    for (int input : { 0, 1 })
        Arrive(input);
    const QRectF sceneRect = mPlotArea->sceneBoundingRect();
    // The whole scene, or the last picture with the areas drawn anew, grown as a view grows them.
    const auto drawn = [&](QImage picture, const QList<QRectF>* areas) {
        QPainter painter(&picture);
        if (areas) {
            QRegion region;
            for (const QRectF& area : *areas)
                region += area.translated(-sceneRect.topLeft()).toAlignedRect().adjusted(-2, -2, 2, 2);
            painter.setClipRegion(region);
        }
        painter.fillRect(picture.rect(), Qt::white);
        mScene.render(&painter, QRectF(picture.rect()), sceneRect);
        painter.end();
        return picture;
    };
    QImage blank(sceneRect.size().toSize(), QImage::Format_ARGB32_Premultiplied);
    blank.fill(Qt::white);
    QCoreApplication::processEvents();
    QImage shown = drawn(blank, nullptr);
    const double pixel = std::abs(mYAxis->PixelToValue(1.0) - mYAxis->PixelToValue(0.0));
    struct Step
    {
        const char* what;
        double values[5];
        bool repaints;
    };
    const Step steps[] = {
        { "the same statistics", { 0.0, 2.0, 1.0, 0.79, 5 }, false },
        { "a hair's move", { 0.0, 2.0, 1.0 + 1e-9, 0.79, 5 }, false },
        { "moved by pixels, same texts", { 0.0, 2.0, 1.0 + 3 * pixel, 0.79, 5 }, true },
        { "new texts", { 0.37, 2.61, 1.2345, 0.4125, 6 }, true },
        { "a longer count and a wider band", { 0.37, 2.61, 1.2345, 1.6, 12345 }, true },
        { "back", { 0.0, 2.0, 1.0, 0.79, 5 }, true },
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const QList<QRectF> changed = ChangedBy(mScene, [&] {
            for (int input : { 1, 0 }) {
                mBundle.SetStatistics(input,
                    { step.values[0], step.values[1], step.values[2], step.values[3], step.values[4] });
                Arrive(input);
            }
        });
        EXPECT_EQ(!changed.isEmpty(), step.repaints);
        const QImage whole = drawn(blank, nullptr);
        EXPECT_TRUE(drawn(shown, &changed) == whole) << "a changed pixel was left out of the repaint";
        shown = whole;
    }
}

// A box's marker takes its text's measure from the box's line, which holds the same text: the sizes
// are those of measuring the text itself, through statistics arriving and a change of font.
TEST_F(StatisticsBoxTest, AMarkerMeasuresItsTextAsItsBoxDoes)
{
    Show(true, true, true, true, true);
    const double values[][5] = { { -0.25, 2.0, 1.0, 0.5, 3 }, { -12.125, 2048.5, 3.3125, 0.0625, 12345 } };
    for (int step = 0; step < 3; ++step) {
        QList<ZPhysicalQuantity>& list = mBundle.mStatistics[1].mStatistics;
        const int entries[] = { ZDataStatistics::Minimum, ZDataStatistics::Maximum, ZDataStatistics::Mean,
            ZDataStatistics::StandardDeviation, ZDataStatistics::Count };
        for (int i = 0; i < 5; ++i)
            list[entries[i]] = ZPhysicalQuantity(values[step % 2][i], 0);
        for (int statistic : { int(StatSlots::StatisticMinimum), int(StatSlots::StatisticMaximum),
                 int(StatSlots::StatisticMean), int(StatSlots::StatisticStandardDeviation),
                 int(StatSlots::StatisticCount) }) {
            if (step == 2)
                Box(false, statistic)->SetLabelFont(QFont(QStringLiteral("DejaVu Sans"), 15, QFont::Bold));
        }
        Arrive(1);
        for (int statistic : { int(StatSlots::StatisticMinimum), int(StatSlots::StatisticMaximum),
                 int(StatSlots::StatisticMean), int(StatSlots::StatisticStandardDeviation),
                 int(StatSlots::StatisticCount) }) {
            VNStatisticsSingleValueRenderer* box = Box(false, statistic);
            ASSERT_NE(box, nullptr) << statistic;
            SCOPED_TRACE(testing::Message() << step << " " << box->GetDisplayText().toStdString());
            const QFont font = box->GetStatsTextBox()->GetTextElements().first()->font();
            const QRectF measured
                = QFontMetricsF(font).boundingRect(box->rect(), Qt::AlignLeft, box->GetDisplayText());
            EXPECT_EQ(box->GetTextRect(box->GetDisplayText()), QRectF(QPointF(0, 0), measured.size()));
        }
    }
}

} // namespace
