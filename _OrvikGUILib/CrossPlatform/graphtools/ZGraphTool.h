#pragma once
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ToolFocusChangedEventArgs.h"
#include "framework/core/events/ZEvent.h"

#include <QFont>
#include <QGraphicsWidget>

class ZAdapterToken;

// A tool drawn over a graph (annotation, slope, selection, prediction). Its owner lists it, hands it
// the tool font and hears its removal and focus events. Main thread only.
class ZGraphTool : public QGraphicsWidget
{
    Q_OBJECT

public:
    explicit ZGraphTool(QGraphicsItem* parent = nullptr);
    ~ZGraphTool() override;

    bool IsShown() const { return mShown; }
    void SetShown(bool shown) { mShown = shown; }
    // Tools that ignore data-set visibility changes.
    bool IsSkipped() const { return mSkipped; }
    const ZDataToken& GetDataToken() const { return mDataToken; }
    void SetDataToken(const ZDataToken& token) { mDataToken = token; }

    virtual void SetToolFont(const QFont& font) { mFont = font; }
    const QFont& GetToolFont() const { return mFont; }
    // Places the tool again after its graph changed size.
    virtual void PlaceAgain() { }
    // The owner's broadcast of one value with two flags.
    virtual void OwnerBroadcast(int, bool, bool) { }
    virtual void RendererShownForToken(const ZDataToken&) { }
    virtual void RendererHiddenForToken(const ZDataToken&) { }
    // Appends the objects whose properties the panel shows while the tool has the focus.
    virtual void CollectPropertyObjects(QList<QPair<QObject*, bool>>& objects) { (void)objects; }
    // The tool takes its data again.
    virtual void Refresh() { }
    // A data token's state changed: whether its data can be used.
    virtual void SetDataAvailable(const ZDataToken&, bool) { }
    // A data set of the graph was shown or hidden.
    virtual void DataSetVisibilityChanged(const QUuid& dataSet, bool shown)
    {
        (void)dataSet;
        (void)shown;
    }
    // What the graph plots changed.
    virtual void OnPlotAreasChanged() { }
    // The adapter chain of the renderer the tool is attached to changed.
    virtual void ApplyAdapterToken(const ZAdapterToken&) { }

    // Asks the owner to remove the tool.
    void RequestRemoval() { RemovalRequested.Raise(*this); }
    void ReportFocus(bool gained);

    ZEvent<ZGraphTool&> RemovalRequested;
    ZEvent<ZGraphTool&, ToolFocusChangedEventArgs&> FocusChanged;

protected:
    bool mSkipped = false;

private:
    QFont mFont;
    ZDataToken mDataToken;
    bool mShown = true;
};
