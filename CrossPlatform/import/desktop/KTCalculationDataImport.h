#pragma once
#include "CrossPlatform/import/desktop/KTDataImport.h"

#include <QStringList>

#include <utility>

class ZCalcScopeContainer;

namespace ImportHelper {
class CalculationMeasurement;
class DataSource;
} // namespace ImportHelper

namespace ZCalcParserLib {
class ICalculationTransactionInfo;
} // namespace ZCalcParserLib

// A calculation of an older desktop file: a formula and up to ten parameters (numbers, constants,
// references to other data sources, ranges). Each parameter becomes an expression of the experiment
// scope of the live calculation manager, then the formula itself; the calculated measurement and one
// hidden measurement per parameter are written without values. Owned by the importer; main thread.
class KTCalculationDataImport : public KTDataImport
{
public:
    static constexpr int32_t MaximumParameters = 10;
    static constexpr int32_t CalculationType = 1007;
    static constexpr int32_t ImmediateType = 101;
    static constexpr int32_t RangeType = 1005;

    enum ParameterKind : int32_t {
        NumberParameter = 3,
        ConstantParameter = 4,
        DataParameter = 5,
        CountedRangeParameter = 6,
        RangeParameter = 7
    };
    struct Parameter
    {
        int32_t mKind = 0;
        QString mName;
        QString mSourceName;
        QString mUnits;
        int32_t mSourceKind = -1;
        double mValue = 0.0;
        double mLower = 0.0;
        double mUpper = 0.0;
        int32_t mRunOrCount = 0;
        // Stands for the independent variable of another parameter's source.
        bool mIndependent = false;
        QUuid mEuid;
        int32_t mDataGroup = 1;
    };

    KTCalculationDataImport(const QString& keyName, KT19ImportContext& context);
    ~KTCalculationDataImport() override;

    void ImportDefinition(Compartment& calculation) override;
    bool ResolveLinks(const std::vector<std::unique_ptr<KTDataImport>>& imports) override;
    bool IsDerived() const override { return true; }
    void WriteDataSource(QDomElement& repository) override;
    QUuid GetMeasurementEuid() const override { return mEuid; }
    int32_t GetSourceType() const override;
    QUuid GetAxisSourceEuid(int32_t axis) const override;
    bool IsSensorBased() const override { return mRefersToSensor; }

    const QString& GetFormula() const { return mFormula; }
    const std::vector<Parameter>& GetParameters() const { return mParameters; }
    const ImportHelper::CalculationMeasurement& GetRecord() const { return *mRecord; }
    // The formula's text as the experiment scope was given it; empty before the links resolved.
    const QString& GetMainText() const { return mMainText; }
    bool HasDataSource() const { return mHasDataSource; }
    // The parameters' statements for the experiment scope, empty for a parameter the formula reaches
    // by its source's name.
    const QStringList& GetStatements() const { return mStatements; }
    // Whether the calculation's expressions were added to the experiment scope.
    bool IsResolved() const { return mResolved; }

    // The shortest C-locale text that reads back as the same number.
    static QString NumberText(double value);
    // A parameter's older source, followed through aligners on that axis; second: the walk ended
    // at a source that is not resolved yet.
    static std::pair<KTDataImport*, bool> FollowAligners(
        int32_t axis, KTDataImport* start, const std::vector<std::unique_ptr<KTDataImport>>& imports);

    // The data source EUID of the statement added to the experiment scope of the live calculation
    // manager; null when the scope rejects it. parsed: the parser's state.
    static QUuid AddExpression(const QString& statement,
        ZCalcParserLib::ICalculationTransactionInfo* transaction = nullptr, int* parsed = nullptr);
    // The source that AddExpression made takes the unit of its record: the open skips the element
    // written for it, as its EUID is taken by then.
    static void ApplyUnitToLiveSource(const ImportHelper::DataSource& record);

protected:
    void ReadDefinition(Compartment& definition) override;
    bool AddDataSet(ValueSet& values) override;

private:
    void ReadParameters(Compartment& calculation);
    bool PrepareParameterUnits(const std::vector<std::unique_ptr<KTDataImport>>& imports);
    void ResetScope();
    // The private scope's index of the parsed text, and the parser's state.
    std::pair<int, int> ParseInScope(const QString& text);
    QString TargetText() const;
    void ConvertFormula();
    QStringList BuildParameterStatements(const std::vector<std::unique_ptr<KTDataImport>>& imports);
    KTDataImport* FindParameterSource(
        size_t index, const std::vector<std::unique_ptr<KTDataImport>>& imports) const;
    bool IsNameTaken(
        size_t index, const QString& name, const std::vector<std::unique_ptr<KTDataImport>>& imports) const;
    void MakeParameterNameUnique(size_t index, const std::vector<std::unique_ptr<KTDataImport>>& imports);

    std::unique_ptr<ImportHelper::CalculationMeasurement> mRecord;
    std::unique_ptr<ZCalcScopeContainer> mScope;
    std::vector<Parameter> mParameters;
    QString mFormula;
    QString mMainText;
    QStringList mStatements;
    QString mIndependentUnits;
    int32_t mAngleMode = 0;
    int32_t mTimeMode = 0;
    bool mRefersToSensor = false;
    bool mResolved = false;
    bool mHasDataSource = false;
    QUuid mEuid;
    QUuid mIndependentEuid;
};
