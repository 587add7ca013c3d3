#pragma once
#include <QList>
#include <QMap>
#include <QUuid>

#include <cstdint>

class ZDataToken;

// A preview of what the data export will write.
class IExportDataPreview
{
public:
    virtual ~IExportDataPreview() = default;
    // One column per measurement of each run (run number to measurement ids).
    virtual void SetData(const QMap<int, QList<QUuid>>& runs) = 0;
    virtual void SetRunData(int runNumber, const QList<QUuid>& measurements) = 0;
    // The export of these runs in this alignment and format, as far as the preview shows it.
    virtual void SetExportData(const QList<ZDataToken>& tokens, int alignment, int format) = 0;

    // Rows the exporter is asked for at most.
    static constexpr uint32_t PreviewRowLimit = 1000;
};
