/*
 * Fits a title under a centred picture, paints both and asks for the file to be opened on a left
 * press. TextHeight and TextWidth here measure one unwrapped line without margins, and the
 * inherited TextRect picks them up. FitText uses them to shrink the font and, for longer titles,
 * writes a line break into mText, which paint then draws; it needs the image and item sizes set
 * first.
 */
#include "CrossPlatform/workbook/ESQuickStartItem.h"

#include "CrossPlatform/workbook/StartScreenFonts.h"

#include <QFontMetricsF>
#include <QGraphicsSceneMouseEvent>
#include <QIcon>
#include <QPainter>

#include <cmath>

namespace {

constexpr double QuickStartFitTolerance = 2.2e-16;

int LettersOf(const QStringList& words, int from, int to)
{
    int count = 0;
    for (int i = from; i <= to; ++i)
        count += words.at(i).size();
    return count;
}

} // namespace

ESQuickStartItem::ESQuickStartItem(const QuickStartEntry& entry, QGraphicsItem* parent, QGraphicsScene* scene)
    : ESItem(parent, scene)
    , mEntry(entry)
{
    mFont = StartScreenFonts::CaptionFont();
}

QRectF ESQuickStartItem::ImageRect() const
{
    const QRectF box = boundingRect();
    return QRectF(box.left() + (box.width() - mImageSize.width()) / 2, box.top(), mImageSize.width(),
        mImageSize.height());
}

double ESQuickStartItem::TextHeight(const QString&, const QRectF&, const QFont& font) const
{
    return QFontMetricsF(font).height();
}

double ESQuickStartItem::TextWidth(const QString& text, const QRectF&, const QFont& font) const
{
    return QFontMetricsF(font).horizontalAdvance(text);
}

void ESQuickStartItem::FitText()
{
    int minimum = 0;
    int size = FontSize(mFont, minimum);
    const int margin = TextMargin();
    const QRectF rect = TextRect().adjusted(margin, 0, -margin, 0);
    if (rect.width() <= 0)
        return;
    const QStringList words = mText.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const int spaces = mText.count(QLatin1Char(' '));
    if (spaces < 2) {
        double width = TextWidth(mText, rect, mFont);
        // A title with one space can wrap there, so it is allowed up to two lines' width; without
        // a space it has to fit in one.
        double budget = spaces == 0 ? 1 : std::min(2.0, std::ceil(width / rect.width()));
        budget = std::max(1.0, budget);
        while (width - rect.width() * budget > QuickStartFitTolerance && size > minimum) {
            SetFontSize(mFont, --size);
            width = TextWidth(mText, rect, mFont);
        }
        return;
    }
    // A title that already fits stays on one line at its full size.
    if (TextWidth(mText, rect, mFont) <= rect.width() || words.size() < 2)
        return;
    // The split whose two lines differ least in letters; the first of equals wins.
    int best = 0;
    int bestDifference = std::numeric_limits<int>::max();
    // Spaces do not count as letters. For "Free Fall Acceleration" the first split compares 4
    // letters with 16 and the second 8 with 12, so the break goes before the last word.
    for (int i = 0; i + 1 < words.size(); ++i) {
        const int difference
            = std::abs(LettersOf(words, 0, i) - LettersOf(words, i + 1, int(words.size()) - 1));
        if (difference < bestDifference) {
            bestDifference = difference;
            best = i;
        }
    }
    const QString first = words.mid(0, best + 1).join(QLatin1Char(' '));
    const QString second = words.mid(best + 1).join(QLatin1Char(' '));
    // From here on GetText returns the title with the break in it.
    mText = first + QLatin1Char('\n') + second;
    // The lines are measured separately, and int() drops the fraction, so a line of 100.9 still
    // passes in a width of 100.
    while ((int(TextWidth(first, rect, mFont)) > rect.width()
               || int(TextWidth(second, rect, mFont)) > rect.width())
        && size > minimum)
        SetFontSize(mFont, --size);
}

void ESQuickStartItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    PreparePainter(*painter, mHoverOpacity);
    painter->setBrush(Qt::NoBrush);
    // The outline pen is kept because the text pen replaces it before the picture's frames are
    // drawn.
    const QPen outline = painter->pen();
    painter->setFont(mFont);
    painter->setPen(mTextPen);
    const QRectF text = TextRect();
    painter->drawText(text, int(Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap), mText);
    const QRectF picture = ImageRect();
    if (picture.width() > 0 && picture.height() > 0) {
        painter->setPen(outline);
        painter->drawRect(picture);
        const QRect inner = picture.toRect().adjusted(4, 4, -4, -4);
        painter->drawRect(inner);
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        QIcon(mEntry.mImagePath).paint(painter, inner, Qt::AlignCenter);
    } else {
        painter->drawRect(text);
    }
}

void ESQuickStartItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !mScene || !ItemRect().contains(event->pos())) {
        // Ignoring the press lets the scene offer it to an item below.
        event->ignore();
        return;
    }
    emit OpenQuickstartFile(mEntry.mFilePath);
}
