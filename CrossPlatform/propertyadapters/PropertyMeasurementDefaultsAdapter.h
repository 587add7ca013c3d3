#pragma once
#include "CrossPlatform/properties/ZCommand.h"
#include "CrossPlatform/properties/ZDataTokenProperty.h"
#include "CrossPlatform/properties/ZListType.h"
#include "CrossPlatform/propertyadapters/PropertyAdapter.h"
#include "CrossPlatform/propertyadapters/PropertyAdapterUseCount.h"
#include "framework/core/events/ZEventHandlerHost.h"

namespace ZData {
class IDataSource;
class IRepository;
class ZDataSourceDeletedEventArgs;
class ZDataSourceUndeletedEventArgs;
} // namespace ZData

// The defaults of one data source on the property panel: its default accuracy, the default display
// range and the kind and size of its error bars, with a command that resets them. The data panel makes
// one per selected measurement and deletes it; the source is not owned and may be null. It follows the
// repository's deletions only to refresh its error-source rows: the deleting command itself restores
// what referred to the deleted source. Main thread.
class PropertyMeasurementDefaultsAdapter : public PropertyAdapter, public ZEventHandlerHost
{
    Q_OBJECT
    Q_PROPERTY(double DefaultAccuracy READ GetDefaultAccuracy WRITE SetDefaultAccuracy)
    Q_PROPERTY(double MinimumDisplayValue READ GetMinimumDisplayValue WRITE SetMinimumDisplayValue)
    Q_PROPERTY(double MaximumDisplayValue READ GetMaximumDisplayValue WRITE SetMaximumDisplayValue)
    Q_PROPERTY(ZListType ErrorUncertaintyType READ GetErrorUncertaintyType WRITE SetErrorUncertaintyType)
    Q_PROPERTY(ZDataTokenProperty MaxDataSourceErrorUncertainty READ GetMaxDataSourceErrorUncertainty WRITE
            SetMaxDataSourceErrorUncertainty)
    Q_PROPERTY(ZDataTokenProperty MinDataSourceErrorUncertainty READ GetMinDataSourceErrorUncertainty WRITE
            SetMinDataSourceErrorUncertainty)
    Q_PROPERTY(QString MaxPercentErrorUncertainty READ GetMaxPercentErrorUncertainty WRITE
            SetMaxPercentErrorUncertainty)
    Q_PROPERTY(QString MinPercentErrorUncertainty READ GetMinPercentErrorUncertainty WRITE
            SetMinPercentErrorUncertainty)
    Q_PROPERTY(QString MaxSpecificErrorUncertainty READ GetMaxSpecificErrorUncertainty WRITE
            SetMaxSpecificErrorUncertainty)
    Q_PROPERTY(QString MinSpecificErrorUncertainty READ GetMinSpecificErrorUncertainty WRITE
            SetMinSpecificErrorUncertainty)
    Q_PROPERTY(ZCommand ResetDefaults READ GetResetDefaults NOTIFY SignalResetDefaults)

public:
    // Error types by code; a type text's position is its code.
    enum ErrorType { DefaultError = 0, PercentError = 1, SpecificError = 2, DataSourceError = 3 };
    static constexpr int CategoryText = 11016;
    static constexpr int ResetUndoText = 11964;

    PropertyMeasurementDefaultsAdapter(ZData::IDataSource* source, bool trackUse);
    ~PropertyMeasurementDefaultsAdapter() override;

    // Shown in the default unit; the source keeps it in its base unit. A difference, so only the
    // scale of the units applies, never their offset.
    double GetDefaultAccuracy() const;
    // Negative or no number: refused.
    void SetDefaultAccuracy(double accuracy);
    double GetMinimumDisplayValue() const;
    void SetMinimumDisplayValue(double value);
    double GetMaximumDisplayValue() const;
    void SetMaximumDisplayValue(double value);
    ZListType GetErrorUncertaintyType() const;
    void SetErrorUncertaintyType(const ZListType& type);
    ZDataTokenProperty GetMaxDataSourceErrorUncertainty() const;
    void SetMaxDataSourceErrorUncertainty(const ZDataTokenProperty& token);
    ZDataTokenProperty GetMinDataSourceErrorUncertainty() const;
    void SetMinDataSourceErrorUncertainty(const ZDataTokenProperty& token);
    // Bounds are shown and read in the locale of the panel (the C form is read too) as magnitudes:
    // the source keeps the maximum non-negative and the minimum non-positive.
    QString GetMaxPercentErrorUncertainty() const;
    void SetMaxPercentErrorUncertainty(const QString& text);
    QString GetMinPercentErrorUncertainty() const;
    void SetMinPercentErrorUncertainty(const QString& text);
    QString GetMaxSpecificErrorUncertainty() const;
    void SetMaxSpecificErrorUncertainty(const QString& text);
    QString GetMinSpecificErrorUncertainty() const;
    void SetMinSpecificErrorUncertainty(const QString& text);
    ZCommand GetResetDefaults() const { return ZCommand(); }

    // The program-wide table from a type text to its code, filled by the first adapter.
    static int ErrorTypeOfText(const QString& text);

    Q_INVOKABLE QString GetMetaData(const QString& propertyName);

signals:
    void SignalResetDefaults();

public slots:
    void SlotDefaultUnitChanged();

protected slots:
    void SlotResetDefaults();

private:
    void Subscribe(bool subscribe);
    void OnDataSourceDeleted(ZData::IRepository& repository, ZData::ZDataSourceDeletedEventArgs& args);
    void OnDataSourceUndeleted(ZData::IRepository& repository, ZData::ZDataSourceUndeletedEventArgs& args);
    void RefreshErrorSourceRows();
    QString BoundText(bool maximum, int kind) const;
    void WriteBound(bool maximum, int kind, const QString& text, const char* propertyName);
    void WriteErrorSource(bool maximum, const ZDataToken& token);

    ZData::IDataSource* mSource;
    PropertyAdapterUseCount mUseCount;
    ZListType mErrorType;
    ZData::IRepository* mRepository = nullptr;
};
