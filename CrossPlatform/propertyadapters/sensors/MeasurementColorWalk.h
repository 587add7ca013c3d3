#pragma once
#include <QVector>

#include <cstdint>

class QColor;
namespace Korvel {
class ISensor;
}

// The preferred colour shared by every data measurement of some sensors, and the colour change applied
// to all of them as one undo step. A measurement counts when the repository holds its sensor
// measurement. Main thread.
class MeasurementColorWalk
{
public:
    // The colour of the first measurement when every counted one has that same preferred colour;
    // -1 (opaque white) otherwise.
    static QColor CommonColor(const QVector<Korvel::ISensor*>& sensors);
    // One macro with the text, holding one colour command per counted measurement; nothing when none
    // counts. The number of commands pushed.
    static int ApplyColor(const QVector<Korvel::ISensor*>& sensors, int macroText, const QColor& color);
};
