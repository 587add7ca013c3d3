// MeltTempWidget: the picture of the heating profile, temperature against the estimated time.
#include "CrossPlatform/sensortools/MeltTempStepKind.h"
#include "CrossPlatform/sensortools/MeltTempWidget.h"
#include "framework/core/language/ZResourceManager.h"
#include "hardware/catalog/ZHWResourceInfo.h"

#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>

#include <cmath>

namespace {
constexpr int PreviewMinutesText = 42383;
constexpr int PreviewMarkSize = 12;
// The estimate, the curve and the running band all start from this temperature, so that they agree
// on times and positions.
constexpr double PreviewFromTemperature = 25.0;

// Turns seconds and degrees into pixels of the picture. The strip left of mLeft is kept free for
// the temperature labels.
struct PreviewScale
{
    int mLeft = 50;
    double mSeconds = MeltTempProfile::EmptySpanS;
    double mBottom = -25.0;
    double mTop = 375.0;
    int mWidth = 0;
    int mHeight = 0;

    // Second 0 falls on mLeft and the full span on the right edge. With a width of 450, a left
    // edge of 50 and a span of 1200, second 600 lands on 600 * 400 / 1200 + 50 = 250.
    int X(double seconds) const { return int(std::lround(seconds * (mWidth - mLeft) / mSeconds + mLeft)); }
    int Y(double temperature) const
    {
        // Pixel rows count downward, so mTop maps to 0 and mBottom to the height. For -25 to 375
        // on 400 pixels, 25 degrees lands on 400 * (1 - 50 / 400) = 350.
        return int(std::lround(mHeight * (1.0 - (temperature - mBottom) / (mTop - mBottom))));
    }
};

PreviewScale MakePreviewScale(const QPaintDevice& device, int left, int seconds, double bottom, double top)
{
    PreviewScale scale;
    scale.mLeft = left;
    // A span of no time would divide by zero; it is drawn like a profile without heating steps.
    scale.mSeconds = seconds > 0 ? seconds : MeltTempProfile::EmptySpanS;
    scale.mBottom = bottom;
    // An empty or inverted range is widened to one degree, because Y divides by it.
    scale.mTop = top > bottom ? top : bottom + 1.0;
    scale.mWidth = device.width();
    scale.mHeight = device.height();
    return scale;
}

// A mark run is drawn downward from the anchor, one 12 by 12 square each.
void DrawPreviewMarks(QPainter& painter, const QList<int>& kinds, QPoint anchor)
{
    for (int k = 0; k < kinds.size(); ++k) {
        // The first square is centred on the anchor: for an anchor at y 100 the squares begin at
        // 94, 106, 118 and so on.
        const QRect square(anchor.x() - PreviewMarkSize / 2,
            anchor.y() - PreviewMarkSize / 2 + PreviewMarkSize * k, PreviewMarkSize, PreviewMarkSize);
        switch (kinds[k]) {
        case MeltTempStepKind::Prompt:
            painter.setPen(Qt::black);
            painter.setBrush(Qt::white);
            // A radius of half the side turns the square into a circle.
            painter.drawRoundedRect(square, PreviewMarkSize / 2, PreviewMarkSize / 2);
            painter.drawText(
                QPoint(anchor.x() - 3, anchor.y() + 4 + PreviewMarkSize * k), QStringLiteral("?"));
            break;
        case MeltTempStepKind::SnapshotsOn:
            painter.setPen(Qt::green);
            painter.setBrush(Qt::green);
            painter.drawRoundedRect(square, PreviewMarkSize / 2, PreviewMarkSize / 2);
            break;
        default:
            painter.setPen(Qt::red);
            painter.setBrush(Qt::red);
            painter.drawRect(square);
            break;
        }
    }
    // The brush is reset so that later shapes are not filled; the pen stays changed, and callers
    // set their own.
    painter.setBrush(Qt::NoBrush);
}
} // namespace

// The order of painting matters: the white fill covers the whole picture, the band of the running
// step comes next, and the grid and labels go on top so that the band does not hide them.
void MeltTempWidget::DrawGraphFrame(QPainter& painter, int left, int seconds, double bottom, double top)
{
    QPaintDevice& device = *painter.device();
    const PreviewScale scale = MakePreviewScale(device, left, seconds, bottom, top);
    const int width = scale.mWidth;
    const int height = scale.mHeight;
    painter.fillRect(0, 0, width, height, Qt::white);

    const QStringList steps = MeltTempProfile::Steps(GetProfileString());
    if (mRunningStep >= 0 && mRunningStep < steps.size()) {
        // The band starts where the steps before the running one end, with the temperature they reach.
        double before = 0.0;
        double temperature = PreviewFromTemperature;
        for (int i = 0; i < mRunningStep; ++i) {
            const MeltTempProfile::StepInfo info = GetStepInfo(steps[i], temperature);
            // Only heating and holding steps take time, so prompts and snapshot steps do not move
            // the band.
            if (info.mKind == MeltTempStepKind::Ramp || info.mKind == MeltTempStepKind::HeatTo) {
                before += info.mSeconds;
                // The temperature reached is handed to GetStepInfo as the start of the next step.
                temperature = info.mTarget;
            } else if (info.mKind == MeltTempStepKind::Hold) {
                before += info.mSeconds;
            }
        }
        const MeltTempProfile::StepInfo running = GetStepInfo(steps[mRunningStep], temperature);
        const bool timed = running.mKind == MeltTempStepKind::Ramp
            || running.mKind == MeltTempStepKind::HeatTo || running.mKind == MeltTempStepKind::Hold;
        const double length = timed ? running.mSeconds : 0.0;
        // The same proportion as in PreviewScale::X, but cut to a whole pixel instead of rounded.
        const int x = int(left + (width - left) * before / scale.mSeconds);
        painter.setPen(Qt::darkYellow);
        // A step without duration would give a band of no width, so it is marked with a line.
        if (length > 0.0)
            painter.fillRect(x, 0, int(length * (width - left) / scale.mSeconds), height, Qt::darkYellow);
        else
            painter.drawLine(x, 0, x, height);
    }

    painter.setPen(Qt::darkGray);
    painter.drawLine(left, 0, left, scale.Y(0.0));
    for (int degrees = 0; degrees <= 350; degrees += 50)
        painter.drawLine(left, scale.Y(degrees), width, scale.Y(degrees));

    painter.setPen(Qt::black);
    painter.drawText(QPoint(0, height - 20), FormatIntWithUnit(0, DegreesUnit));
    painter.drawText(QPoint(0, scale.Y(350.0) + 5), FormatIntWithUnit(350, DegreesUnit));
    // Whole minutes only: a span of 1250 seconds reads 20.
    const QString minutes = ZResourceManager::GetString(PreviewMinutesText)
                                .arg(QString::number(int(scale.mSeconds) / 60),
                                    ZHWResourceInfo::Instance().GetUnitName(MinutesUnit));
    // Moved left when it would be cut by the picture's edge.
    const int labelX = qMin(width - 50, width - painter.fontMetrics().horizontalAdvance(minutes) - 1);
    // The label never starts left of the axis, even if its text is too wide for the space.
    painter.drawText(QPoint(qMax(left, labelX), height - 15), minutes);
}

// Estimates the whole profile first, because the time axis must be scaled before the first line
// can be placed. It then walks through the steps, each line starting where the last one ended.
void MeltTempWidget::DrawProfileGraph()
{
    QPixmap picture(PreviewSize, PreviewSize);
    QPainter painter(&picture);
    const QString profile = GetProfileString();
    const QStringList steps = MeltTempProfile::Steps(profile);
    const MeltTempProfile::Estimate estimate
        = MeltTempProfile::EstimateSteps(steps, int(steps.size()), PreviewFromTemperature);
    // Without a target temperature there is no curve to draw, so the picture is the frame alone
    // over the default span.
    if (!estimate.mHasTargets) {
        DrawGraphFrame(painter, PreviewLeft, MeltTempProfile::EmptySpanS, PreviewBottom, PreviewTop);
        painter.end();
        mPreviewLabel->setPixmap(picture);
        return;
    }
    DrawGraphFrame(painter, PreviewLeft, estimate.mSeconds, PreviewBottom, PreviewTop);
    // Built from the same values as the frame above, so the curve fits its grid.
    const PreviewScale scale
        = MakePreviewScale(picture, PreviewLeft, estimate.mSeconds, PreviewBottom, PreviewTop);
    QPoint pen(PreviewLeft, scale.Y(PreviewFromTemperature));
    double temperature = PreviewFromTemperature;
    double elapsed = 0.0;
    // Marks wait here until the next line is drawn and are then painted over its start; drawn at
    // once, they would be crossed by that line.
    QList<int> pending;
    for (int i = 0; i < steps.size(); ++i) {
        const MeltTempProfile::StepInfo info = GetStepInfo(steps[i], temperature);
        QPoint end = pen;
        switch (info.mKind) {
        case MeltTempStepKind::Ramp:
        case MeltTempStepKind::HeatTo:
            elapsed += info.mSeconds;
            end = QPoint(scale.X(elapsed), scale.Y(info.mTarget));
            temperature = info.mTarget;
            break;
        case MeltTempStepKind::Hold:
            elapsed += info.mSeconds;
            // A hold keeps the height of the pen and only moves on in time. After a ramp of 1200
            // seconds, a hold of 600 ends at 1800.
            end = QPoint(scale.X(elapsed), pen.y());
            break;
        case MeltTempStepKind::Prompt:
        case MeltTempStepKind::SnapshotsOn:
            pending << info.mKind;
            // Skips the drawing below, so the pen stays where it is and several marks in a row
            // share one anchor.
            continue;
        default:
            pending << MeltTempStepKind::SnapshotsOff;
            continue;
        }
        painter.setPen(Qt::red);
        painter.drawLine(pen, end);
        // The exchange empties the list as it hands it over, so each mark is drawn once.
        DrawPreviewMarks(painter, std::exchange(pending, {}), pen);
        pen = end;
    }
    // Marks behind the last timed step have no line to follow them and are drawn at the end of the
    // curve; an empty list draws nothing.
    DrawPreviewMarks(painter, pending, pen);
    // Painting has to end before the picture is passed to the label.
    painter.end();
    mPreviewLabel->setPixmap(picture);
}
