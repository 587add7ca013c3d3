/*
 * Writes a settings entry's sensors as child elements and rebuilds them from such elements.
 * Loading starts by emptying the collection, then looks up each stored id through
 * ExperimentHardware and creates a settings object only where a sensor is found. The map holds raw
 * pointers, so code that drops an entry has to delete its object as well.
 */
#include "_OrvikExperimentControlLib/CrossPlatform/control/SensorSettingsCollection.h"

#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentHardware.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZSensorSettings.h"

#include <QDomDocument>
#include <QDomElement>

namespace ExperimentControls {

namespace {
const QString SensorSettingsElement = QStringLiteral("SensorSettings");
// Kinds that never keep settings of their own in a file.
constexpr int SkippedSensorIds[] = { 33002, 21000 };

bool IsSkippedKind(Korvel::ISensor* sensor)
{
    const int id = ExperimentHardware::SensorIdOf(sensor);
    for (int skipped : SkippedSensorIds) {
        if (id == skipped)
            return true;
    }
    return false;
}
} // namespace

void SensorSettingsCollection::Save(QDomElement& element)
{
    for (auto it = cbegin(); it != cend(); ++it) {
        QDomElement child = element.ownerDocument().createElement(SensorSettingsElement);
        it.value()->Save(child);
        element.appendChild(child);
    }
}

void SensorSettingsCollection::Load(QDomElement& element)
{
    // Comes before the null check, so a null element leaves the collection empty.
    Clear();
    if (element.isNull())
        return;
    for (QDomElement child = element.firstChildElement(SensorSettingsElement); !child.isNull();
         child = child.nextSiblingElement(SensorSettingsElement)) {
        const QString uidText = child.attribute(ZSensorSettings::SensorUidAttribute);
        if (uidText.isEmpty())
            continue;
        const QUuid uid(uidText);
        Korvel::ISensor* sensor = ExperimentHardware::FindSensor(uid);
        // An entry whose sensor cannot be found is dropped, not kept for later.
        if (!sensor || IsSkippedKind(sensor))
            continue;
        auto* settings = new ZSensorSettings(0, sensor);
        // A repeated id replaces the earlier entry.
        delete value(uid, nullptr);
        // QMap::insert overwrites the old pointer without deleting its object, hence the delete
        // before it.
        insert(uid, settings);
        settings->Load(child);
    }
}

QString SensorSettingsCollection::ToDebugString()
{
    QString text;
    for (auto it = cbegin(); it != cend(); ++it)
        text += it.value()->ToDebugString() + QLatin1Char('\n');
    return text;
}

void SensorSettingsCollection::Clear()
{
    // Copies of the map share these pointers and must not use them after this.
    for (ISensorSettings* settings : *this)
        delete settings;
    clear();
}

} // namespace ExperimentControls
