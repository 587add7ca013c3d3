#include "_OrvikGUILib/CrossPlatform/widgets/ZTextElement.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextLineImage.h"
#include "tests/support/data/EnglishNumberTexts.h"
#include "tests/support/plot/FirstPixelDifference.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QGraphicsScene>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QRegion>
#include <QStyleOptionGraphicsItem>
#include <QTextLayout>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// The element drawn on a white image at origin: by its own paint, or afresh by drawText.
QImage PaintText(ZTextElement& element, QImage image, const QPointF& origin, bool afresh)
{
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(origin);
    if (afresh) {
        painter.setPen(element.GetColor());
        painter.setFont(element.font());
        QTextOption option = element.GetTextOption();
        option.setAlignment(element.GetAlignment());
        const double margin = element.GetMargin();
        painter.drawText(element.rect().adjusted(margin, margin, 0, 0), element.GetText(), option);
    } else {
        QStyleOptionGraphicsItem style;
        element.paint(&painter, &style, nullptr);
    }
    painter.end();
    return image;
}

const QChar RightToLeftMark(0x200F);

// An element in DejaVu Sans, so that sizes do not follow whatever font the machine picks.
class TextElementTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UseEnglishNumberTexts();
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(12);
        mElement.SetFont(font);
    }
    void TearDown() override { UseEnglishNumberTexts(); }

    int PixelSize() const { return mElement.font().pixelSize(); }
    // Whether the text fits the element's rectangle with its margin kept free all round.
    bool Fits(int pixelSize) const
    {
        QFont font = mElement.font();
        font.setPixelSize(pixelSize);
        const double margin = mElement.GetMargin();
        const QRectF inner = mElement.rect().adjusted(margin, margin, -margin, -margin);
        return inner.contains(
            QFontMetricsF(font).boundingRect(inner, int(mElement.GetAlignment()), mElement.GetText()));
    }

    ZTextElement mElement;
};

TEST_F(TextElementTest, ANegativeNumberInNativeDigitsGetsARightToLeftMark)
{
    const struct
    {
        bool mNativeDigits;
        QString mText;
        bool mMarked;
    } cases[] = {
        { true, QStringLiteral("-٥"), true },
        { true, QStringLiteral("-٥٫٢"), true },
        { true, QStringLiteral("-5"), false },
        { true, QStringLiteral("-"), false },
        { true, QStringLiteral("٥-"), false },
        { false, QStringLiteral("-٥"), false },
        { false, QStringLiteral("-5"), false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mNativeDigits << ' ' << c.mText.toStdString());
        UseProgramLanguage(QStringLiteral("enu"),
            c.mNativeDigits ? QLocale(QLocale::Arabic, QLocale::Egypt)
                            : QLocale(QLocale::English, QLocale::UnitedStates));
        ASSERT_EQ(ZLocaleSettings::UsesWesternDigits(), !c.mNativeDigits);
        mElement.SetText(c.mText);
        EXPECT_EQ(mElement.GetText(), c.mMarked ? RightToLeftMark + c.mText : c.mText);
    }
}

TEST_F(TextElementTest, FittingTheFontKeepsItWithinItsLimitsForAnySize)
{
    mElement.SetText(QStringLiteral("-12.345"));
    mElement.SetDisplayFlag(true);
    EXPECT_FALSE(mElement.IsAutoFitText());
    EXPECT_FALSE(mElement.IsAutoFitFont());
    const QSizeF sizes[] = { { 1, 1 }, { 3, 200 }, { 40, 12 }, { 120, 40 }, { 400, 90 }, { 2000, 30 },
        { 5000, 5000 }, { 60, 20 } };
    for (const QSizeF& size : sizes) {
        SCOPED_TRACE(testing::Message() << size.width() << " x " << size.height());
        mElement.resize(size);
        const int fitted = PixelSize();
        EXPECT_GE(fitted, 1);
        EXPECT_LE(fitted, 500);
        // The largest size that fits, unless a limit stopped it.
        if (fitted > 1)
            EXPECT_TRUE(Fits(fitted));
        if (fitted < 500)
            EXPECT_FALSE(Fits(fitted + 1));
    }
    const int settled = PixelSize();
    mElement.RefitText();
    EXPECT_EQ(PixelSize(), settled) << "a text that fills its element keeps its font";

    mElement.SetMaximumFontPixelSize(40);
    mElement.resize(5000, 5000);
    EXPECT_EQ(PixelSize(), 40);
    EXPECT_EQ(mElement.GetMaximumFontPixelSize(), 40);
}

// The fit leaves unmeasured a size that the text's measures at two other sizes put out of reach: rooms
// just around the text's measure at a whole size, bound by the width or the height, reached from a
// smaller and a larger font, in fonts with and without kerning, must still get the largest size that
// fits.
TEST_F(TextElementTest, FittingTheFontGivesTheLargestSizeThatFitsAtTheEdgesOfEachSize)
{
    mElement.SetDisplayFlag(true);
    const double margins = 2 * mElement.GetMargin();
    const QString families[] = { QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Serif"),
        QStringLiteral("DejaVu Sans Mono") };
    const QString texts[] = { QStringLiteral("-0.4912"), QStringLiteral("-.----"), QStringLiteral("440.0"),
        QStringLiteral("Hz"), QStringLiteral("W") };
    for (const QString& family : families) {
        for (const bool bold : { false, true }) {
            QFont font(family);
            font.setBold(bold);
            font.setKerning(!bold);
            font.setPixelSize(12);
            mElement.SetFont(font);
            for (const QString& text : texts) {
                mElement.SetText(text);
                for (const int edge : { 9, 17, 34, 47 }) {
                    font.setPixelSize(edge);
                    const QSizeF measure = QFontMetricsF(font).boundingRect(QRectF(), 0, text).size();
                    for (const bool byWidth : { true, false }) {
                        for (const double past : { -0.3, 0.0, 0.4, 1.2, 2.6 }) {
                            const QSizeF room = byWidth
                                ? QSizeF(measure.width() + past, measure.height() * 3)
                                : QSizeF(measure.width() * 3, measure.height() + past);
                            for (const int start : { 12, 62 }) {
                                SCOPED_TRACE(testing::Message()
                                    << family.toStdString() << (bold ? " bold " : " ") << text.toStdString()
                                    << " edge " << edge << (byWidth ? " width+" : " height+") << past
                                    << " from " << start);
                                mElement.resize(room + QSizeF(margins, margins));
                                SetFontPixelSize(&mElement, start);
                                mElement.RefitText();
                                const int fitted = PixelSize();
                                EXPECT_TRUE(Fits(fitted)) << fitted;
                                EXPECT_FALSE(Fits(fitted + 1)) << fitted;
                            }
                        }
                    }
                }
            }
        }
    }
}

TEST_F(TextElementTest, WithoutFittingTheFontAResizeLeavesIt)
{
    mElement.SetText(QStringLiteral("12.5"));
    mElement.resize(400, 200);
    EXPECT_EQ(PixelSize(), 12);
    mElement.SetDisplayFlag(true);
    mElement.SetText(QString());
    mElement.resize(300, 100);
    EXPECT_EQ(PixelSize(), 12) << "an empty text is not fitted";
}

TEST_F(TextElementTest, AutomaticSizesFollowTheTextAndKeepThePlace)
{
    mElement.setGeometry(QRectF(10.6, 20.2, 300, 100));
    mElement.SetText(QStringLiteral("Temperature"));
    const QSizeF text = mElement.TextRangeBoundingRect(0, mElement.GetText().size()).size();
    mElement.RefitFont();
    EXPECT_EQ(mElement.geometry(), QRectF(QPointF(10, 20), text));

    // Only the automatic side follows the text.
    mElement.setGeometry(QRectF(10, 20, 300, 100));
    mElement.SetAutoFitFont(false);
    mElement.SetAutoFitText(true);
    EXPECT_EQ(mElement.geometry(), QRectF(10, 20, text.width(), 100));
    mElement.setGeometry(QRectF(10, 20, 300, 100));
    mElement.SetAutoFitText(false);
    mElement.SetAutoFitFont(true);
    EXPECT_EQ(mElement.geometry(), QRectF(10, 20, 300, text.height()));
    mElement.RefitFont();
    EXPECT_EQ(mElement.geometry(), QRectF(10, 20, 300, text.height())) << "both must be automatic";

    // A font below three pixels is left alone.
    SetFontPixelSize(&mElement, 2);
    EXPECT_EQ(PixelSize(), 2);
    mElement.setGeometry(QRectF(10, 20, 300, 100));
    mElement.SetAutoFitText(true);
    EXPECT_EQ(mElement.geometry(), QRectF(10, 20, 300, 100));
}

TEST_F(TextElementTest, BoundingRectanglesAndSizeHintsIncludeTheMargin)
{
    mElement.SetText(QStringLiteral("Speed"));
    mElement.resize(200, 50);
    const QFontMetricsF metrics(mElement.font());
    const QRectF whole = metrics.boundingRect(mElement.rect(), Qt::AlignCenter, QStringLiteral("Speed"));
    EXPECT_EQ(mElement.TextBoundingRect(QStringLiteral("Speed")), whole.adjusted(-2, -2, 2, 2));
    const QRectF part = metrics.boundingRect(mElement.rect(), Qt::AlignCenter, QStringLiteral("pe"));
    EXPECT_EQ(mElement.TextRangeBoundingRect(1, 3), part.adjusted(-2, -2, 2, 2));
    EXPECT_TRUE(mElement.TextRangeBoundingRect(3, 1).isNull());

    const QSizeF preferred = metrics.boundingRect(QRectF(), Qt::AlignCenter, QStringLiteral("Speed")).size();
    EXPECT_EQ(mElement.effectiveSizeHint(Qt::PreferredSize), preferred + QSizeF(4, 4));
    EXPECT_EQ(mElement.effectiveSizeHint(Qt::MaximumSize), QSizeF(16777215, 16777215));
    EXPECT_EQ(mElement.effectiveSizeHint(Qt::MinimumSize), QSizeF(0, 0));
}

// The measured size is kept between changes; each change that moves the text must be seen.
TEST_F(TextElementTest, ThePreferredSizeFollowsEveryChangeOfTextFontMarginAndWrapping)
{
    const auto expected = [this](double margin, int flags) {
        const QRectF bounds
            = QFontMetricsF(mElement.font()).boundingRect(QRectF(), flags, mElement.GetText());
        return bounds.adjusted(-margin, -margin, margin, margin).size();
    };
    mElement.SetText(QStringLiteral("Speed"));
    EXPECT_EQ(mElement.effectiveSizeHint(Qt::PreferredSize), expected(2, Qt::AlignCenter));
    mElement.SetText(QStringLiteral("Acceleration of the cart"));
    EXPECT_EQ(mElement.effectiveSizeHint(Qt::PreferredSize), expected(2, Qt::AlignCenter));
    // Only an element on a scene hears a font change made through the widget's own call.
    QGraphicsScene scene;
    scene.addItem(&mElement);
    QCoreApplication::processEvents();
    QFont larger = mElement.font();
    larger.setPixelSize(30);
    mElement.setFont(larger);
    EXPECT_EQ(mElement.effectiveSizeHint(Qt::PreferredSize), expected(2, Qt::AlignCenter));
    scene.removeItem(&mElement);
    larger.setPixelSize(20);
    mElement.SetFont(larger);
    EXPECT_EQ(mElement.effectiveSizeHint(Qt::PreferredSize), expected(2, Qt::AlignCenter));
    mElement.SetMargin(7);
    EXPECT_EQ(mElement.effectiveSizeHint(Qt::PreferredSize), expected(7, Qt::AlignCenter));
    mElement.SetText(QStringLiteral("Acceleration of the cart\non two lines"));
    QTextOption wrapping;
    wrapping.setWrapMode(QTextOption::WordWrap);
    mElement.SetTextOption(wrapping);
    EXPECT_EQ(mElement.effectiveSizeHint(Qt::PreferredSize), expected(7, Qt::AlignCenter | Qt::TextWordWrap));
    mElement.SetAlignment(Qt::AlignLeft);
    EXPECT_EQ(mElement.effectiveSizeHint(Qt::PreferredSize), expected(7, Qt::AlignLeft | Qt::TextWordWrap));
}

// A text laid out once and drawn from its kept layout has the pixels of drawing it afresh, in every
// alignment, placed at any pixel fraction, cut by a rectangle too small, and after its text or font
// changed; its measure is that of the font's metrics.
TEST_F(TextElementTest, AKeptLayoutDrawsAndMeasuresWhatDrawingAfreshDoes)
{
    struct Look
    {
        const char* mText;
        Qt::Alignment mAlignment;
        double mMargin;
        QSizeF mExtra;
        QPointF mOrigin;
    };
    const Look looks[] = {
        { "Mean: 1.2345", Qt::AlignCenter, 2, QSizeF(0, 0), QPointF(10, 10) },
        { "Mean: 1.2346", Qt::AlignCenter, 2, QSizeF(0, 0), QPointF(10.37, 20.61) },
        { "Count: 1050", Qt::AlignLeft | Qt::AlignTop, 0, QSizeF(30, 9), QPointF(3.5, 7.25) },
        { "Count: 1100 ", Qt::AlignRight | Qt::AlignBottom, 4, QSizeF(13.3, 5.1), QPointF(40.9, 3.02) },
        { "Standard deviation: -0.0042", Qt::AlignCenter, 2, QSizeF(-25, -4), QPointF(6.6, 30.4) },
        { "\u00d8 12 \u00b5s", Qt::AlignHCenter | Qt::AlignBottom, 1, QSizeF(7, 3), QPointF(50.5, 50.5) },
        { "two\nlines", Qt::AlignCenter, 2, QSizeF(0, 0), QPointF(10, 10) },
        { "\u05e9\u05dc\u05d5\u05dd 12", Qt::AlignCenter, 2, QSizeF(0, 0), QPointF(10, 10) },
        { "-0.4912", Qt::AlignRight | Qt::AlignVCenter, 2, QSizeF(40.3, 12.7), QPointF(8.25, 4.5) },
        { "0.1234", Qt::AlignLeft | Qt::AlignVCenter, 2, QSizeF(-6.5, 3.3), QPointF(2, 2) },
        { "-.--", Qt::AlignRight | Qt::AlignBottom, 0, QSizeF(17, 0.4), QPointF(5, 5) },
    };
    const auto paint = [](ZTextElement& element, const QPointF& origin, bool afresh) {
        QImage image(260, 90, QImage::Format_ARGB32_Premultiplied);
        return PaintText(element, image, origin, afresh);
    };
    const struct
    {
        const char* mFamily;
        int mPixelSize;
        bool mKerning;
    } fonts[] = { { "DejaVu Sans", 12, true }, { "DejaVu Sans", 17, true }, { "DejaVu Sans", 34, false },
        { "Liberation Serif", 35, false } };
    for (const auto& face : fonts) {
        const int pixelSize = face.mPixelSize;
        QFont font(QString::fromLatin1(face.mFamily));
        font.setPixelSize(pixelSize);
        font.setKerning(face.mKerning);
        mElement.SetFont(font);
        mElement.SetColor(QColor(20, 60, 200));
        for (const Look& look : looks) {
            SCOPED_TRACE(testing::Message() << face.mFamily << " " << pixelSize << " " << look.mText);
            const QString text = QString::fromUtf8(look.mText);
            mElement.SetText(text);
            mElement.SetAlignment(look.mAlignment);
            mElement.SetMargin(look.mMargin);
            const QRectF bounds
                = QFontMetricsF(mElement.font()).boundingRect(QRectF(), int(look.mAlignment), text);
            EXPECT_EQ(mElement.effectiveSizeHint(Qt::PreferredSize),
                bounds.adjusted(-look.mMargin, -look.mMargin, look.mMargin, look.mMargin).size());
            mElement.resize(mElement.effectiveSizeHint(Qt::PreferredSize) + look.mExtra);
            // The fit of the text in the element is measured as the font's metrics measure it, in the
            // element's rectangle; another text than its own too.
            const QRectF placed = QFontMetricsF(mElement.font())
                                      .boundingRect(mElement.rect(), int(look.mAlignment), text)
                                      .adjusted(-look.mMargin, -look.mMargin, look.mMargin, look.mMargin);
            EXPECT_EQ(mElement.TextBoundingRect(text), placed);
            const QString other = text + QStringLiteral("7");
            EXPECT_EQ(mElement.TextBoundingRect(other),
                QFontMetricsF(mElement.font())
                    .boundingRect(mElement.rect(), int(look.mAlignment), other)
                    .adjusted(-look.mMargin, -look.mMargin, look.mMargin, look.mMargin));
            const QImage expected = paint(mElement, look.mOrigin, true);
            for (int repaint = 0; repaint < 2; ++repaint)
                EXPECT_TRUE(paint(mElement, look.mOrigin, false) == expected) << repaint;
        }
    }
}

// Elements showing the same text share its layout only where font, options and resolution are the
// same too: each measures and draws its own, whichever element laid the text out first.
TEST(TextElementSharingTest, ElementsWithTheSameTextMeasureAndDrawInTheirOwnFontsAndResolutions)
{
    const QString text = QStringLiteral("Count: 1050 AV");
    QFont base(QStringLiteral("DejaVu Sans"));
    base.setPixelSize(12);
    struct Variant
    {
        const char* mName;
        std::function<void(QFont&, QTextOption&)> mApply;
        int mDotsPerMeter;
    };
    const Variant variants[] = {
        { "same", [](QFont&, QTextOption&) {}, 3780 },
        { "larger", [](QFont& f, QTextOption&) { f.setPixelSize(17); }, 3780 },
        { "bold", [](QFont& f, QTextOption&) { f.setBold(true); }, 3780 },
        { "without kerning", [](QFont& f, QTextOption&) { f.setKerning(false); }, 3780 },
        { "in points", [](QFont& f, QTextOption&) { f.setPointSizeF(9.5); }, 3780 },
        { "design metrics", [](QFont&, QTextOption& o) { o.setUseDesignMetrics(true); }, 3780 },
        { "on a finer device", [](QFont& f, QTextOption&) { f.setPointSizeF(9.5); }, 7560 },
    };
    // Drawn by the element, or afresh by drawText, on an image of the resolution.
    const auto paint = [](ZTextElement& element, int dotsPerMeter, bool afresh) {
        QImage image(220, 60, QImage::Format_ARGB32_Premultiplied);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return PaintText(element, image, QPointF(3.25, 4.5), afresh);
    };
    for (const Variant& variant : variants) {
        SCOPED_TRACE(variant.mName);
        ZTextElement first;
        first.SetFont(base);
        first.SetText(text);
        first.resize(first.effectiveSizeHint(Qt::PreferredSize));
        paint(first, 3780, false);

        QFont font = base;
        QTextOption option = first.GetTextOption();
        variant.mApply(font, option);
        ZTextElement second;
        second.SetFont(font);
        second.SetTextOption(option);
        second.SetText(text);
        const QSizeF size = second.effectiveSizeHint(Qt::PreferredSize);
        EXPECT_EQ(size,
            QFontMetricsF(font)
                .boundingRect(QRectF(), int(second.GetAlignment()), text)
                .adjusted(-2, -2, 2, 2)
                .size());
        second.resize(size);
        EXPECT_TRUE(
            paint(second, variant.mDotsPerMeter, false) == paint(second, variant.mDotsPerMeter, true));
        EXPECT_TRUE(paint(first, 3780, false) == paint(first, 3780, true));
    }
}

// A box measures its text before it shows it, to see whether it fits on one line: the measure is the
// width an element then lays the same text out to, in whichever font, the one line laid out once.
TEST(TextElementSharingTest, ALineMeasuredBeforeAnElementShowsItIsTheElementsWidth)
{
    QFont base(QStringLiteral("DejaVu Sans"));
    base.setPixelSize(12);
    QFont bold = base;
    bold.setBold(true);
    QFont larger = base;
    larger.setPixelSize(17);
    const QString texts[] = { QStringLiteral("Mean: 12.5 s"), QStringLiteral("Count: 1050") };
    for (const QString& text : texts) {
        double widths[3] = {};
        int i = 0;
        for (const QFont& font : { base, bold, larger }) {
            SCOPED_TRACE(text.toStdString() + " " + font.toString().toStdString());
            const qreal measured = ZTextElement::LineWidth(text, font);
            ZTextElement element;
            element.SetFont(font);
            element.SetText(text);
            EXPECT_EQ(
                measured, element.effectiveSizeHint(Qt::PreferredSize).width() - 2 * element.GetMargin());
            EXPECT_NEAR(measured, QFontMetricsF(font).horizontalAdvance(text), 0.5);
            widths[i++] = measured;
        }
        EXPECT_LT(widths[0], widths[1]);
        EXPECT_LT(widths[0], widths[2]);
    }
    // A text of more than one plain line is measured by the font's metrics.
    const QString tabbed = QStringLiteral("Mean:\t12.5 s");
    EXPECT_EQ(ZTextElement::LineWidth(tabbed, base), QFontMetricsF(base).horizontalAdvance(tabbed));
}

TEST_F(TextElementTest, FlagsSetTheFontTheRotationAndWhatIsDrawn)
{
    mElement.SetBold(true);
    EXPECT_TRUE(mElement.IsBold());
    EXPECT_EQ(mElement.font().weight(), 75);
    mElement.SetBold(false);
    EXPECT_EQ(mElement.font().weight(), 50);
    mElement.SetRotated(true);
    EXPECT_EQ(mElement.rotation(), -90);
    mElement.SetRotated(false);
    EXPECT_EQ(mElement.rotation(), 0);

    // The frame in the element's colour around its rectangle, nothing there without it.
    mElement.SetText(QStringLiteral("x"));
    mElement.resize(40, 20);
    mElement.SetColor(Qt::red);
    auto drawn = [this] {
        QImage image(40, 30, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        QStyleOptionGraphicsItem option;
        mElement.paint(&painter, &option, nullptr);
        painter.end();
        return image;
    };
    EXPECT_EQ(QColor(drawn().pixel(0, 10)), QColor(Qt::white));
    mElement.SetFrameVisible(true);
    EXPECT_TRUE(mElement.IsFrameVisible());
    EXPECT_EQ(QColor(drawn().pixel(0, 10)), QColor(Qt::red));

    // The underline runs two pixels below the text's bounds.
    mElement.SetFrameVisible(false);
    mElement.SetText(QStringLiteral("xxxx"));
    mElement.resize(40, 30);
    const QRectF bounds
        = QFontMetrics(mElement.font()).boundingRect(QRect(0, 0, 40, 30), Qt::AlignCenter, "xxxx");
    const QPoint under(int(bounds.center().x()), int(bounds.bottom()) + 2);
    EXPECT_EQ(QColor(drawn().pixelColor(under)), QColor(Qt::white));
    mElement.SetUnderlined(true);
    EXPECT_TRUE(mElement.IsUnderlined());
    EXPECT_EQ(QColor(drawn().pixelColor(under)), QColor(Qt::red));
}

} // namespace

TEST(TextFitterTest, SizesAreClampedToTheLimitsAndMeasuredOnlyWithAnElement)
{
    ZTextElement element;
    const ZTextFitter fitter(&element, 3, 80);
    struct Case
    {
        float mSize;
        float mClamped;
        bool mInRange;
    };
    const Case cases[] = { { 2.f, 3.f, false }, { 3.f, 3.f, true }, { 40.5f, 40.5f, true },
        { 80.f, 80.f, true }, { 81.f, 80.f, false }, { -20.f, 20.f, false }, { -500.f, 80.f, false } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mSize);
        EXPECT_FLOAT_EQ(fitter.ClampSize(c.mSize), c.mClamped);
        EXPECT_EQ(fitter.IsInRange(c.mSize), c.mInRange);
    }
    EXPECT_EQ(fitter.GetFontPixelSize(), 12);
    EXPECT_EQ(ZTextFitter(nullptr, 1, 500).GetFontPixelSize(), 0);
    ZTextFitter orphan(nullptr, 1, 500);
    orphan.FitFontToRect(QStringLiteral("12"), Qt::AlignCenter);
    orphan.FitGeometryToText(true);
}

TEST_F(TextElementTest, ATextWithinFourTenthsOfAPercentOfItsRectangleKeepsItsFont)
{
    mElement.SetText(QStringLiteral("21.46"));
    const QRectF bounds = TextBoundingRect(
        mElement.font(), mElement.GetText(), mElement.GetAlignment(), QRectF(0, 0, 1000, 1000));
    mElement.SetDisplayFlag(true);
    // The text limits by its width here: the height has room to spare.
    struct Case
    {
        double mScale;
        bool mKept;
    };
    for (const Case& c :
        { Case { 1.003, true }, Case { 0.997, true }, Case { 1.2, false }, Case { 0.8, false } }) {
        SCOPED_TRACE(c.mScale);
        SetFontPixelSize(&mElement, 12);
        const double margins = 2 * mElement.GetMargin();
        mElement.resize(bounds.width() * c.mScale + margins, bounds.height() * 3 + margins);
        mElement.RefitText();
        EXPECT_EQ(PixelSize() == 12, c.mKept);
    }
    // An element without room keeps its last size.
    SetFontPixelSize(&mElement, 17);
    mElement.resize(0, 40);
    mElement.RefitText();
    EXPECT_EQ(PixelSize(), 17);
}

TEST(TextMeasureTest, ASubstringIsMeasuredLikeTheSameTextOnItsOwn)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(20);
    const QRectF area(0, 0, 300, 60);
    const QString text = QStringLiteral("-12345.678");
    EXPECT_EQ(SubstringBoundingRect(font, text, 1, 6, Qt::AlignLeft, area),
        TextBoundingRect(font, QStringLiteral("12345"), Qt::AlignLeft, area));
    EXPECT_EQ(SubstringBoundingRect(font, text, 0, text.size(), Qt::AlignRight, area),
        QFontMetricsF(font).boundingRect(area, Qt::AlignRight, text));
    EXPECT_TRUE(SubstringBoundingRect(font, text, 6, 2, Qt::AlignLeft, area).isNull());
}

namespace {

// Varying colours round a rectangle of one opaque colour, so that a pixel laid down outside the
// rectangle, or a glyph blended over anything but the colour, shows.
QImage TextLineTarget(QImage::Format format, const QRect& backdrop, QRgb colour)
{
    QImage image(260, 90, format);
    for (int y = 0; y < image.height(); ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            row[x] = backdrop.contains(x, y) ? colour
                                             : qRgb((x * 37) % 256, (y * 53) % 256, (x * 11 + y * 29) % 256);
    }
    return image;
}

// One unbroken line, as a text element lays it out.
std::shared_ptr<const QTextLayout> TextLineLaidOut(const QString& text, const QFont& font)
{
    auto layout = std::make_shared<QTextLayout>(text, font);
    layout->setCacheEnabled(true);
    layout->beginLayout();
    QTextLine line = layout->createLine();
    line.setLineWidth(0x01000000);
    line.setPosition(QPointF(0.0, 0.0));
    layout->endLayout();
    return layout;
}

struct TextLinePaint
{
    QImage mTarget;
    QPointF mPlace;
    QRegion mRepaint;
    QColor mPen;
    QFont mFont;

    // The line drawn as the caller draws it, or from its kept image (false where that was refused).
    QImage Drawn(const std::shared_ptr<const QTextLayout>& layout, const QRect& backdrop, QRgb colour,
        std::shared_ptr<const ZTextLineImage>* kept, bool* fromImage = nullptr) const
    {
        QImage image = mTarget;
        // As a view's repaint: the region is set before the painter begins.
        image.paintEngine()->setSystemClip(mRepaint);
        QPainter painter(&image);
        painter.translate(mPlace);
        painter.setPen(mPen);
        painter.setFont(mFont);
        const QPointF origin(3.0, 2.0);
        const bool laid = kept && ZTextLineImage::Draw(&painter, layout, origin, backdrop, colour, *kept);
        if (fromImage)
            *fromImage = laid;
        if (!laid)
            layout->lineAt(0).draw(&painter, origin);
        painter.end();
        image.paintEngine()->setSystemClip(QRegion());
        return image;
    }
};

// Over the colour a kept line has the pixels of drawing it, at every fraction of a pixel, in both
// 32-bit formats, cut by a repaint, in other fonts and colours, the first time and again. One kept
// image serves the whole table, so that an image kept for another line, place or colour would show.
TEST(ZTextLineImage, AKeptLineHasThePixelsOfDrawingItOverItsColour)
{
    QFont plain(QStringLiteral("DejaVu Sans"));
    plain.setPixelSize(12);
    QFont bold(QStringLiteral("DejaVu Sans"));
    bold.setPixelSize(15);
    bold.setBold(true);
    QFont italic(QStringLiteral("DejaVu Serif"));
    italic.setPixelSize(17);
    italic.setItalic(true);
    const struct
    {
        const char* mText;
        QFont mFont;
    } lines[]
        = { { "Count: 10250", plain }, { "Mean: -0.0327 V", bold }, { "fj Wg \u00c0\u00c9 (fl)", italic } };
    const QPointF places[] = { { 20.0, 30.0 }, { 20.25, 30.5 }, { 21.5, 29.85 }, { 20.8, 30.3 } };
    const QImage::Format formats[] = { QImage::Format_ARGB32_Premultiplied, QImage::Format_RGB32 };
    const QColor pens[] = { Qt::black, QColor(150, 20, 40) };
    const QRgb colours[] = { qRgb(255, 255, 255), qRgb(250, 240, 200) };
    const QRect backdrop(10, 20, 240, 50);
    std::shared_ptr<const ZTextLineImage> kept;
    for (const auto& line : lines) {
        const std::shared_ptr<const QTextLayout> layout
            = TextLineLaidOut(QString::fromUtf8(line.mText), line.mFont);
        for (const QPointF& place : places) {
            for (const QImage::Format format : formats) {
                for (int variant = 0; variant < 2; ++variant) {
                    const QRgb colour = colours[variant];
                    // A repaint across the line's middle, or none.
                    const QRegion repaint
                        = variant == 0 ? QRegion() : QRegion(0, 36, 260, 5) + QRegion(60, 0, 9, 90);
                    const TextLinePaint paint { TextLineTarget(format, backdrop, colour), place, repaint,
                        pens[variant], line.mFont };
                    SCOPED_TRACE(QStringLiteral("%1 at (%2, %3), format %4, variant %5")
                                     .arg(QString::fromUtf8(line.mText))
                                     .arg(place.x())
                                     .arg(place.y())
                                     .arg(int(format))
                                     .arg(variant)
                                     .toStdString());
                    const QImage expected = paint.Drawn(layout, backdrop, colour, nullptr);
                    for (const char* time : { "made", "again" }) {
                        SCOPED_TRACE(time);
                        bool fromImage = false;
                        const QImage actual = paint.Drawn(layout, backdrop, colour, &kept, &fromImage);
                        EXPECT_TRUE(fromImage);
                        EXPECT_EQ(FirstPixelDifference(actual, expected).toStdString(), "");
                    }
                }
            }
        }
    }
}

// Where the line's pixels would leave the colour's rectangle, or the target is no plain one, nothing
// is laid down and the caller draws the line itself.
TEST(ZTextLineImage, ALineReachingPastItsColourOrOnAnotherTargetIsLeftToTheCaller)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    const std::shared_ptr<const QTextLayout> layout = TextLineLaidOut(QStringLiteral("Maximum: 1020"), font);
    const QRgb white = qRgb(255, 255, 255);
    const QRect narrow(10, 20, 40, 50);
    const TextLinePaint paint { TextLineTarget(QImage::Format_ARGB32_Premultiplied, narrow, white),
        QPointF(20.0, 30.0), QRegion(), Qt::black, font };
    std::shared_ptr<const ZTextLineImage> kept;
    bool fromImage = true;
    const QImage actual = paint.Drawn(layout, narrow, white, &kept, &fromImage);
    EXPECT_FALSE(fromImage);
    EXPECT_EQ(FirstPixelDifference(actual, paint.Drawn(layout, narrow, white, nullptr)).toStdString(), "");

    // Unpremultiplied pixels blend otherwise; a half-transparent painter too.
    const QRect wide(10, 20, 240, 50);
    TextLinePaint straight { TextLineTarget(QImage::Format_ARGB32, wide, white), QPointF(20.0, 30.0),
        QRegion(), Qt::black, font };
    straight.Drawn(layout, wide, white, &kept, &fromImage);
    EXPECT_FALSE(fromImage);
    QImage image = TextLineTarget(QImage::Format_ARGB32_Premultiplied, wide, white);
    QPainter painter(&image);
    painter.setOpacity(0.5);
    painter.setPen(Qt::black);
    EXPECT_FALSE(ZTextLineImage::Draw(&painter, layout, QPointF(20.0, 30.0), wide, white, kept));
    // A colour that is not opaque is no backdrop.
    painter.setOpacity(1.0);
    EXPECT_FALSE(
        ZTextLineImage::Draw(&painter, layout, QPointF(20.0, 30.0), wide, qRgba(255, 255, 255, 200), kept));
}

} // namespace
