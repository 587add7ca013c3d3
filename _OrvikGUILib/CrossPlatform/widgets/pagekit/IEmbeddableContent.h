#pragma once
#include "framework/core/xml/ISavable.h"

#include <QList>
#include <QPair>

class IEmbeddingListener;
class IGraphObserver;
class IVideoAnalysisAdvisee;
class IWorkbookItemContent;
class QMimeData;
class QObject;
class QString;
class QUuid;
class ZDataToken;

// What a workbook page reaches of the display that one of its items frames. Every display kind that
// can sit on a page implements it beside its graphics base; the workbook, its pages, their scenes and
// the items call displays only through it. Pointers handed in are not owned. Main thread only.
class IEmbeddableContent : public ISavable
{
public:
    ~IEmbeddableContent() override = default;

    // Null clears it; graphs keep it to open fit editing.
    virtual void SetCurveFitEditor(QObject* editor) = 0;
    // True when the display took the dragged data.
    virtual bool ApplyDroppedData(const QMimeData* data) = 0;
    virtual void PageShown() = 0;
    virtual void PageHidden(bool pageAfterCurrent) = 0;
    virtual void OnPageRemoved() = 0;
    virtual void OnPageInserted() = 0;
    virtual void SetRespondToNewDataSets(bool respond) = 0;
    // Meter parts only; other displays ignore it.
    virtual void SetPartsFlag(bool flag) = 0;
    virtual void OnItemRemoved() = 0;
    virtual void SetPageId(const QUuid& pageId) = 0;
    virtual void OnCreatedByUser(const QUuid& pageId) = 0;
    virtual void RefreshProperties() = 0;
    virtual void UpdateProperties(bool value) = 0;
    virtual void ConnectToDataToken(const ZDataToken& token) = 0;
    virtual void SetLocked(bool locked) = 0;
    // Appends the objects whose properties the panel, tool bar and context menu show.
    virtual void GetPropertyObjects(QList<QPair<QObject*, bool>>& objects) = 0;
    virtual void SetItemContent(IWorkbookItemContent* item) = 0;
    // Only movie displays keep the pointer.
    virtual void SetExternalObject(void* object) { (void)object; }
    // Only movie displays keep it, and tell it when they make a video analysis; null clears it.
    virtual void SetVideoAnalysisAdvisee(IVideoAnalysisAdvisee* advisee) { (void)advisee; }
    virtual void SetReducedMode(bool reduced) = 0;
    virtual void SetDataSource(const QString& sourceId) = 0;
    virtual void SetIndependentSource(const QString& sourceId) = 0;
    // A pair of typed columns offered by a table of the page (source EUIDs): taken, and true, only by a
    // display that shows no data yet.
    virtual bool TakeTypedPair(const QString& horizontalId, const QString& verticalId)
    {
        (void)horizontalId;
        (void)verticalId;
        return false;
    }
    // Printing takes one printer page unless a display needs more.
    virtual bool HasMorePrintPages() { return false; }
    virtual void BeginPrint() = 0;
    virtual void EndPrint() = 0;
    virtual void ApplyAppearance() = 0;
    virtual void HoverLeft() = 0;
    virtual bool HandlesFastMonitor() { return false; }
    virtual void EnterFastMonitor() { }
    // The listener hears of the display's changes; null takes it away.
    virtual void SetEmbeddingListener(IEmbeddingListener* listener) { (void)listener; }
    // Graphs offer their plot areas the first range option only while it is set.
    virtual void SetRangeOptionA(bool allowed) { (void)allowed; }
    // The display's data sources stop feeding it until a page restore or a new identifier.
    virtual void SuspendPlotAreas() { }
    virtual void SetGraphIdentifier(const QUuid& id) { (void)id; }
    // Every tool of the display takes its data again.
    virtual void UpdateTools() { }
    // Null takes the observer away; graphs only.
    virtual void SetGraphObserver(IGraphObserver* observer) { (void)observer; }
    // A left press that selects the display reaches it only when this answers true; a display that
    // would change data at such a press answers false and readies itself for the next one.
    virtual bool TakesSelectingPress() { return true; }
};
