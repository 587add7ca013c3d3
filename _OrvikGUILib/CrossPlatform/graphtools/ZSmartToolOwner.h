#pragma once
#include <QFont>
#include <QList>

class ToolFocusChangedEventArgs;
class QUuid;
class ZDataToken;
class ZGraphTool;
class ZGraphVisualLayerer;

// Keeps the tools of one graph in order, with the tool font, the graph's layering manager and a context
// pointer that neither is owned. Tools are owned by their graph's scene items; the owner forgets a tool
// when it is removed. Main thread only.
class ZSmartToolOwner
{
public:
    explicit ZSmartToolOwner(ZGraphVisualLayerer* layerer);
    virtual ~ZSmartToolOwner();
    ZSmartToolOwner(const ZSmartToolOwner&) = delete;
    ZSmartToolOwner& operator=(const ZSmartToolOwner&) = delete;

    // A null tool or one already listed is not added again.
    void AddToolToList(ZGraphTool* tool);
    void RemoveToolFromList(ZGraphTool* tool);
    const QList<ZGraphTool*>& GetTools() const { return mTools; }

    // Every tool of a copy of the list, so that a tool may remove itself meanwhile.
    void BroadcastToTools(int value, bool first, bool second);
    void PlaceToolsAgain();
    void RefreshTools();
    void NotifyDataAvailable(const ZDataToken& token, bool available, bool second);
    void NotifyPlotAreasChanged();
    void NotifyDataSetVisibility(const QUuid& dataSet, bool shown);
    void SetToolsFont(const QFont& font);

    // A tool made by the owner's creation; the base adds it to the list.
    virtual void ToolCreated(ZGraphTool* tool, int kind);
    // Runs OnToolActivated with the event.
    virtual void OnToolFocusChanged(ZGraphTool& tool, ToolFocusChangedEventArgs& arguments);
    virtual void OnToolActivated(ToolFocusChangedEventArgs& arguments) { (void)arguments; }
    virtual void RemoveTool(ZGraphTool& tool);

protected:
    QList<ZGraphTool*> mTools;
    QFont mToolFont;
    ZGraphVisualLayerer* mLayerer;
    void* mContext = nullptr;
};
