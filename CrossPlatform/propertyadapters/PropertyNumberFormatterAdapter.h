#pragma once
#include "CrossPlatform/properties/ZIntMinMaxType.h"
#include "CrossPlatform/properties/ZListType.h"
#include "CrossPlatform/propertyadapters/PropertyAdapter.h"
#include "CrossPlatform/propertyadapters/PropertyAdapterUseCount.h"
#include "framework/core/format/ZNumberFormatter.h"

namespace ZData {
class IDataBundle;
class IDataSource;
} // namespace ZData

// The property-panel face of one number format: its style, digit counts, the exponents outside which
// values switch to scientific notation and the band around zero shown as zero. The format belongs to
// a data source, to one input of a bundle, or, without either, to the adapter itself. Every row reads
// and writes through GetFormatter and SetFormatter, so a derived class that overrides the two
// redirects all of them. The targets are not owned; the object controller records each write as an
// undo step. Main thread.
class PropertyNumberFormatterAdapter : public PropertyAdapter
{
    Q_OBJECT
    Q_PROPERTY(ZListType NumberStyle READ GetNumberStyle WRITE SetNumberStyle)
    Q_PROPERTY(int FixedDecimals READ GetFixedDecimals WRITE SetFixedDecimals)
    Q_PROPERTY(int SignificantFigures READ GetSignificantFigures WRITE SetSignificantFigures)
    Q_PROPERTY(int EngineeringNotation READ GetEngineeringNotation WRITE SetEngineeringNotation)
    Q_PROPERTY(int DezezavedeNotation READ GetDezezavedeNotation WRITE SetDezezavedeNotation)
    Q_PROPERTY(bool SNThresholds READ GetSNThresholds WRITE SetSNThresholds)
    Q_PROPERTY(ZIntMinMaxType SNExpRange READ GetSNExpRange WRITE SetSNExpRange)
    Q_PROPERTY(bool ZLThresholds READ GetZLThresholds WRITE SetZLThresholds)
    Q_PROPERTY(double ZLThresholdRange READ GetZLThresholdRange WRITE SetZLThresholdRange)

public:
    // The style list's entries stand for the formatter's output modes 0 to 2.
    static constexpr int StyleCount = 3;
    // The exponents the switch to scientific notation may lie between.
    static constexpr int LowestExponent = -10;
    static constexpr int HighestExponent = 10;

    // A measurement's own format; with trackUse the first change marks the source in use.
    PropertyNumberFormatterAdapter(ZData::IDataSource* source, bool trackUse);
    // The format with which a display shows one of its bundle's inputs.
    PropertyNumberFormatterAdapter(ZData::IDataBundle* bundle, int input);
    // A format the adapter keeps; every change is announced with SignalNumberFormatterChanged.
    PropertyNumberFormatterAdapter();
    ~PropertyNumberFormatterAdapter() override;

    virtual ZNumberFormatter GetFormatter() const;
    // Takes the settings of formatter, not its value, and writes them to the target.
    virtual void SetFormatter(const ZNumberFormatter& formatter);

    // Points a bundle adapter at another input and takes that input's format.
    void SetDataBundleInput(ZData::IDataBundle* bundle, int input);
    // Follows the target's output mode after the target's formats were loaded again.
    void UpdateNumberStyleIndex();
    // The owner of a formatter the adapter keeps names its rows' category.
    void SetCategory(const QString& category) { mCategory = category; }
    const QString& GetCategory() const { return mCategory; }

    ZListType GetNumberStyle() const;
    // An index without an entry (the engineering mode has none) leaves the output mode as it is.
    void SetNumberStyle(const ZListType& style);
    int GetFixedDecimals() const;
    void SetFixedDecimals(int digits);
    int GetSignificantFigures() const;
    void SetSignificantFigures(int digits);
    int GetEngineeringNotation() const;
    void SetEngineeringNotation(int digits);
    int GetDezezavedeNotation() const;
    void SetDezezavedeNotation(int digits);
    bool GetSNThresholds() const;
    void SetSNThresholds(bool allowed);
    ZIntMinMaxType GetSNExpRange() const;
    // Each bound is clamped to the exponent range; a minimum above the maximum is refused.
    void SetSNExpRange(const ZIntMinMaxType& range);
    bool GetZLThresholds() const;
    void SetZLThresholds(bool allowed);
    double GetZLThresholdRange() const;
    // The band is symmetric around zero; its half-width is clamped to 0..1, what is no number refused.
    void SetZLThresholdRange(double value);

    Q_INVOKABLE QString GetMetaData(const QString& propertyName);

signals:
    void SignalNumberFormatterChanged();

private:
    void BuildStyleTexts();
    template <typename Change> void Write(Change change);

    ZData::IDataSource* mSource = nullptr;
    ZData::IDataBundle* mBundle = nullptr;
    int mInput = -1;
    ZNumberFormatter mFormatter;
    ZListType mNumberStyle;
    PropertyAdapterUseCount mUseCount;
    QString mCategory;
};
