/*
 * Lays a darkened frame with a pointer over the shown page, houses the instrument display in its
 * inner frame and keeps the experiment settings used for calibrating. Those settings are created
 * with the container if they are missing and deleted with it, and the sensor methods work on them
 * alone. The docked display is looked up in the inner frame at each use instead of being
 * remembered, so no pointer to it can go stale. Its view has to be detached from the scene
 * transformer before the display is deleted.
 */
#include "CrossPlatform/calibration/CalibrationDisplayContainer.h"

#include "CrossPlatform/calibration/CalibrateInstrumentDisplayWithToolButtons.h"
#include "CrossPlatform/calibration/SingleDisplayGraphicsView.h"
#include "CrossPlatform/pages/PageToolManager.h"
#include "CrossPlatform/workbook/WorkbookPage.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/IExperimentSettings.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/SensorSettingsCollection.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "framework/core/factory/ZExperimentUIDManager.h"

#include <QDebug>
#include <QLayout>
#include <QPainter>
#include <QPalette>
#include <QPolygonF>
#include <QRegion>
#include <QVBoxLayout>

namespace {

constexpr int CalibrateToolMode = 2;
constexpr int FrameEdge = 6;
constexpr int Margin = 16;

// May be null, which the callers check before they touch a sensor.
ExperimentControls::IExperimentSettings* CalibrationSettings()
{
    return ZExperimentControl::Instance()->GetSettings(CalibrationDisplayContainer::GetSettingsPageId());
}

// Selects or adds the sensor; a sensor the settings refuse is logged.
void SelectOrAdd(ExperimentControls::IExperimentSettings& settings, const QUuid& sensor, bool present)
{
    if (present) {
        settings.SetActiveSensor(sensor, false);
        return;
    }
    if (!settings.AddSensor(sensor))
        qWarning().noquote() << "Calibration: the sensor" << sensor.toString() << "cannot record";
}

// The chosen sensors run at one rate, which the control bar's arrows step together; a sensor the
// settings refused leaves the former choice in force.
void RecordAtOneRate(ExperimentControls::IExperimentSettings& settings, const QList<QUuid>& sensors)
{
    settings.SetCommonRateSensors(sensors);
}

} // namespace

CalibrationDisplayContainer::CalibrationDisplayContainer(QWidget* page)
    : QFrame(page)
    , mIdentifier(ZExperimentUIDManager::Instance().CreateUID())
{
    setObjectName(QStringLiteral("CalibrationDisplayContainerFrame"));
    ZExperimentControl* control = ZExperimentControl::Instance();
    // Settings that already exist under this id are taken over with their sensors; only the tool
    // mode is set anew.
    if (!control->HasSettings(GetSettingsPageId()))
        control->CreateSettings(GetSettingsPageId(), false);
    if (ExperimentControls::IExperimentSettings* settings = control->GetSettings(GetSettingsPageId()))
        settings->SetToolMode(CalibrateToolMode);

    mInnerFrame = new QFrame(this);
    mInnerFrame->setObjectName(QStringLiteral("CalibrationDisplayContainer"));
    // The frame's edge is as wide as the pointer is high and drawn in the pointer's colour.
    mInnerFrame->setFrameStyle(QFrame::Panel | QFrame::Plain);
    mInnerFrame->setLineWidth(FrameEdge);
    QPalette colours = mInnerFrame->palette();
    colours.setColor(QPalette::WindowText, QColor(QRgb(PointerColour)));
    mInnerFrame->setPalette(colours);
    // paintEvent leaves out the area under this frame, so without a background of its own the page
    // below would show through.
    mInnerFrame->setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(Margin, Margin, Margin, Margin);
    layout->addWidget(mInnerFrame);
    // Stays hidden until PlaceOnPage has given it a place.
    hide();
}

CalibrationDisplayContainer::~CalibrationDisplayContainer()
{
    // The child widgets are still alive in this body and are deleted only by the base class
    // afterwards, so the view can still be found and detached.
    ZViewSceneTransformer::Detach(GetDisplayView(), this);
    ZExperimentControl* control = ZExperimentControl::Instance();
    // Another context becomes active first, so that the settings are not deleted while they are
    // the active ones.
    if (control->GetActiveSettingsId() == GetSettingsPageId())
        control->SetActiveSettings(0);
    if (control->HasSettings(GetSettingsPageId()))
        control->DeleteSettings(GetSettingsPageId(), false);
}

// The layout is created by the first DockDisplay, so a missing one means empty. A deleted display
// drops out of its layout, which brings the count back to 0.
bool CalibrationDisplayContainer::IsEmpty() const
{
    const QLayout* layout = mInnerFrame->layout();
    return !layout || layout->count() == 0;
}

void CalibrationDisplayContainer::DockDisplay(QWidget* display)
{
    if (!display)
        return;
    QLayout* layout = mInnerFrame->layout();
    if (!layout) {
        layout = new QVBoxLayout(mInnerFrame);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    // Adding to the layout makes the inner frame the display's parent, and with that its owner.
    layout->addWidget(display);
}

CalibrateInstrumentDisplayWithToolButtons* CalibrationDisplayContainer::GetInstrumentDisplay() const
{
    // Searches all levels below the inner frame and gives null when nothing is docked.
    return mInnerFrame->findChild<CalibrateInstrumentDisplayWithToolButtons*>();
}

void CalibrationDisplayContainer::RemoveInstrumentDisplay()
{
    CalibrateInstrumentDisplayWithToolButtons* display = GetInstrumentDisplay();
    if (!display)
        return;
    // Both the detaching and the release of the curve fits need the living display, so they come
    // before the delete.
    ZViewSceneTransformer::Detach(display->GetView(), this);
    CalibrateInstrumentDisplayWithToolButtons::ReleaseCurveFits(display);
    // At once: the next pass may build the other family's display into the same frame.
    delete display;
}

QGraphicsView* CalibrationDisplayContainer::GetDisplayView() const
{
    // Either family's display: the stress-strain view needs the transformer for its pop-ups as well.
    const CalibrateInstrumentDisplayWithToolButtons* display = GetInstrumentDisplay();
    return display ? display->GetView() : nullptr;
}

void CalibrationDisplayContainer::AttachSceneTransformer()
{
    // The container stays current while docked even before a display stands in it, so that nothing
    // maps through the page view it covers.
    ZViewSceneTransformer::Attach(GetDisplayView(), this);
}

void CalibrationDisplayContainer::PlaceOnPage(QWidget* page)
{
    PageToolManager* manager = PageToolManager::Instance();
    // Without a page or a manager the container keeps its former place and visibility.
    if (!page || !manager)
        return;
    setGeometry(manager->GetCalibrationDisplayRect(page));
    show();
}

void CalibrationDisplayContainer::SlotToolPaletteResized(const QSize&)
{
    if (PageToolManager* manager = PageToolManager::Instance())
        PlaceOnPage(manager->GetActivePage());
}

QList<QUuid> CalibrationDisplayContainer::GetCalibrationSensors() const
{
    ExperimentControls::IExperimentSettings* settings = CalibrationSettings();
    return settings ? settings->GetSensorSettingsCollection().keys() : QList<QUuid>();
}

// Add matters only while no sensor is present, and replace only when the present set is something
// other than this one sensor. With A and B present, asking for B with replace removes A and makes
// B active; asking for C removes both and adds C, whatever add says. Without replace that set
// stays as it is.
void CalibrationDisplayContainer::SetCalibrationSensor(const QUuid& sensor, bool add, bool replace)
{
    ExperimentControls::IExperimentSettings* settings = CalibrationSettings();
    if (!settings)
        return;
    const QList<QUuid> present = settings->GetSensorSettingsCollection().keys();
    if (present.isEmpty()) {
        if (add) {
            SelectOrAdd(*settings, sensor, false);
            RecordAtOneRate(*settings, { sensor });
        }
        return;
    }
    if (present.size() == 1 && present.first() == sensor) {
        settings->SetActiveSensor(sensor, false);
        RecordAtOneRate(*settings, { sensor });
        return;
    }
    if (!replace)
        return;
    // The loop runs over a list of keys taken beforehand, so removing sensors does not disturb it.
    for (const QUuid& other : present)
        if (other != sensor)
            settings->RemoveSensor(other);
    SelectOrAdd(*settings, sensor, present.contains(sensor));
    RecordAtOneRate(*settings, { sensor });
}

void CalibrationDisplayContainer::SetCalibrationSensors(const QList<QUuid>& sensors, bool add, bool replace)
{
    if (sensors.isEmpty())
        return;
    // A single sensor goes the other way because there it is also made the active one when it is
    // already present.
    if (sensors.size() == 1) {
        SetCalibrationSensor(sensors.first(), add, replace);
        return;
    }
    ExperimentControls::IExperimentSettings* settings = CalibrationSettings();
    if (!settings)
        return;
    const QList<QUuid> present = settings->GetSensorSettingsCollection().keys();
    if (present.isEmpty()) {
        if (add) {
            for (const QUuid& sensor : sensors)
                SelectOrAdd(*settings, sensor, false);
            RecordAtOneRate(*settings, sensors);
        }
        return;
    }
    // Order does not count: A, B against B, A is the same set, and then neither the sensors nor
    // their rate are touched.
    bool same = present.size() == sensors.size();
    for (const QUuid& sensor : sensors)
        same = same && present.contains(sensor);
    if (same)
        return;
    // With A and B present and B and C wanted, replace removes A and add brings in C. Add alone
    // leaves A, B and C, and the common rate is then asked for B and C only.
    if (replace)
        for (int i = present.size() - 1; i >= 0; --i)
            if (!sensors.contains(present.at(i)))
                settings->RemoveSensor(present.at(i));
    if (add)
        for (const QUuid& sensor : sensors)
            if (!present.contains(sensor))
                SelectOrAdd(*settings, sensor, false);
    RecordAtOneRate(*settings, sensors);
}

void CalibrationDisplayContainer::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, OverlayAlpha));
    // Only the margin: the inner frame fills its own background, and blending under it would cost
    // every frame of the live graph for nothing.
    const QRect inner = mInnerFrame->geometry();
    // The margin splits into bands that do not overlap, so none is darkened twice. A container of
    // 400 by 300 with a margin of 16 gives 400 by 16 above and below, and 16 by 268 on either
    // side.
    const QRegion margin = QRegion(rect()).subtracted(QRegion(inner));
    for (const QRect& band : margin)
        painter.drawRect(band);

    // The pointer runs from the inner frame to the leading edge, towards the tool palette.
    const qreal w = mInnerFrame->frameWidth();
    const qreal y = inner.center().y();
    const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
    // The base lies one edge width inside the inner frame, whose own edge has the same colour, so
    // no gap shows between them. With a margin of 16 and an edge of 6, it stands at 22 and the tip
    // at 0. In the mirrored layout the 1 is added because right() names the last pixel inside the
    // rectangle: at a width of 400 the base is 383 + 1 - 6 = 378 and the tip 400.
    const qreal base = rightToLeft ? inner.right() + 1 - w : inner.left() + w;
    const qreal tip = rightToLeft ? width() : 0;
    QPolygonF triangle;
    triangle << QPointF(base, y - w) << QPointF(tip, y) << QPointF(base, y + w);
    // Switched on only for the slanted sides; the bands before it follow whole pixels.
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setBrush(QColor(QRgb(PointerColour)));
    painter.drawPolygon(triangle);
}
