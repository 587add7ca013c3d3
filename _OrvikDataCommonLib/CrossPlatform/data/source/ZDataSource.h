#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZDataSourceDeletedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZDataSourceRelationship.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZDataSourceTypeChangingArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZDataSourceUndeletedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZErrorChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZMeasurementShowUnitsArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZNameChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZNamingConventionEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZNumberFormatterChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZShowMeasurementSymbolArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZUnitChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZVisibilityChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/units/ZUnitChoice.h"
#include "framework/core/events/ZEventHandlerHost.h"
#include "framework/core/format/ZNumberFormatter.h"

#include <QList>
#include <QString>
#include <QUuid>
#include <cstdint>
#include <optional>

class QDomElement;

namespace ZData {
class IDataSource;
}

// The common base of everything that produces values in an experiment: identity, names, generic type
// and units, number format, accuracy, display range, colour and relationships to other sources. Every
// change goes out through the Fire hooks, which the kind implements by raising the matching event of
// its ZData::IDataSource face. Main thread only; no lock.
class ZDataSource : public ZEventHandlerHost
{
public:
    static constexpr int32_t CustomUnit = 0x8000;
    static constexpr int32_t CustomGenericType = 1000;
    static constexpr int32_t NoColor = -1;

    ZDataSource();
    ZDataSource(const ZDataSource&) = delete;
    ZDataSource& operator=(const ZDataSource&) = delete;
    ~ZDataSource() override;

    virtual ZDataToken GetDataToken() const;
    virtual int32_t GetDataSourceType() const = 0;
    virtual int32_t GetKindCodeA() const = 0;
    virtual int32_t GetKindCodeB() const = 0;
    virtual QUuid GetEUID() const;
    virtual int32_t GetGenericType() const;
    virtual bool IsDataEditable() const;
    virtual int32_t GetDataGroup() const;
    virtual bool IsVisible() const;
    virtual void SetVisible(bool visible);
    virtual QString GetCustomGenericTypeString() const;
    virtual void SetCustomGenericTypeString(const QString& text);
    // kind: 1 short, 2 long, 3 symbol, 4 measurement name, other the generic-type name; flag 8 adds
    // the symbol name.
    virtual QString GetDisplayLabel(int32_t kind, int32_t flags) const;
    // The name of a label kind (or of a naming convention, which uses the same numbers), undecorated.
    QString GetNameOfKind(int32_t kind) const;
    virtual QString GetGenericTypeName() const;
    virtual QString GetMeasurementName() const;
    virtual void SetMeasurementName(const QString& name);
    virtual QString GetLongName() const;
    virtual QString GetDisplayLongName() const;
    virtual void SetLongName(const QString& name);
    virtual QString GetShortName() const;
    virtual QString GetDisplayShortName() const;
    virtual void SetShortName(const QString& name);
    virtual QString GetSymbolName() const;
    virtual void SetSymbolName(const QString& name);
    virtual QString GetDisplaySymbolName() const;
    virtual void SetShowMeasurementSymbol(bool show);
    virtual bool GetShowMeasurementSymbol() const;
    virtual void SetExtraLabel(const QString& text);
    virtual QString GetExtraLabel() const;
    virtual void SetNameConflict(int32_t conflict);
    virtual int32_t GetNameConflict() const;
    virtual void SetExtraFlag(bool flag);
    virtual bool GetExtraFlag() const;
    virtual int32_t GetNamingConvention() const;
    virtual void SetNamingConvention(int32_t convention);
    virtual void SetShowUnits(bool show);
    virtual bool GetShowUnits() const;
    virtual double GetDefaultAccuracy() const;
    virtual void SetDefaultAccuracy(double accuracy);
    virtual double GetDefaultMinimumDisplayValue() const;
    virtual void SetDefaultMinimumDisplayValue(double value);
    virtual double GetDefaultMaximumDisplayValue() const;
    virtual void SetDefaultMaximumDisplayValue(double value);
    // False while the display range is the placeholder InitDefaults gives (a calculation's, a typed
    // column's): no sensor, person or file chose it, and a graph need not keep it.
    bool HasOwnDisplayRange() const { return mOwnDisplayRange; }
    virtual void InitDefaults();
    virtual int32_t GetAccuracyType() const;
    virtual void SetAccuracyType(int32_t type);
    virtual double GetMinAccuracy(int32_t kind) const;
    virtual void SetMinAccuracy(double accuracy, int32_t kind);
    virtual double GetMaxAccuracy(int32_t kind) const;
    virtual void SetMaxAccuracy(double accuracy, int32_t kind);
    virtual ZDataToken GetMinAccuracySource() const;
    virtual void SetMinAccuracySource(const ZDataToken& token);
    virtual ZDataToken GetMaxAccuracySource() const;
    virtual void SetMaxAccuracySource(const ZDataToken& token);
    virtual void RaiseErrorChanged();
    virtual QString GetUnitName() const;
    virtual int32_t GetBaseUnit() const;
    virtual int32_t GetDefaultUnit() const;
    virtual void SetDefaultUnit(int32_t unit);
    virtual bool CanUseCustomUnit() const = 0;
    virtual void SetCustomUnitString(const QString& text, int32_t value);
    virtual void GetUnitList(QList<ZUnitChoice>& units) const;
    virtual bool CanUseGenericType(int32_t type) const = 0;
    virtual bool CanChangeBaseUnit() const = 0;
    virtual void SetGenericTypeAndUnit(int32_t type, int32_t unit, bool alsoDefault, int32_t value);
    virtual void SetGenericType(int32_t type, const QString& unitText, int32_t value);
    virtual void SetNumberFormatter(const ZNumberFormatter& format);
    virtual ZNumberFormatter GetNumberFormatter() const;
    virtual int32_t IncrementUseCount();
    virtual int32_t DecrementUseCount();
    virtual int32_t GetUseCount() const;
    virtual int32_t GetKindState() const = 0;
    virtual int32_t GetKindStateA() const;
    virtual int32_t GetKindStateB() const;
    virtual int32_t GetKindStateC() const;
    virtual bool IsCalculated() const = 0;
    virtual bool HasRunTimeOffset() const;
    virtual bool GetSecondRunFlag() const;
    virtual void SaveSourceSettings(QDomElement& element);
    virtual void LoadSourceSettings(QDomElement& element);
    virtual bool IsLongName(const QString& text) const;
    virtual bool IsShortName(const QString& text) const;
    virtual bool IsSymbolName(const QString& text) const;
    virtual ZData::IDataSource* GetDataSourceInterface() = 0;
    virtual void SetMarkFlag();
    virtual bool GetUsePreferredColor() const;
    virtual void SetUsePreferredColor(bool use);
    virtual int32_t GetPreferredColor() const;
    virtual void SetPreferredColor(int32_t color);
    virtual void NotifyPreferredColorChanged(int32_t color);
    // The photogate-timer mark of the sensor behind a sensor measurement, flag set when that sensor
    // is the user-defined timer; a sensor measurement loads its saved names only when both hold.
    // False, with flag cleared, when there is no sensor to ask.
    virtual bool QuerySavedNames(bool& flag) const;

    virtual void FireTypeChanging(ZData::ZDataSourceTypeChangingArgs& args) = 0;
    virtual void FireDeleted(ZData::ZDataSourceDeletedEventArgs& args) = 0;
    // The notice of the deletion for good, given before destruction, while every part of the kind still
    // answers its listeners' calls; the listeners are then let go, so the destructor tells nobody again.
    virtual void AnnounceDeletedForGood() = 0;
    virtual void FireUndeleted(ZData::ZDataSourceUndeletedEventArgs& args) = 0;
    virtual void FireBaseUnitChanged(ZData::ZUnitChangedEventArgs& args) = 0;
    virtual void FireUnitChanged(ZData::ZUnitChangedEventArgs& args) = 0;
    virtual void FireNumberFormatterChanged(ZData::ZNumberFormatterChangedEventArgs& args) = 0;
    virtual void FireNameChanged(ZData::ZNameChangedEventArgs& args) = 0;
    virtual void FireVisibilityChanged(ZData::ZVisibilityChangedEventArgs& args) = 0;
    virtual void FireNamingConventionChanged(ZData::ZNamingConventionEventArgs& args) = 0;
    virtual void FireShowUnitsChanged(ZData::ZMeasurementShowUnitsArgs& args) = 0;
    virtual void FireShowMeasurementSymbolChanged(ZData::ZShowMeasurementSymbolArgs& args) = 0;
    virtual void FireSourceChanged() = 0;
    virtual void FireErrorChanged(ZData::ZErrorChangedEventArgs& args) = 0;

    // hidden = the argument, visible = its opposite, no event; returns the new visible value.
    bool SetHidden(bool hidden);
    bool IsHidden() const { return mHidden; }
    bool IsDeleted() const { return mDeleted; }
    // Set and cleared by the repository while it keeps the source deleted for undo.
    void SetDeleted(bool deleted) { mDeleted = deleted; }
    bool HasCustomUnitString() const { return mCustomUnitText.has_value(); }
    // Whether the source is saved with the experiment; a kind that exists only while the program
    // runs clears it.
    bool IsPersistent() const { return mPersistent; }
    void SetPersistent(bool persistent) { mPersistent = persistent; }
    // Set by the repository's save for a source written in the current save.
    bool IsWritten() const { return mWritten; }
    void SetWritten(bool written) { mWritten = written; }
    int32_t GetMarkFlag() const { return mMarkFlag; }

    void ApplyCustomUnit(const QString& text, bool raiseEvents, int32_t value);
    void SetGenericTypeAndCustomUnit(int32_t type, const QString& text, bool raiseEvents, int32_t value);
    void ApplyGenericTypeAndUnit(
        int32_t type, int32_t unit, bool alsoDefault, bool raiseUnitEvents, int32_t value);
    void CopyAccuracySettingsTo(ZDataSource& other) const;
    bool UsesSavedNames() const;

    void AddRelationship(int32_t type, int32_t relatedSourceType, const QUuid& relatedId);
    void OnRelatedSourceDeleted(ZData::IDataSource& source, ZData::ZDataSourceDeletedEventArgs& args);
    void OnRelatedSourceUndeleted(ZData::IDataSource& source, ZData::ZDataSourceUndeletedEventArgs& args);
    QList<QUuid> GetRelatedSourceIds(int32_t type, int32_t relatedSourceType) const;
    QList<QUuid> GetRelatedSourceIdsByType(int32_t type, bool fromDeleted) const;

protected:
    void SetEUID(const QUuid& euid) { mEUID = euid; }
    // Store without a notice what a kind takes from outside itself (a sensor measurement from its
    // hardware). A unit other than the custom one drops the custom unit text.
    void StoreLongName(const QString& name) { mLongName = name; }
    void StoreShortName(const QString& name) { mShortName = name; }
    void StoreSymbolName(const QString& name) { mSymbolName = name; }
    void StoreVisible(bool visible) { mVisible = visible; }
    void StoreGenericType(int32_t type) { mGenericType = type; }
    void StoreUnits(int32_t baseUnit, int32_t defaultUnit);
    void StoreDefaultAccuracy(double accuracy) { mDefaultAccuracy = accuracy; }
    void StoreNumberFormatter(const ZNumberFormatter& format) { mNumberFormatter.CopyFormat(format); }
    void SetRunTimeOffsetFlag(bool flag) { mRunTimeOffset = flag; }
    void SetSecondRunFlag(bool flag) { mSecondRun = flag; }
    int32_t GetKindValue() const { return mKindValue; }
    void SetKindValue(int32_t value) { mKindValue = value; }

private:
    void ReplaceName(QString& field, const QString& name, int32_t kind);
    void DropCustomUnit() { mCustomUnitText.reset(); }
    void UnsubscribeFromDeleted(const QList<ZDataSourceRelationship>& records);

    QUuid mEUID;
    int32_t mGenericType = 0;
    QString mCustomGenericTypeText;
    QString mMeasurementName;
    QString mLongName;
    QString mShortName;
    QString mSymbolName;
    int32_t mBaseUnit = -1;
    int32_t mDefaultUnit = -1;
    ZNumberFormatter mNumberFormatter;
    bool mVisible = true;
    bool mHidden = false;
    bool mDeleted = false;
    bool mPersistent = true;
    bool mWritten = false;
    int32_t mUseCount = 0;
    std::optional<QString> mCustomUnitText;
    int32_t mKindValue = 1;
    int32_t mNamingConvention = 2;
    bool mShowUnits = true;
    bool mShowMeasurementSymbol = false;
    double mDefaultAccuracy = 1e-6;
    double mMinAccuracy = 0.0;
    double mMaxAccuracy = 0.0;
    double mMinAccuracy2 = 0.0;
    double mMaxAccuracy2 = 0.0;
    double mMinAccuracy1 = 0.0;
    double mMaxAccuracy1 = 0.0;
    int32_t mAccuracyType = 0;
    double mDefaultMinimumDisplayValue = 0.0;
    double mDefaultMaximumDisplayValue = 10.0;
    bool mOwnDisplayRange = false;
    ZDataToken mMinAccuracySource;
    ZDataToken mMaxAccuracySource;
    int32_t mMarkFlag = 0;
    QList<ZDataSourceRelationship> mRelationships;
    QList<ZDataSourceRelationship> mDeletedRelationships;
    bool mRunTimeOffset = false;
    bool mSecondRun = false;
    bool mUsePreferredColor = false;
    int32_t mPreferredColor = NoColor;
};
