#pragma once
#include "CrossPlatform/properties/ZListType.h"
#include "CrossPlatform/propertyadapters/PropertyAdapter.h"

class IDerivativeSettings;

// The property-panel face of the derivative settings: the span as a choice of the odd spans 3 to 13
// and the adaptive flag. It reads the settings once and keeps the edits; when it goes after an edit it
// writes span and flag into the experiment's settings of the hardware manager, if that manager is
// still there. The settings read are not owned. Main thread.
class PropertyDerivativeSettingsAdapter : public PropertyAdapter
{
    Q_OBJECT
    Q_PROPERTY(ZListType derivativeSpan READ GetSpanChoice WRITE SetSpanChoice)
    Q_PROPERTY(bool derivativeIsAdaptive READ IsAdaptive WRITE SetAdaptive)

public:
    static constexpr int SmallestSpan = 3;
    static constexpr int LargestSpan = 13;

    // forPreferences names the rows for the preferences dialog.
    PropertyDerivativeSettingsAdapter(QObject* parent, IDerivativeSettings* settings, bool forPreferences);
    ~PropertyDerivativeSettingsAdapter() override;

    ZListType GetSpanChoice() const;
    void SetSpanChoice(const ZListType& span);
    bool IsAdaptive() const { return mAdaptive; }
    void SetAdaptive(bool adaptive);
    // 3 + 2 x the chosen index.
    int GetSpan() const { return SmallestSpan + 2 * mSpanIndex; }
    // A span outside 3 to 13 shows as the nearest end; an even one as the odd span below it.
    void SetSpan(int span);
    int GetAlgorithm() const { return mAlgorithm; }
    bool IsForPreferences() const { return mForPreferences; }
    bool IsModified() const { return mModified; }

    QString GetCategoryText() const;
    static QString GetSpanText();
    static QString GetAdaptiveText();

    Q_INVOKABLE QString GetMetaData(const QString& propertyName);

private:
    int mAlgorithm = 0;
    int mSpanIndex = 0;
    QStringList mSpanTexts;
    bool mAdaptive = false;
    bool mModified = false;
    bool mForPreferences;
};
