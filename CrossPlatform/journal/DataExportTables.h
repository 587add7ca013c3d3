#pragma once
#include <QList>
#include <QString>
#include <QUuid>

#include <cstdint>

// Tab-separated text tables of the experiment's values, read through the repository. Rows are
// numbered from 1 under a heading of text 10491; values are written with 6 significant digits.

// One run across several measurements: the title "Run n", a line of measurement labels and one of
// data set names, then the rows. A measurement without that run is left out; the first column sets
// the row count, and a cell without a usable value stays empty.
void AppendRunTable(uint32_t runNumber, QList<QUuid> measurementIds, QString& text);

// One measurement across several of its data sets: its label, a line of data set names, then the
// rows. Nothing for an empty list or an unknown measurement; a value past a column's end reads as 0.
void AppendMeasurementTable(const QUuid& measurementId, QList<QUuid> dataSetIds, QString& text);
