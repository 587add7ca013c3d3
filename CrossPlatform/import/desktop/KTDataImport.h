#pragma once
#include <QString>
#include <QUuid>

#include <cstdint>
#include <memory>
#include <vector>

class Compartment;
class QDomElement;
struct KT19ImportContext;

namespace ImportHelper {
class DataSetRecord;
} // namespace ImportHelper

// One data source of an older desktop file (a recorded sensor measurement, a typed-in table, a
// calculation, an aligner) as the data repository step reads, links and writes it. The base reads the
// definition and the value sets; the kinds decide what becomes of them. Owned by the importer; main
// thread.
class KTDataImport
{
public:
    static constexpr int32_t CalculationKind = 2;
    static constexpr int32_t UserEnteredKind = 3;
    static constexpr int32_t AlignerKind = 6;

    struct Column
    {
        QString mName;
        int32_t mHeaderNumber = 0;
        QString mUnits;
        int32_t mUnitId = -1;
    };
    // One older data set: one run of the data source.
    struct ValueSet
    {
        int32_t mRunNumber = 0;
        QString mName;
        uint32_t mColor = 0;
        char16_t mSymbol = 0;
        QUuid mRunEuid;
    };

    KTDataImport(int32_t kind, const QString& keyName, KT19ImportContext& context);
    virtual ~KTDataImport();
    KTDataImport(const KTDataImport&) = delete;
    KTDataImport& operator=(const KTDataImport&) = delete;

    // The data source's top-level compartment: its definition child, then its value sets. 0, or the
    // container's code when the definition is missing.
    virtual int32_t ImportData(Compartment& source);
    virtual void ImportDefinition(Compartment& definition) = 0;
    virtual bool ResolveLinks(const std::vector<std::unique_ptr<KTDataImport>>& imports);
    virtual bool IsDerived() const { return false; }
    virtual bool IsAligner() const { return false; }
    virtual void WriteDataSource(QDomElement& repository);
    virtual QUuid GetMeasurementEuid() const { return QUuid(); }
    virtual int32_t GetSourceType() const { return 0; }
    // Axis 0 independent, 1 dependent.
    virtual int32_t GetUnitId(int32_t axis) const;
    virtual int32_t GetDisplayUnitId() const { return -1; }
    virtual QUuid GetAxisSourceEuid(int32_t axis) const;
    virtual QString GetName() const { return mName; }
    virtual bool IsSensorBased() const { return false; }

    int32_t GetKind() const { return mKind; }
    const QString& GetKeyName() const { return mKeyName; }
    void SetName(const QString& name) { mName = name; }
    bool HasUnitOverride() const { return mUnitOverride; }
    const std::vector<Column>& GetColumns() const { return mColumns; }
    const std::vector<ValueSet>& GetValueSets() const { return mValueSets; }

    // The colour of an older colour index (reduced modulo 9, a negative one as its unsigned value).
    static uint32_t ColorOfIndex(int32_t index);
    // A data-set record of the kind with the value set's run, name, colour and symbol.
    static std::unique_ptr<ImportHelper::DataSetRecord> NewDataSetRecord(
        int32_t kind, const ValueSet& values);

protected:
    virtual void ReadDefinition(Compartment& definition);
    virtual void ReadValueSets(Compartment& definition);
    // Gives the value set its run EUID and makes its data set; false skips the value set.
    virtual bool AddDataSet(ValueSet& values);
    // values[0] belongs to column 0, values[1] to column 1 and so on.
    virtual void AppendRow(int32_t index, const double* values, int32_t count, int32_t row);
    // rows rows of count values, each stride doubles after the one before; the first is row number row.
    virtual void AppendRows(
        int32_t index, const double* values, int32_t count, int32_t stride, int32_t rows, int32_t row);
    virtual void FinishDataSet(int32_t index, int32_t rows);

    int32_t mKind = 0;
    QString mKeyName;
    QString mName;
    std::vector<Column> mColumns;
    std::vector<ValueSet> mValueSets;
    bool mUnitOverride = true;
    KT19ImportContext& mContext;

private:
    void ReadColor(Compartment& valueSet, ValueSet& values);
    void ReadRows(Compartment& valueSet, int32_t index);
    // The rows in stretches; false, with nothing appended, where they are read one by one.
    bool ReadRowsAtOnce(Compartment& valueSet, int32_t index, int32_t& rows);
};
