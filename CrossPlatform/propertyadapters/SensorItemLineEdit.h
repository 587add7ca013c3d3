#pragma once
#include <QLineEdit>

namespace Korvel {
class ISensor;
}

// The in-place editor of a sensor's name. Its class tells the delegate
// what kind of row it edits; the delegate that made it sets the edited object right after
// construction (not owned). Main thread.
class SensorItemLineEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit SensorItemLineEdit(QWidget* parent = nullptr);

    Korvel::ISensor* mEdited = nullptr;
};
