#pragma once
#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <unistd.h>

// The files and process numbers the staging folder cases lay out.

inline void WriteTestFile(const QString& path, const QByteArray& bytes = "x")
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

// A process number that no process holds: one of a child that has ended.
inline qint64 EndedProcessId()
{
    QProcess process;
    process.start("true", QStringList());
    process.waitForFinished();
    return process.processId() != 0 ? process.processId() : 999999;
}

// The folder under a base in which the program makes its staging folders.
inline QString ProgramFolderIn(const QString& base)
{
    return base + "/Orvik Durozidozo-" + QString::number(::geteuid()) + "/Velmarin";
}
