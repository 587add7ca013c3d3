#pragma once

#include "tests/support/data/KeepValueFiles.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QProcess>
#include <QStringList>

// The repository's section saved into a document of its own.
inline QDomDocument SaveRepositorySection(ZDataRepository& repository)
{
    QDomDocument document;
    QDomElement section = document.createElement(QStringLiteral("DataRepository"));
    document.appendChild(section);
    repository.Save(section);
    return document;
}

// The value files of every data set stay when the experiment is emptied, as when it is closed and
// opened again from its file.
inline void KeepEveryValueFile(ZDataRepository& repository)
{
    for (ZDataSource* source : repository.GetSources()) {
        auto* measurement = dynamic_cast<ZDataMeasurement*>(source);
        if (!measurement)
            continue;
        QList<ZDataSet*> dataSets;
        measurement->GetDataSets(dataSets, ZData::IDataMeasurement::SelectAll);
        for (ZDataSet* dataSet : qAsConst(dataSets))
            KeepValueFiles(*dataSet);
    }
}

inline bool WriteDocument(const QString& path, const QDomDocument& document)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && file.write(document.toByteArray()) == document.toByteArray().size();
}

// Runs a checking tool of the system to its end (at most two minutes); its exit code, or -1 when it
// did not run. What it printed goes to output.
inline int RunCheckTool(const QString& program, const QStringList& arguments, QString* output = nullptr)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForStarted(30000) || !process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished(5000);
        return -1;
    }
    if (output)
        *output = QString::fromUtf8(process.readAll());
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

// xmllint's view of a document file: 0 when it is well-formed.
inline int CheckWithXmllint(const QString& path, QString* output = nullptr)
{
    return RunCheckTool(
        qEnvironmentVariable("VELMARIN_XMLLINT"), { QStringLiteral("--noout"), path }, output);
}

// Python's view of two saved sections: 0 when they are equal element by element (attributes as maps,
// children in order) and the first holds the counts given ("--sources N" ...).
inline int CompareSectionsWithPython(
    const QString& first, const QString& second, const QStringList& counts, QString* output = nullptr)
{
    const QString script = qEnvironmentVariable("VELMARIN_SOURCE_DIR")
        + QStringLiteral("/tests/_OrvikDataCommonLib/CrossPlatform/repository/compare_sections.py");
    return RunCheckTool(
        qEnvironmentVariable("VELMARIN_PYTHON3"), QStringList { script, first, second } + counts, output);
}
