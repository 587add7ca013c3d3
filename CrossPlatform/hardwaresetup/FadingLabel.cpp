/*
 * Fades a note in by raising one alpha value for background and text. FadeIn starts the timer,
 * each tick asks for a repaint, and paintEvent draws with the current alpha, raises it and stops
 * the timer at the end.
 */
#include "CrossPlatform/hardwaresetup/FadingLabel.h"

#include "framework/core/events/ZTwoArgDelegate.h"

#include <QPaintEvent>
#include <QPainter>

FadingLabel::FadingLabel(QWidget* parent)
    : QLabel(parent)
    , mBackground(QStringLiteral("#FFFFAA"))
{
    setObjectName(QStringLiteral("FadingLabel"));
    setContentsMargins(5, 5, 5, 5);
    setWordWrap(true);
    // paintEvent draws the text as it stands, so the label must not measure it as rich text.
    setTextFormat(Qt::PlainText);
    mTimer.Elapsed.AddHandler(ZTwoArgDelegate(this, &FadingLabel::OnStep));
}

FadingLabel::~FadingLabel()
{
    // Names the same object and method as the constructor; change the two together.
    mTimer.Elapsed.RemoveHandler(ZTwoArgDelegate(this, &FadingLabel::OnStep));
}

void FadingLabel::FadeIn()
{
    // Reset before show, so the first painting is fully transparent.
    mAlpha = 0;
    mTimer.SetInterval(StepMs);
    mTimer.Start();
    show();
}

void FadingLabel::OnStep(ZTimer&, ZTimerElapsedEventArgs&)
{
    update();
}

void FadingLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setBackgroundMode(Qt::TransparentMode);
    QColor background = mBackground;
    // The sum can pass 255, hence the bounds. An interval of 50 and a fade of 1000 add 12 per
    // repaint and reach 264 after 22.
    background.setAlpha(qBound(0, mAlpha, 255));
    painter.fillRect(rect(), background);
    const QRect textBox = painter.boundingRect(rect(), Qt::TextWordWrap, text());
    QColor pen = palette().color(QPalette::Active, QPalette::WindowText);
    pen.setAlpha(qBound(0, mAlpha, 255));
    painter.setPen(pen);
    painter.drawText(QRectF(textBox.adjusted(5, 5, 5, 5)), text(), QTextOption());
    // Each repaint is one step of the fade; the last one leaves the note opaque.
    mAlpha += mTimer.GetInterval() * 255 / mFadeMs;
    if (mAlpha > 254)
        mTimer.Stop();
}
