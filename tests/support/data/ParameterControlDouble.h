/*
 * Stands in for the parameter manager with an empty table: lookups fail with a fixed code, lists
 * come back empty and counts are 0. Construction registers the object as the current manager and
 * destruction takes it off again, so it must live as long as the code under test asks for
 * parameters. Two of its operations forward to another virtual one, which lets a derived double
 * answer a pair with one override.
 */
#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataParameterControl.h"

// A parameter manager that knows no parameter, run or trial, registered while it lives. Doubles of
// the data model's tests derive from it and answer the few operations they are about.
class ParameterControlDouble : public ZData::IDataParameterControl
{
public:
    static constexpr int32_t NoSuchRow = 5;
    static constexpr int32_t NoSuchParameter = 6;

    ParameterControlDouble() { Register(this); }
    // Unregisters only if this object is still the current one, so a double registered later stays
    // in place when an earlier one goes. With A then B created, destroying A leaves B registered;
    // destroying B afterwards leaves none.
    ~ParameterControlDouble() override
    {
        if (Current() == this)
            Register(nullptr);
    }

    void SetPlaceholderText(const QUuid&, const QString&) override { }
    QString GetPlaceholderText(const QUuid&) override { return QString(); }
    int32_t RenameParameter(const QUuid&, const QString&) override { return NoSuchParameter; }
    int32_t GetParameterName(const QUuid&, QString&) override { return NoSuchParameter; }
    int32_t GetParameterInfo(const QUuid&, int32_t& group, QString&, int32_t&) override
    {
        // The group is written even though the lookup fails, so a caller that ignores the status
        // still reads a defined number; the name and the last argument stay as the caller set
        // them.
        group = 4095;
        return NoSuchParameter;
    }
    int32_t GetParameterAttributes(const QUuid&, int32_t&) override { return NoSuchParameter; }
    int32_t GetParameterIds(int32_t, QList<QUuid>& ids) override
    {
        ids.clear();
        return NoSuchRow;
    }
    int32_t GetValue(const QUuid& id, uint32_t number, QVariant& value) override
    {
        // Same lookup with the arguments in another order. The call is virtual, so a derived
        // double that overrides GetRunParameterValue answers here too, but overriding only
        // GetValue leaves the other unchanged.
        return GetRunParameterValue(value, number, id);
    }
    int32_t SetValue(uint32_t, const QUuid&, const QVariant&) override { return NoSuchRow; }
    int32_t SetParameterPreset(const QUuid&, const QUuid&, const QVariant&) override
    {
        return NoSuchParameter;
    }
    int32_t GetParameterPreset(const QUuid&, const QUuid&, QVariant&) override { return NoSuchParameter; }
    // Answers 1 without storing anything, so a later lookup of the added parameter still fails;
    // the trial form below does the same.
    int32_t AddRunParameter(const QUuid&, const QString&, int32_t) override { return 1; }
    int32_t SetRunParameterValue(uint32_t number, const QUuid& id, const QVariant& value) override
    {
        // Forwards to the virtual SetValue, so a derived double that records or accepts writes
        // there sees both ways of setting a run's value.
        return SetValue(number, id, value);
    }
    int32_t GetRunParameterValue(QVariant&, uint32_t, const QUuid&) override { return NoSuchRow; }
    QUuid GetRunRowId(uint32_t) override { return QUuid(); }
    uint32_t GetRunNumber(const QUuid&) override { return 0; }
    uint32_t GetRunCount() override { return 0; }
    bool HasRun(uint32_t) override { return false; }
    QVector<uint32_t> GetRunNumbers() override { return {}; }
    QList<uint32_t> FindRuns(const Criteria&) override { return {}; }
    int32_t AddTrialParameter(const QUuid&, const QString&, int32_t) override { return 1; }
    int32_t SetTrialParameterValue(uint32_t, const QUuid&, const QVariant&) override { return NoSuchRow; }
    int32_t GetTrialParameterValue(QVariant&, uint32_t, const QUuid&) override { return NoSuchRow; }
    QUuid GetTrialRowId(uint32_t) override { return QUuid(); }
    uint32_t GetTrialNumber(const QUuid&) override { return 0; }
    uint32_t GetNextTrialNumber() override { return 1; }
    QVector<uint32_t> GetTrialNumbers() override { return {}; }
    int32_t DeleteParameter(const QUuid&, bool) override { return NoSuchParameter; }
    int32_t UndeleteParameter(const QUuid&) override { return NoSuchParameter; }
    uint32_t GetTrialOfRun(uint32_t) override { return 0; }
    QVector<uint32_t> GetRunsOfTrial(uint32_t) override { return {}; }
    uint32_t GetRunCountOfTrial(uint32_t) override { return 0; }
    void SetRatesEntryFormat(const QString&) override { }
    void SetSamplingModeText(int32_t, const QString&) override { }
    int32_t GetParameterValue(QVariant&, const QUuid&, const QUuid&) override { return NoSuchRow; }
};
