/*
 * Shows the time since Start on a plate that the timer refreshes at each tick. Every tick computes
 * the time from the stored start instead of adding up intervals, so late or dropped ticks cause no
 * drift. The plate belongs to the page and the text to the plate; the clock deletes neither, and
 * its destructor does not touch them.
 */
#include "CrossPlatform/movie/RecordingClock.h"

#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/format/ZTimeFormatter.h"
#include "framework/core/timing/ZTimeSource.h"

#include <QBrush>
#include <QFont>
#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsWidget>
#include <QPen>

namespace {
constexpr int ClockMargin = 6;
constexpr int ClockPadding = 3;
constexpr int ClockPointSize = 12;
} // namespace

RecordingClock::RecordingClock(QGraphicsWidget* page)
    : mPage(page)
    , mText(new QGraphicsSimpleTextItem)
{
    // A dark plate under a white text: readable over any picture.
    auto* plate = new QGraphicsRectItem(page);
    plate->setBrush(QColor(0, 0, 0, 160));
    plate->setPen(Qt::NoPen);
    plate->setZValue(1000);
    plate->setVisible(false);
    // As a child of the plate the text moves, shows and hides with it, so the other methods only
    // switch the plate.
    mText->setParentItem(plate);
    QFont font = mText->font();
    font.setPointSize(ClockPointSize);
    font.setBold(true);
    mText->setFont(font);
    mText->setBrush(Qt::white);
    mTimer.SetInterval(TickMs);
    mTimer.Elapsed.AddHandler(ZTwoArgDelegate(this, &RecordingClock::OnTick));
}

RecordingClock::~RecordingClock()
{
    mTimer.Stop();
    mTimer.Elapsed.RemoveHandler(ZTwoArgDelegate(this, &RecordingClock::OnTick));
    // The plate stays with the page, which deletes it.
}

void RecordingClock::Start()
{
    // Each start counts from zero again. The text is reset before the plate appears, so the time
    // of the previous take is not seen.
    mStartNs = ZTimeSource::NowNs();
    Show(0);
    mText->parentItem()->setVisible(true);
    mTimer.Start();
}

void RecordingClock::Stop()
{
    mTimer.Stop();
    mText->parentItem()->setVisible(false);
}

bool RecordingClock::IsShown() const
{
    return mText->parentItem()->isVisible();
}

QString RecordingClock::GetText() const
{
    return mText->text();
}

void RecordingClock::OnTick(ZTimer&, ZTimerElapsedEventArgs&)
{
    // Nanoseconds become whole milliseconds, the rest cut off: 1234567890 ns gives 1234.
    Show((ZTimeSource::NowNs() - mStartNs) / 1000000);
}

void RecordingClock::Show(qint64 milliseconds)
{
    mText->setText(ZTimeFormatter(1, 2).FormatTime(milliseconds));
    Place();
}

void RecordingClock::Place()
{
    // The plate is fitted to the text first, as its position depends on its size. A text of 80 by
    // 20 gives a plate of 86 by 26, placed at 548, 448 on a page of 640 by 480.
    auto* plate = static_cast<QGraphicsRectItem*>(mText->parentItem());
    const QRectF text = mText->boundingRect();
    mText->setPos(ClockPadding, ClockPadding);
    plate->setRect(0, 0, text.width() + 2 * ClockPadding, text.height() + 2 * ClockPadding);
    const QSizeF page = mPage->size();
    plate->setPos(page.width() - plate->rect().width() - ClockMargin,
        page.height() - plate->rect().height() - ClockMargin);
}
