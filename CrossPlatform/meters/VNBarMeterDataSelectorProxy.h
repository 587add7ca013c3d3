#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/naming/NamingConventionID.h"
#include "_OrvikGUILib/CrossPlatform/widgets/IDataSelector.h"

#include <QObject>

class VNBarMeter;
class ZDataToken;

// The naming settings of every selector of a bar meter at once, for the property panel: no selector
// of its own; each setting it takes is passed on to the columns' and the axes' selectors. The bar
// meter owns it. Main thread only.
class VNBarMeterDataSelectorProxy : public QObject, public IDataSelector
{
    Q_OBJECT

public:
    static constexpr int StandardNaming = 2;

    explicit VNBarMeterDataSelectorProxy(VNBarMeter* owner);

    void SetUserModified(bool modified) override { mUserModified = modified; }
    bool IsUserModified() const override { return mUserModified; }
    // The run belongs to the run selector: these two are fixed.
    void SetShowRunName(bool) override { }
    bool GetShowRunName() const override { return true; }
    void SetShowRunSymbol(bool) override { }
    bool GetShowRunSymbol() const override { return true; }
    void SetShowMeasurementSymbol(bool show) override;
    bool GetShowMeasurementSymbol() const override { return mShowMeasurementSymbol; }
    void SetShowUnits(bool show) override;
    bool GetShowUnits() const override { return mShowUnits; }
    bool AreUnitsVisible() const override { return mShowUnits; }
    void SetShowChannelIDName(bool show) override;
    bool GetShowChannelIDName() const override { return mShowChannelName; }
    void SetShowName(int convention) override;
    int GetShowName() const override { return mNamingConvention; }
    // The connected column's measurement is one the repository knows as valid.
    bool InputHasRunData() const override;
    QObject* GetObject() override { return this; }

    // Taken over from loaded selectors without passing anything on.
    void Resynchronise(bool measurementSymbol, bool channelName, int convention, bool units);

signals:
    void UserRequestMeasurementChange(IDataSelector* selector, ZDataToken& token);
    void NamingConventionChanged(IDataSelector* selector, ZData::NamingConventionID::Enum convention);

private:
    void Apply();

    VNBarMeter* mOwner;
    bool mUserModified = false;
    bool mShowMeasurementSymbol = false;
    bool mShowUnits = true;
    bool mShowChannelName = true;
    int mNamingConvention = StandardNaming;
};
