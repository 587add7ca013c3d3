#pragma once
#include <QString>
#include <QStringList>

// Names the hardware layer and experiment control share: attributes of saved hardware, names of the
// interface type codes and cart colours, the run namespace and the lab-archive configuration folder.
namespace SavedHardwareAttributes {
// Interface and sensor experiment-unique identifiers on saved sensor elements.
extern const QString InterfaceEuidAttribute;
extern const QString SensorEuidAttribute;
}

namespace InterfaceTypeNames {
// Indexed by interface type code 0 to 17; higher codes have no name.
extern const QStringList InterfaceTypeNameList;
QString InterfaceTypeName(int code);
}

namespace CartColourNames {
// Indexed by the colour code of a motion cart.
extern const QStringList CartColourNameList;
QString CartColourName(int code);
}

// Namespace of the numbered identifiers of runs.
extern const QString RunNamespaceName;
// Namespace of the runs recorded while calibrating.
extern const QString CalibrationRunNamespaceName;

// Separator, "EPUB", separator, "config", separator, with the platform's separator.
extern const QString LabArchiveConfigFolder;

using namespace SavedHardwareAttributes;
using namespace InterfaceTypeNames;
using namespace CartColourNames;
