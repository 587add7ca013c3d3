#pragma once
#include <QString>
#include <QVector>

// Keys of the name factory's namespaces under which experiment objects get numbered names, with the
// text of each namespace's base name (0 for the namespaces the application does not register).
namespace NamespaceKeys {
struct NamespaceKey
{
    QString mKey;
    int mBaseNameTextId;
};

// Every namespace in the order the application registers them.
const QVector<NamespaceKey>& NamespaceKeyTable();

extern const QString TrialNamespace;
extern const QString CalculationNamespace;
extern const QString CalcConstantNamespace;
extern const QString ModelRangeNamespace;
extern const QString RunParameterNamespace;
extern const QString TrialParameterNamespace;
extern const QString UserEnteredDataNamespace;
extern const QString TextEntryNamespace;
extern const QString HistogramSnapshotNamespace;
extern const QString SGFreqExpNamespace;
extern const QString SGPhaseExpNamespace;
extern const QString SGDutyCycleExpNamespace;
extern const QString SGAmplExpNamespace;
extern const QString SGDCVExpNamespace;
extern const QString SGSwitchExpNamespace;
extern const QString CalibrationRunNamespace;
extern const QString SFThrustExpNamespace;
extern const QString GenSwitchExpNamespace;
extern const QString SMPowerExpNamespace;
extern const QString FFTSnapshotNamespace;
extern const QString ScopeSnapshotNamespace;
}

using namespace NamespaceKeys;
