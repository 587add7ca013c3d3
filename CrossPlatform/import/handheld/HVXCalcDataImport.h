#pragma once
#include "CrossPlatform/import/handheld/HVXDataImport.h"

#include <QStringList>

class ZCalcScopeContainer;

namespace ImportHelper {
class CalculationMeasurement;
}

namespace ZCalcParserLib {
class ICalculationParser;
}

// A calculation of a handheld file: a named formula over the file's other data sources, added to the
// experiment scope of the live calculation manager and written as a calculated measurement whose data
// sets follow the runs of the first recorded measurement. Owned by the importer; main thread.
class HVXCalcDataImport : public HVXDataImport
{
public:
    // The formula of a calculation stored without one: a range of numbers.
    static const QString EmptyFormula;

    // names: the file's calculation names, which generated names keep apart from.
    HVXCalcDataImport(
        ImportHelper::InterfaceRecord& hardware, HVXImportContext& context, const QStringList& names);
    ~HVXCalcDataImport() override;

    void ImportData(HVXExperimentDataCompartment& data, int32_t index) override;
    bool ResolveLinks(const std::vector<std::unique_ptr<HVXDataImport>>& imports) override;
    void WriteDataSource(QDomElement& element) override;
    QUuid GetMeasurementEuid() const override { return mEuid; }
    QUuid GetAxisSourceEuid(int32_t index, bool own) const override;

    // The name + "=" + formula that the parser reads.
    QString GetParseText() const;
    const QString& GetFormula() const { return mFormula; }
    const ImportHelper::CalculationMeasurement& GetRecord() const { return *mRecord; }

    // Parses the calculation into the scratch scope; the record becomes immediate when the parser says
    // so. Answers true.
    bool ConvertFormula(ZCalcScopeContainer& scratch);
    // Asks for the rewrite of the parsed formula's one call of the output function; the answer is not
    // used, the formula is added as it stands.
    static void FixOutputFunction(ZCalcParserLib::ICalculationParser& parser, int functionId);

    // Set by the language loading: the name of a calculation's range data set, and of calculations.
    static void SetRangeName(const QString& name);
    static void SetCalcName(const QString& name);
    static QString GetRangeName();
    static QString GetCalcName();

private:
    QString NextGeneratedName() const;
    void AddCalculationDataSet(int32_t kind, ValueSet& values);

    std::unique_ptr<ImportHelper::CalculationMeasurement> mRecord;
    const QStringList& mFileNames;
    QString mFormula;
    QString mUnits;
    int32_t mFirstSetting = 0;
    int32_t mSecondSetting = 0;
    bool mRead = false;
};
