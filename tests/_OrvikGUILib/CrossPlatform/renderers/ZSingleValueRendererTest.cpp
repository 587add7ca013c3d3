#include "_OrvikGUILib/CrossPlatform/renderers/ZSingleValueRenderer.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZExperimentalConstant.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/units/ZUnitGroups.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZDataArea.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZSingleValueDataRenderer.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "hardware/catalog/ZHWResourceInfo.h"
#include "tests/support/data/EnglishNumberTexts.h"
#include "tests/support/data/TemporaryStaging.h"
#include "tests/support/plot/PlotAreaFixtures.h"

#include <QGuiApplication>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QRegion>
#include <QStyleOptionGraphicsItem>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <memory>

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Infinity = std::numeric_limits<double>::infinity();

// Markers over a 600 x 400 plot area whose left axis and bottom axis both run from 0 to 100.
class SingleValueMarkerTest : public PlotAreaTest
{
protected:
    void SetUp() override
    {
        UseEnglishNumberTexts();
        mPlotArea = Make(&mOwner);
        mVertical = new FixedThicknessAxis(mPlotArea, 40);
        mPlotArea->InsertAxis(mVertical, ZPlotArea::LeftAxis, 0);
        ASSERT_TRUE(mVertical->SetRange(0, 100));
        mHorizontal = mPlotArea->GetIndependentAxis();
        ASSERT_NE(mHorizontal, nullptr);
        ASSERT_TRUE(mHorizontal->SetRange(0, 100));
    }
    std::unique_ptr<ZSingleValueRenderer> Marker(
        int kind, double value, ZLinearAxis* axis = nullptr, const QString& name = QStringLiteral("name"))
    {
        auto marker = std::make_unique<ZSingleValueRenderer>(mPlotArea->GetDataArea(), nullptr,
            axis ? axis : mVertical, mPlotArea, name, ZDataValue::MakeSet(value), -1, kind, QColor(Qt::red));
        marker->UpdateText();
        marker->UpdateGeometry();
        return marker;
    }
    // The marker painted alone into an image of the data area, at its place.
    QImage Paint(ZSingleValueRenderer& marker)
    {
        const QSizeF size = mPlotArea->GetDataArea()->size();
        QImage image(size.toSize(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.translate(marker.pos());
        QStyleOptionGraphicsItem option;
        marker.paint(&painter, &option, nullptr);
        painter.end();
        return image;
    }
    // Premultiplied pixels clipped to the data area, inside a larger picture, as a view paints it;
    // with a region, only there, as a view repaints its changed region.
    QImage PaintInView(ZSingleValueRenderer& marker, const QRegion& region = QRegion())
    {
        const QSizeF size = mPlotArea->GetDataArea()->size();
        QImage image(size.toSize() + QSize(40, 40), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        image.paintEngine()->setSystemClip(region);
        {
            QPainter painter(&image);
            painter.translate(20, 20);
            painter.setClipRect(QRectF(QPointF(0, 0), size));
            painter.translate(marker.pos());
            QStyleOptionGraphicsItem option;
            marker.paint(&painter, &option, nullptr);
        }
        image.paintEngine()->setSystemClip(QRegion());
        return image;
    }
    static QString Formatted(double value) { return ZNumberFormatter().FormatValue(value); }
    static bool IsReddish(const QColor& colour) { return colour.red() > 150 && colour.green() < 150; }
    static int RedPixelsInRow(const QImage& image, int row)
    {
        int count = 0;
        for (int x = 0; x < image.width(); ++x)
            count += IsReddish(image.pixelColor(x, row)) ? 1 : 0;
        return count;
    }

    ConcretePlotArea* mPlotArea = nullptr;
    ZLinearAxis* mVertical = nullptr;
    ZLinearAxis* mHorizontal = nullptr;
};

TEST_F(SingleValueMarkerTest, HardThresholdOnAVerticalAxisDrawsItsLineAtTheValue)
{
    auto marker = Marker(ZSingleValueRenderer::HardThreshold, 20.0);
    marker->mShowUnits = true;
    marker->SetUnit(1280);
    const QString unit = ZHWResourceInfo::Instance().GetUnitName(1280);
    EXPECT_FALSE(unit.isEmpty());
    EXPECT_EQ(marker->GetDisplayText(), QStringLiteral("SVR name: %1 %2").arg(Formatted(20.0), unit));
    EXPECT_EQ(marker->GetPointerDirection(), 4);

    const double pixel = mVertical->ValueToPixel(20.0);
    EXPECT_NEAR(marker->geometry().center().y(), pixel, 0.5);
    EXPECT_DOUBLE_EQ(marker->GetAnchorPixel(), pixel);
    const QImage image = Paint(*marker);
    // The line runs across the data area one pixel below the box's middle.
    const int row = int(std::lround(pixel)) + 1;
    EXPECT_GT(RedPixelsInRow(image, row), image.width() / 2) << row;
    EXPECT_LT(RedPixelsInRow(image, row - 6), image.width() / 4);
}

// Where each kind puts its box on a vertical axis and on a horizontal one, near and far.
TEST_F(SingleValueMarkerTest, EachKindPlacesItsBoxAndArrow)
{
    struct Case
    {
        int kind;
        bool horizontal;
        bool farSide;
        int direction;
        const char* place; // "centre", "below"/"above" the line, or "left"/"right" of it
    };
    const Case cases[] = {
        { 0, false, false, 4, "centre" },
        { 0, false, true, 3, "centre" },
        { 2, false, false, 1, "below" },
        { 3, false, false, 2, "above" },
        { 0, true, false, 1, "centre" },
        { 1, true, true, 2, "centre" },
        { 2, true, false, 4, "left" },
        { 3, true, false, 3, "right" },
    };
    for (const Case& test : cases) {
        ZLinearAxis* axis = test.horizontal ? mHorizontal : mVertical;
        axis->SetMirrored(test.farSide);
        auto marker = Marker(test.kind, 40.0, axis);
        // Lines lie on whole pixels, the value's own (the data area lies on whole pixels).
        const double pixel = std::round(axis->ValueToPixel(40.0));
        const QRectF box = marker->geometry();
        EXPECT_EQ(marker->GetPointerDirection(), test.direction) << test.kind << test.horizontal;
        const QString place = QString::fromLatin1(test.place);
        if (place == "centre")
            EXPECT_NEAR(test.horizontal ? box.center().x() : box.center().y(), pixel, 0.5) << test.kind;
        else if (place == "below")
            EXPECT_DOUBLE_EQ(box.top(), pixel);
        else if (place == "above")
            EXPECT_DOUBLE_EQ(box.bottom(), pixel);
        else if (place == "left")
            EXPECT_DOUBLE_EQ(box.right(), pixel);
        else
            EXPECT_DOUBLE_EQ(box.left(), pixel);
        axis->SetMirrored(false);
    }
}

// An overlay repainted unchanged lays its line down from a kept image: through changes of value,
// opacity and side it still draws what a new overlay drawing for the first time draws, on both axes.
TEST_F(SingleValueMarkerTest, ARepaintedMarkerDrawsWhatANewMarkerDraws)
{
    struct Look
    {
        const char* mName;
        double mValue;
        double mOpacity;
        bool mFarSide;
    };
    const Look looks[] = {
        { "first", 40.0, 1.0, false },
        { "moved", 40.37, 1.0, false },
        { "moved again", 61.2, 1.0, false },
        { "fainter", 61.2, 0.5, false },
        { "far side", 61.2, 0.5, true },
    };
    const auto paint = [this](ZSingleValueRenderer& marker) { return PaintInView(marker); };
    for (int kind : { int(ZSingleValueRenderer::HardThreshold), int(ZSingleValueRenderer::UpperLimit) }) {
        for (ZLinearAxis* axis : { mVertical, mHorizontal }) {
            auto marker = Marker(kind, looks[0].mValue, axis);
            for (const Look& look : looks) {
                SCOPED_TRACE(testing::Message()
                    << kind << (axis == mVertical ? " vertical " : " horizontal ") << look.mName);
                axis->SetMirrored(look.mFarSide);
                marker->SetOpacity(look.mOpacity);
                marker->SetValue(ZDataValue::MakeSet(look.mValue));
                marker->UpdateGeometry();
                auto fresh = Marker(kind, look.mValue, axis);
                fresh->SetOpacity(look.mOpacity);
                fresh->UpdateGeometry();
                const QImage expected = paint(*fresh);
                for (int repaint = 0; repaint < 3; ++repaint)
                    EXPECT_TRUE(paint(*marker) == expected) << repaint;
                EXPECT_TRUE(marker->GetLineImages().DrewFromImages());
            }
            axis->SetMirrored(false);
        }
    }
}

// A view repaints only its changed region: there a marker must draw every pixel it draws in a whole
// paint, also where the region meets no more than the antialiased edge of its arrow, and nothing
// elsewhere. Each drawn pixel near the arrow is repainted alone, then wide strips across the marker,
// then the marker's own repaint beside another area.
TEST_F(SingleValueMarkerTest, ARepaintOfARegionDrawsThereWhatAWholePaintDraws)
{
    const auto paint
        = [this](ZSingleValueRenderer& marker, const QRegion& region) { return PaintInView(marker, region); };
    struct Case
    {
        int kind;
        bool horizontal;
        bool band;
    };
    const Case cases[] = {
        { ZSingleValueRenderer::HardThreshold, false, false },
        { ZSingleValueRenderer::HardThreshold, true, false },
        { ZSingleValueRenderer::UpperLimit, false, false },
        { ZSingleValueRenderer::LowerLimit, true, false },
        { ZSingleValueRenderer::SoftThreshold, false, true },
        { ZSingleValueRenderer::SoftThreshold, true, true },
    };
    // Qt works a gradient's colours out along each run of pixels from the run's start, so a band whose
    // colours change along x may come out a step apart where the region starts its runs elsewhere.
    const auto Alike = [](QRgb drawn, QRgb expected, const Case& test) {
        if (!test.band || !test.horizontal || drawn == expected)
            return drawn == expected;
        return (drawn == 0xffffffff) == (expected == 0xffffffff)
            && std::abs(qRed(drawn) - qRed(expected)) <= 1 && std::abs(qGreen(drawn) - qGreen(expected)) <= 1
            && std::abs(qBlue(drawn) - qBlue(expected)) <= 1;
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << test.kind << (test.horizontal ? " horizontal" : " vertical"));
        auto marker = Marker(test.kind, 40.3, test.horizontal ? mHorizontal : mVertical);
        if (test.band) {
            marker->SetBandShown(true);
            marker->SetBandValues(ZDataValue::MakeSet(6.0));
        }
        const QImage whole = paint(*marker, QRegion());
        // The arrow's tip, in the image, and every pixel drawn within 30 pixels of it.
        QPointF tip;
        for (int y = 0; y < whole.height(); ++y) {
            for (int x = 0; x < whole.width(); ++x) {
                if (whole.pixel(x, y) != 0xffffffff && qRed(whole.pixel(x, y)) > 200
                    && qGreen(whole.pixel(x, y)) < 80
                    && (tip.isNull() || (test.horizontal ? y > tip.y() : x < tip.x())))
                    tip = QPointF(x, y);
            }
        }
        ASSERT_FALSE(tip.isNull());
        int checked = 0;
        for (int y = 0; y < whole.height(); ++y) {
            for (int x = 0; x < whole.width(); ++x) {
                if (whole.pixel(x, y) == 0xffffffff || QLineF(tip, QPointF(x, y)).length() > 20.0)
                    continue;
                const QImage one = paint(*marker, QRegion(x, y, 1, 1));
                ASSERT_TRUE(Alike(one.pixel(x, y), whole.pixel(x, y), test)) << x << "," << y;
                ++checked;
            }
        }
        EXPECT_GT(checked, 20);
        // Strips across the marker, apart from its arrow, and two of them at once.
        const QRect box = marker->mapRectToScene(marker->rect()).toAlignedRect().translated(20, 20);
        const QRect across = test.horizontal ? QRect(box.left() - 5, 60, box.width() + 10, 30)
                                             : QRect(300, box.top() - 5, 40, box.height() + 10);
        const QRect other = across.translated(test.horizontal ? QPoint(0, 120) : QPoint(150, 0));
        // As a view repaints a marker that changed: its bounds two pixels wider, and more elsewhere.
        const QRect changed = marker->mapRectToScene(marker->boundingRect())
                                  .toAlignedRect()
                                  .adjusted(-2, -2, 2, 2)
                                  .translated(20, 20);
        for (const QRegion& region : { QRegion(across), QRegion(across) + QRegion(other),
                 QRegion(changed)
                     + QRegion(other.translated(test.horizontal ? QPoint(0, 60) : QPoint(80, 0))) }) {
            const QImage part = paint(*marker, region);
            for (int y = 0; y < whole.height(); ++y) {
                for (int x = 0; x < whole.width(); ++x) {
                    const QRgb expected = region.contains(QPoint(x, y)) ? whole.pixel(x, y) : 0xffffffff;
                    ASSERT_TRUE(Alike(part.pixel(x, y), expected, test)) << x << "," << y;
                }
            }
        }
    }
}

TEST_F(SingleValueMarkerTest, CountDrawsNothingAndShowsAWholeNumber)
{
    auto marker = Marker(ZSingleValueRenderer::Count, 7.9);
    EXPECT_EQ(marker->GetName(), QStringLiteral("name"));
    EXPECT_EQ(marker->GetDisplayText(), QStringLiteral("SVR name: 7"));
    const QImage image = Paint(*marker);
    QImage white(image.size(), image.format());
    white.fill(Qt::white);
    EXPECT_EQ(image, white);

    marker->SetValue(ZDataValue::MakeSet(NaN));
    EXPECT_EQ(marker->GetDisplayText(), QStringLiteral("SVR name: 0"));
    marker->SetValue(ZDataValue::MakeSet(Infinity));
    EXPECT_FALSE(marker->GetDisplayText().isEmpty());

    auto unnamed = Marker(ZSingleValueRenderer::LowerLimit, 1.0, nullptr, QString());
    EXPECT_EQ(unnamed->GetName(), QStringLiteral("Lower Limit"));
}

TEST_F(SingleValueMarkerTest, SoftThresholdBandWidensAndShadesTheBox)
{
    auto marker = Marker(ZSingleValueRenderer::SoftThreshold, 50.0);
    marker->mBandShown = true;
    marker->SetBandValues(ZDataValue::MakeSet(20.0));
    const double band = 2.0 * mVertical->ValueSpanToPixels(20.0);
    EXPECT_NEAR(marker->GetBandPixels(), band, 0.01);
    EXPECT_NEAR(marker->geometry().height(), std::trunc(band), 1.0);

    const QImage image = Paint(*marker);
    const int x = image.width() - 30;
    const QRectF box = marker->geometry();
    const QColor middle = image.pixelColor(x, int(box.center().y()) - 8);
    const QColor edge = image.pixelColor(x, int(box.top()) + 3);
    // Redder (less green) along the middle than at the edge.
    EXPECT_LT(middle.green(), edge.green());
    EXPECT_LT(middle.green(), 200);
}

// Values and bands from outside: the marker stays inside the axis range and draws no band it cannot
// place; no pixel is ever made from a number that is not finite.
TEST_F(SingleValueMarkerTest, BadValuesAndBandsAreParkedOrLeftOut)
{
    struct Case
    {
        double value;
        double band;
        bool bandDrawn;
        const char* end; // "low", "high", "value"
    };
    const Case cases[] = {
        { NaN, 5.0, true, "low" },
        { -Infinity, 5.0, true, "low" },
        { Infinity, 5.0, true, "high" },
        { 50.0, NaN, false, "value" },
        { 50.0, -10.0, false, "value" },
        { 50.0, Infinity, false, "value" },
    };
    const double low = mVertical->ValueToPixel(0.0);
    const double high = mVertical->ValueToPixel(100.0);
    for (const Case& test : cases) {
        auto marker = Marker(ZSingleValueRenderer::SoftThreshold, test.value);
        marker->mBandShown = true;
        marker->SetBandValues(ZDataValue::MakeSet(test.band));
        const double anchor = marker->GetAnchorPixel();
        ASSERT_TRUE(std::isfinite(anchor)) << test.value;
        EXPECT_TRUE(std::isfinite(marker->geometry().top())) << test.value;
        const QString end = QString::fromLatin1(test.end);
        if (end == "low")
            EXPECT_NEAR(anchor, low, 40.0) << test.value;
        else if (end == "high")
            EXPECT_NEAR(anchor, high, 40.0) << test.value;
        else
            EXPECT_DOUBLE_EQ(anchor, mVertical->ValueToPixel(test.value));
        const QImage image = Paint(*marker);
        const QRectF box = marker->geometry();
        const int x = image.width() - 30;
        const int y = int(box.center().y()) - 8;
        const bool shaded = y >= 0 && y < image.height() && image.pixelColor(x, y) != QColor(Qt::white);
        EXPECT_EQ(shaded, test.bandDrawn) << test.value << " band " << test.band;
    }
}

TEST_F(SingleValueMarkerTest, RightToLeftMarksNegativeNumbers)
{
    QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    auto marker = Marker(ZSingleValueRenderer::HardThreshold, -3.0);
    const QString text = marker->GetDisplayText();
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    EXPECT_TRUE(text.contains(QString(QChar(0x200E)) + QLatin1Char('-'))) << text.toStdString();

    auto plain = Marker(ZSingleValueRenderer::HardThreshold, 3.0);
    EXPECT_FALSE(plain->GetDisplayText().contains(QChar(0x200E)));
    // Without units the label has the name and the value only.
    EXPECT_EQ(plain->GetDisplayText(), QStringLiteral("SVR name: ") + Formatted(3.0));
    // A name that holds a placeholder stays as written.
    plain->SetName(QStringLiteral("<b>%2</b>"));
    EXPECT_EQ(plain->GetDisplayText(), QStringLiteral("SVR <b>%2</b>: ") + Formatted(3.0));
}

// A constant in the repository followed by a data marker.
class SingleValueDataMarkerTest : public SingleValueMarkerTest
{
protected:
    static void SetUpTestSuite() { ZUnitGroups::Load(); }
    void SetUp() override
    {
        TemporaryStaging();
        ZDataRepository::CreateInstance();
        SingleValueMarkerTest::SetUp();
        mConstant = new ZExperimentalConstant(QUuid::createUuid(), true);
        mConstant->SetLongName(QStringLiteral("g"));
        ZDataRepository::Instance()->AddDataSource(mConstant);
    }
    void TearDown() override
    {
        mMarker.reset();
        ZDataRepository::DestroyInstance();
        SingleValueMarkerTest::TearDown();
    }
    void MakeMarker()
    {
        mMarker = std::make_unique<ZSingleValueDataRenderer>(mPlotArea->GetDataArea(), nullptr, mVertical,
            mPlotArea, QStringLiteral("ignored"), ZDataValue::MakeSet(0.0), 0, QColor(Qt::blue), 1.0, QFont(),
            mConstant);
    }
    QString Unit() const { return ZHWResourceInfo::Instance().GetUnitName(-1); }

    ZExperimentalConstant* mConstant = nullptr;
    std::unique_ptr<ZSingleValueDataRenderer> mMarker;
};

TEST_F(SingleValueDataMarkerTest, FollowsTheConstantsValueAndName)
{
    MakeMarker();
    ASSERT_NE(mMarker->GetBundle(), nullptr);
    EXPECT_TRUE(mMarker->IsSourceSubscribed());
    EXPECT_EQ(mMarker->GetDataToken().GetEUID(), mConstant->GetEUID());
    EXPECT_TRUE(mMarker->GetDisplayText().startsWith(QStringLiteral("SVR g: %1 ").arg(Formatted(0.0))))
        << mMarker->GetDisplayText().toStdString();

    mConstant->SetValue(ZDataValue::MakeSet(20.0));
    EXPECT_TRUE(mMarker->GetDisplayText().startsWith(QStringLiteral("SVR g: %1 ").arg(Formatted(20.0))))
        << mMarker->GetDisplayText().toStdString();
    EXPECT_NEAR(mMarker->GetAnchorPixel(), mVertical->ValueToPixel(20.0), 0.01);

    mConstant->SetLongName(QStringLiteral("gravity"));
    EXPECT_TRUE(mMarker->GetDisplayText().startsWith(QStringLiteral("SVR gravity: %1 ").arg(Formatted(20.0))))
        << mMarker->GetDisplayText().toStdString();

    ZDataSymbol symbol = mConstant->GetDataSymbol();
    symbol.SetColor(QColor(Qt::green).rgba());
    mConstant->SetDataSymbol(symbol);
    EXPECT_EQ(mMarker->mBaseColor, QColor(Qt::green));
}

// A 2D renderer whose dependent input is a constant draws it as a hard threshold of its own, which
// answers for the renderer's token and goes with the renderer.
TEST_F(SingleValueDataMarkerTest, ARendererOfAConstantDrawsItThroughAMarker)
{
    auto* bundle = dynamic_cast<ZData::IDataBundle2D*>(ZDataRepository::Instance()->CreateBundle2D(nullptr));
    ASSERT_NE(bundle, nullptr);
    bundle->SetInput(1, mConstant->GetDataToken());
    mConstant->SetValue(ZDataValue::MakeSet(30.0));
    auto* renderer = new ZTwoDimensionDataRender(mPlotArea->GetDataArea(), bundle, nullptr, nullptr,
        mHorizontal, mVertical, mPlotArea, nullptr, false, true);
    ZSingleValueDataRenderer* overlay = renderer->GetSingleValueRenderer();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->GetKind(), ZSingleValueRenderer::HardThreshold);
    EXPECT_TRUE(overlay->isVisible());
    EXPECT_EQ(renderer->GetDataToken().GetEUID(), mConstant->GetEUID());
    // The value the constant had before the renderer was made.
    EXPECT_NEAR(overlay->GetAnchorPixel(), mVertical->ValueToPixel(30.0), 0.01);

    mConstant->SetValue(ZDataValue::MakeSet(45.0));
    renderer->RefreshSingleValueOverlay();
    EXPECT_NEAR(overlay->GetAnchorPixel(), mVertical->ValueToPixel(45.0), 0.01);

    renderer->SetShown(false);
    EXPECT_FALSE(overlay->isVisible());
    delete renderer;
}

} // namespace
