#pragma once
#include <QLineEdit>

namespace Korvel {
class IVideoSensor;
}

// The in-place editor of a camera source's name. Its class tells the delegate
// what kind of row it edits; the delegate that made it sets the edited object right after
// construction (not owned). Main thread.
class VideoSensorItemLineEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit VideoSensorItemLineEdit(QWidget* parent = nullptr);

    Korvel::IVideoSensor* mEdited = nullptr;
};
