/*
 * Gives the manager tests a common starting state and short ways to build rows and read values
 * back. SetUp resets the manager, which creates its parameter groups, and the adding helpers write
 * through the row setters with forcing on. A run refers to its trial by the trial's row id kept as
 * text, so a test adds the trial first and hands the returned id to AddRun. The readers turn a
 * non-zero code into an invalid QVariant, so a refused read and an unset value look alike.
 */
#pragma once

#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/parameters/ParameterEventLog.h"

#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/DataParameterCodes.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZDataParameterManager.h"
#include "framework/constants/DataModelIdentifiers.h"

#include <QDomDocument>
#include <gtest/gtest.h>

// The manager's "RunParameters" element in a document of its own.
inline QDomDocument SavedRunParameters(ZDataParameterManager& manager)
{
    QDomDocument document;
    QDomElement root = document.createElement(QStringLiteral("RunParameters"));
    document.appendChild(root);
    manager.Save(root);
    return document;
}

// A manager with its two groups, trials and runs made as the repository makes them, and a log of its
// events that names the built-ins.
class ParameterManagerTest : public ::testing::Test
{
protected:
    static const QUuid& Id(BuiltInParameter parameter) { return BuiltInParameterIds[parameter]; }

    void SetUp() override
    {
        mManager.Reset();
        mLog.mNames = { { Id(RunNumberParameter), "Number" }, { Id(RunNameParameter), "Name" },
            { Id(RunTrialParameter), "TrialID" }, { Id(RecordingModeParameter), "Mode" },
            { Id(SamplingRatesParameter), "Rates" }, { Id(TrialNumberParameter), "TrialNumber" },
            { Id(TrialNameParameter), "TrialName" } };
        // Run row events print this value last, as in "RunDeleted 1 #3 Run A".
        mLog.mRowValueId = Id(RunNameParameter);
    }

    QUuid AddTrial(uint32_t number, const QString& name = QString())
    {
        const QUuid id = QUuid::createUuid();
        mManager.AddTrialRow(id);
        mManager.SetTrialRowValue(id, Id(TrialNumberParameter), number, true, false);
        // Set even when no name is given, so the old name of such a trial logs as empty, not as
        // "invalid".
        mManager.SetTrialRowValue(id, Id(TrialNameParameter), name, true, false);
        return id;
    }

    // The trial first, so that the number joins the trial's run list.
    QUuid AddRun(uint32_t number, const QUuid& trialId, const QString& name = QString())
    {
        const QUuid id = QUuid::createUuid();
        mManager.AddRunRow(id);
        mManager.SetRunRowValue(id, Id(RunTrialParameter), trialId.toString(), true, false);
        mManager.SetRunRowValue(id, Id(RunNumberParameter), number, true, false);
        // Without a name nothing is stored, and the first rename logs "invalid -> ...".
        if (!name.isEmpty())
            mManager.SetRunRowValue(id, Id(RunNameParameter), name, true, false);
        return id;
    }

    QVariant StoredRunValue(uint32_t runNumber, const QUuid& id)
    {
        // The incoming text asks for the raw value; an invalid QVariant would bring rates and mode
        // back as display texts.
        QVariant value(QStringLiteral("NoFormat"));
        return mManager.GetRunParameterValue(value, runNumber, id) == 0 ? value : QVariant();
    }

    QVariant TrialValue(uint32_t trialNumber, const QUuid& id)
    {
        QVariant value;
        return mManager.GetTrialParameterValue(value, trialNumber, id) == 0 ? value : QVariant();
    }

    ZDataParameterManager mManager;
    ParameterEventLog mLog;
};
