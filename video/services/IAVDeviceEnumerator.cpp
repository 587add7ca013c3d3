/*
 * Defines the two reserved device ids, which differ in one digit.
 */
#include "video/services/IAVDeviceEnumerator.h"

namespace OrvikVideo {

// Built during static initialisation, so other files' static initialisers cannot rely on it.
const QUuid NullDeviceUID(QStringLiteral("{8dff7bf1-ff1e-4f38-b286-11d231bfc796}"));
const QUuid DefaultDeviceUID(QStringLiteral("{8dfe7bf1-ff1e-4f38-b286-11d231bfc796}"));

} // namespace OrvikVideo
