#pragma once
#include "tests/support/archive/ZipFixture.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <QVector>

// A lab archive as the lab app writes one, built at test time: its main.xml under "EPUB/config"
// with the sections a test chooses, value files in the data folder beside it and any further
// entries. Test code only.
struct LabArchiveContent
{
    // The "Type" of each "Interface" element of the Hardware section, in order; text, so that a
    // test can give one that is not a number.
    QStringList mInterfaceTypes;
    // One "ViewModel" per entry: its "ViewModelType" and the program of its code child (none when
    // empty).
    QList<QPair<QString, QString>> mViewModels;
    // One sensor measurement with a run per value file: the file's name in the data folder and its
    // values, one every half second.
    QMap<QString, QVector<double>> mRuns;
    // Files of the data folder besides the value files of the runs.
    QMap<QString, QByteArray> mOtherDataFiles;
    QList<ZipFixtureEntry> mExtraEntries;
    // Replaces the main.xml made from the fields above when not empty.
    QByteArray mMainXml;
};

namespace LabArchiveFixture {
extern const QUuid MeasurementId;
extern const QString ConfigFolder;

// The bytes of a value file as the repository keeps them.
QByteArray ValueFileBytes(const QVector<double>& values);
QByteArray MainXml(const LabArchiveContent& content);
QList<ZipFixtureEntry> Entries(const LabArchiveContent& content);
QByteArray Bytes(const LabArchiveContent& content);
// Interfaces of types 23 and 1029, a code screen with a program and a run of three values.
LabArchiveContent TwoInterfaces();
// The data set id of the run kept in that value file.
QUuid RunId(int run);
} // namespace LabArchiveFixture
