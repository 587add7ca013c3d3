#pragma once

// Other programs' readings of the exported files: Python's csv module and gpxpy through the scripts
// beside the tests, gpsbabel and xmllint. The tools come from the Debian packages the build lists;
// ctest names them in VELMARIN_PYTHON3, VELMARIN_GPSBABEL and VELMARIN_XMLLINT.

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QVector>

namespace outside {

using Rows = QVector<QStringList>;

inline QString Tool(const char* variable, const char* name)
{
    return qEnvironmentVariable(variable, QString::fromLatin1(name));
}

// Whether the machine has the Python that the csv readings run on.
inline bool HasPython()
{
    const QString program = Tool("VELMARIN_PYTHON3", "python3");
    if (program.contains(QLatin1Char('/')))
        return QFileInfo(program).isExecutable();
    return !QStandardPaths::findExecutable(program).isEmpty();
}

// Runs a tool: its standard output, or a text naming what failed.
inline bool RunTool(const QString& program, const QStringList& arguments, QByteArray& output)
{
    QProcess tool;
    tool.start(program, arguments);
    if (!tool.waitForStarted(30000)) {
        output = (program + QStringLiteral(" did not start: ") + tool.errorString()).toUtf8();
        return false;
    }
    const bool ok
        = tool.waitForFinished(60000) && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
    output = ok ? tool.readAllStandardOutput() : program.toUtf8() + " failed: " + tool.readAllStandardError();
    return ok;
}

inline QString Script(const char* name)
{
    return qEnvironmentVariable("VELMARIN_SOURCE_DIR")
        + QStringLiteral("/tests/_OrvikDataCommonLib/CrossPlatform/repository/transfer/")
        + QLatin1String(name);
}

// The rows of a delimited file as Python's csv module reads them (encoding utf-8-sig); one row
// holding the error when it fails.
inline Rows ReadDelimited(const QString& path, const QString& delimiter)
{
    QByteArray output;
    if (!RunTool(
            Tool("VELMARIN_PYTHON3", "python3"), { Script("read_delimited.py"), path, delimiter }, output))
        return { { QStringLiteral("python failed"), QString::fromUtf8(output) } };
    Rows rows;
    for (const QJsonValue& row : QJsonDocument::fromJson(output).array()) {
        QStringList cells;
        for (const QJsonValue& cell : row.toArray())
            cells << cell.toString();
        rows << cells;
    }
    return rows;
}

// A cell of a delimited file as Python reads it: its text, and whether float() takes it and for what.
struct NumberCell
{
    QString mText;
    bool mIsNumber = false;
    double mValue = 0.0;
};
using NumberRows = QVector<QVector<NumberCell>>;

// The rows of a delimited file as Python's csv module reads them, each cell also read by float() (the
// decimal separator made a point first); one row holding the error when it fails.
inline NumberRows ReadNumbers(const QString& path, const QString& delimiter, const QString& point)
{
    QByteArray output;
    if (!RunTool(Tool("VELMARIN_PYTHON3", "python3"), { Script("read_numbers.py"), path, delimiter, point },
            output))
        return { { NumberCell { QString::fromUtf8(output) } } };
    NumberRows rows;
    for (const QJsonValue& row : QJsonDocument::fromJson(output).array()) {
        QVector<NumberCell> cells;
        for (const QJsonValue& cell : row.toArray()) {
            const QJsonArray pair = cell.toArray();
            cells << NumberCell { pair.at(0).toString(), pair.at(1).isDouble(), pair.at(1).toDouble() };
        }
        rows << cells;
    }
    return rows;
}

// The tracks of a GPX file as gpxpy reads them: per track its name and its points, each
// [latitude, longitude, elevation or null, ISO time or null].
inline bool ReadGpx(const QString& path, QJsonArray& tracks, QByteArray& error)
{
    QByteArray output;
    if (!RunTool(Tool("VELMARIN_PYTHON3", "python3"), { Script("read_gpx.py"), path }, output)) {
        error = output;
        return false;
    }
    tracks = QJsonDocument::fromJson(output).array();
    return true;
}

} // namespace outside
