#pragma once
#include "CrossPlatform/properties/ZListType.h"

#include <QObject>

class IDerivativeSettings;

// The property-panel face of the derivative settings: the span as a choice of the odd spans 3 to 13
// and the adaptive flag. It keeps the values it read; the settings are not owned.
class PropertyDerivativeSettingsAdapter : public QObject
{
    Q_OBJECT
    Q_PROPERTY(ZListType derivativeSpan READ GetSpanChoice WRITE SetSpanChoice)
    Q_PROPERTY(bool derivativeIsAdaptive READ IsAdaptive WRITE SetAdaptive)

public:
    PropertyDerivativeSettingsAdapter(QObject* parent, IDerivativeSettings* settings, int mode);

    ZListType GetSpanChoice() const { return mSpan; }
    void SetSpanChoice(const ZListType& span);
    bool IsAdaptive() const { return mAdaptive; }
    void SetAdaptive(bool adaptive);
    // 3 + 2 x the chosen index.
    int GetSpan() const { return 3 + 2 * mSpan.GetIndex(); }
    int GetAlgorithm() const { return mAlgorithm; }
    IDerivativeSettings* GetSettings() const { return mSettings; }
    int GetMode() const { return mMode; }

signals:
    void UpdateProperties(bool);

private:
    IDerivativeSettings* mSettings;
    int mMode;
    int mAlgorithm = 0;
    ZListType mSpan;
    bool mAdaptive = false;
};
