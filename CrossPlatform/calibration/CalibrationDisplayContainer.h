#pragma once
#include "_OrvikGUILib/CrossPlatform/widgets/ZViewSceneTransformer.h"

#include <QFrame>
#include <QList>
#include <QUuid>

class CalibrateInstrumentDisplayWithToolButtons;
class QGraphicsView;
class QPaintEvent;
class QSize;

// The frame of the calibration displays that the page tool manager docks over the shown page, beside
// the tool palette and above the control bar. It darkens the page below and points at the palette;
// the instrument pages build their display into its inner frame. Made with its page as parent; the
// page deletes it. It owns the experiment settings under which the calibration records (context -1).
// Main thread only.
class CalibrationDisplayContainer : public QFrame, public ZViewSceneTransformer
{
    Q_OBJECT

public:
    static constexpr int PointerColour = 0x4D4D4D;
    static constexpr int OverlayAlpha = 100;

    explicit CalibrationDisplayContainer(QWidget* page);
    ~CalibrationDisplayContainer() override;

    // The settings context of the calibration display, apart from every page's.
    static int GetSettingsPageId() { return -1; }
    // The display items of the container carry it as their page identifier.
    const QUuid& GetIdentifier() const { return mIdentifier; }
    QFrame* GetInnerFrame() const { return mInnerFrame; }
    // True while no instrument display stands in the inner frame.
    bool IsEmpty() const;
    // Puts the display into the inner frame, which takes it.
    void DockDisplay(QWidget* display);
    // The docked instrument display, or null.
    CalibrateInstrumentDisplayWithToolButtons* GetInstrumentDisplay() const;
    // Releases the display's curve fits and deletes it; the container is empty afterwards.
    void RemoveInstrumentDisplay();
    // Makes the view of the docked instrument display the program's current view.
    void AttachSceneTransformer();
    // The view of the docked instrument display, or null.
    QGraphicsView* GetDisplayView() const;
    // Takes the page's display area and shows itself.
    void PlaceOnPage(QWidget* page);

    // The sensors the calibration settings record: with add, a missing one joins an empty set; with
    // replace, the others leave. A sensor that is not connected is refused by the settings. The chosen
    // sensors then share one rate, which the control bar's arrows step in the calibrate mode.
    void SetCalibrationSensor(const QUuid& sensor, bool add, bool replace);
    void SetCalibrationSensors(const QList<QUuid>& sensors, bool add, bool replace);
    // The sensors of the calibration settings, in key order.
    QList<QUuid> GetCalibrationSensors() const;

public slots:
    // Follows the tool palette of the current page; the size is not used.
    void SlotToolPaletteResized(const QSize& newSize);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QUuid mIdentifier;
    QFrame* mInnerFrame = nullptr;
};
