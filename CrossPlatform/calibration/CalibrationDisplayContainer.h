#pragma once
#include "_OrvikGUILib/CrossPlatform/widgets/ZViewSceneTransformer.h"

#include <QFrame>

class QGraphicsView;
class QSize;

// The frame of the calibration displays that the page tool manager docks over the shown page, beside
// the tool palette and above the control bar. Made with its page as parent; the page deletes it. It
// owns the experiment settings under which the calibration records (context -1). Main thread only.
class CalibrationDisplayContainer : public QFrame, public ZViewSceneTransformer
{
    Q_OBJECT

public:
    explicit CalibrationDisplayContainer(QWidget* page);
    ~CalibrationDisplayContainer() override;

    // The settings context of the calibration display, apart from every page's.
    static int GetSettingsPageId() { return -1; }
    // Makes the view of the calibration display the program's current view.
    void AttachTransformer();
    QGraphicsView* GetDisplayView() const { return mView; }

public slots:
    // Follows the tool palette of the current page; the size is not used.
    void SlotToolPaletteResized(const QSize& newSize);

private:
    // -- Until the instrument displays exist: an empty view stands where they go. --
    QGraphicsView* mView = nullptr;
};

// Gives the container the page's area beside the tool palette and above the control bar and shows it.
void PlaceCalibrationContainer(CalibrationDisplayContainer* container, QWidget* page);
