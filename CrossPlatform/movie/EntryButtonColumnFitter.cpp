#include "CrossPlatform/movie/EntryButtonColumnFitter.h"

#include "_OrvikGUILib/CrossPlatform/widgets/ZTextButton.h"

#include <QEvent>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGraphicsLayout>
#include <QGraphicsWidget>

#include <algorithm>
#include <cmath>

namespace {

// Below this the texts cannot be read anyway; the column is then cut rather than shrunk further.
constexpr int SmallestButtonPixelSize = 7;
// Room kept at the top of the holder for the tool bar a selected display shows over its own top.
constexpr double ToolBarRoom = 24;

} // namespace

EntryButtonColumnFitter::EntryButtonColumnFitter(
    QGraphicsWidget* holder, const QList<ZTextButton*>& buttons, double spacing)
    : QObject(holder)
    , mHolder(holder)
    , mSpacing(spacing)
{
    for (ZTextButton* button : buttons)
        mButtons.append(button);
    if (!buttons.isEmpty()) {
        mFont = buttons.first()->font();
        mMargin = buttons.first()->GetMargin();
    }
    if (mFont.pixelSize() <= 0)
        mFont.setPixelSize(QFontInfo(mFont).pixelSize());
    holder->installEventFilter(this);
    // The holder is one page of the display, which the display's own size bounds.
    if (QGraphicsWidget* display = holder->parentWidget())
        display->installEventFilter(this);
}

bool EntryButtonColumnFitter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::GraphicsSceneResize)
        Fit();
    return QObject::eventFilter(watched, event);
}

double EntryButtonColumnFitter::ScaleFor(double width, double height) const
{
    const QFontMetricsF metrics(mFont);
    const double line = metrics.height();
    int count = 0;
    double scale = 1.0;
    for (const ZTextButton* button : mButtons) {
        if (!button)
            continue;
        ++count;
        // The text, the square icon of the button's height and the margins beside both, which all
        // shrink with the font.
        const double needed = ZTextElement::LineWidth(button->GetText(), mFont) + line + 5 * mMargin;
        if (needed > 0)
            scale = std::min(scale, (width - 2 * mSpacing) / needed);
    }
    if (count == 0 || line <= 0)
        return 1.0;
    const double column = count * (line + 2 * mMargin);
    const double room = height - ToolBarRoom - (count + 1) * mSpacing;
    return std::max(0.0, std::min(scale, room / column));
}

void EntryButtonColumnFitter::Fit()
{
    const QGraphicsWidget* display = mHolder->parentWidget();
    QSizeF size = mHolder->size();
    if (display)
        size = size.boundedTo(display->size());
    if (size.isEmpty())
        return;
    const double scale = ScaleFor(size.width(), size.height());
    QFont font = mFont;
    const int largest = mFont.pixelSize();
    font.setPixelSize(std::max(SmallestButtonPixelSize, std::min(largest, int(std::floor(largest * scale)))));
    const double margin = std::max(1.0, std::floor(mMargin * std::min(1.0, scale)));
    bool changed = false;
    for (ZTextButton* button : qAsConst(mButtons)) {
        if (!button)
            continue;
        changed = changed || button->GetMargin() != margin || button->font() != font;
        if (button->GetMargin() != margin)
            button->SetMargin(margin);
        if (button->font() != font)
            button->SetFont(font);
        // A button's icon is a square of its height as it stands, which its size hint keeps: the
        // button is given the height of its new text first.
        const double height = std::ceil(QFontMetricsF(font).height() + 2 * margin);
        if (button->size().height() > height)
            button->resize(button->size().width(), height);
    }
    // The page kept the width its larger buttons asked for: the display lays its pages out again.
    if (changed && display && display->layout())
        display->layout()->invalidate();
}
