#pragma once
#include "_OrvikGUILib/CrossPlatform/graphtools/ZGraphTool.h"

#include "_OrvikGUILib/CrossPlatform/widgets/ZFloatingButtonContainer.h"

#include <QStringList>
#include <QUuid>

// A graph tool that lists what its owner and graph tell it: renderer notifications ("shown <source id>",
// "hidden ..."), broadcasts ("broadcast <value> <first> <second>"), "detach", "reattach", "refresh",
// "suspend", "restore", "nearest point", "plot area added", "plot area removed", "layout", "hide points",
// "available <source id> <flag>", "plot areas", "data set <id> <shown>" and, when given a shared journal, its
// own deletion
// ("deleted <name>"). It offers chosen panel objects; the test sets its focus, whether it spans plot areas
// and whether it ignores data-set visibility.
class RecordingGraphTool : public ZGraphTool
{
public:
    explicit RecordingGraphTool(
        QGraphicsObject* parent = nullptr, ZPlotArea* plotArea = nullptr, int layer = 8)
        : ZGraphTool(parent, plotArea, layer)
    {
    }
    ~RecordingGraphTool() override
    {
        if (mJournal)
            *mJournal << QStringLiteral("deleted ") + objectName();
    }

    void RendererShownForToken(const ZDataToken& token) override
    {
        mLog << QStringLiteral("shown ") + token.GetEUID().toString();
    }
    void RendererHiddenForToken(const ZDataToken& token) override
    {
        mLog << QStringLiteral("hidden ") + token.GetEUID().toString();
    }
    void NearestPointOnGraph(ZPlotArea*, const ZData::ZFindNearestPointEventArgs&) override
    {
        Note(QStringLiteral("nearest point"));
    }
    void OwnerBroadcast(int value, bool first, bool second) override
    {
        mLog << QStringLiteral("broadcast %1 %2 %3").arg(value).arg(first).arg(second);
    }
    void DetachFromGraph() override
    {
        ZGraphTool::DetachFromGraph();
        Note(QStringLiteral("detach"));
    }
    void ReattachToGraph() override { Note(QStringLiteral("reattach")); }
    void SuspendTool(const ZDataToken& token) override
    {
        ZGraphTool::SuspendTool(token);
        Note(QStringLiteral("suspend"));
    }
    void RestoreTool(const ZDataToken&) override { Note(QStringLiteral("restore")); }
    void OnPlotAreaAdded(ZPlotArea*) override { Note(QStringLiteral("plot area added")); }
    void OnPlotAreaRemoved(ZPlotArea*) override { Note(QStringLiteral("plot area removed")); }
    void Refresh() override { Note(QStringLiteral("refresh")); }
    void OnLayoutChanged() override { Note(QStringLiteral("layout")); }
    void HideControlPoints() override { Note(QStringLiteral("hide points")); }
    void SetFont(const QFont& font) override { mFont = font; }
    QFont GetFont() const override { return mFont; }
    bool HasFocus() const override { return mHasFocus; }
    // The tool and the items inside it.
    bool OwnsItem(QGraphicsItem* item) override { return item && (item == this || isAncestorOf(item)); }
    bool SpansPlotAreas() const override { return mSpans; }
    void SetToolFocus(bool focus) override { mHasFocus = focus; }
    void keyReleaseEvent(QKeyEvent*) override { Note(QStringLiteral("key release")); }
    void SetDataActive(const ZDataToken& token, bool active, bool) override
    {
        Note(QStringLiteral("available %1 %2").arg(token.GetEUID().toString()).arg(active));
    }
    void OnPlotAreasChanged() override { Note(QStringLiteral("plot areas")); }
    void DataSetVisibilityChanged(const QUuid& dataSet, bool shown) override
    {
        Note(QStringLiteral("data set %1 %2").arg(dataSet.toString()).arg(shown));
    }
    // The panel objects it offers while focused: those set in mObjects.
    void CollectPropertyObjects(QList<QPair<QObject*, bool>>& objects) override
    {
        for (QObject* object : qAsConst(mObjects))
            objects.append({ object, true });
    }
    void SetSkipped(bool skipped) { mSkipped = skipped; }
    // One delete button on the tool when mOffersButton is set.
    void CreateFloatingButtons(ZFloatingButtonContainer* container) override
    {
        if (mOffersButton && !container->HasButtons())
            container->AddButton(QStringLiteral("delete.svg"), this, QPointF(0, 0), true);
    }

    void Note(const QString& what)
    {
        mLog << what;
        if (mJournal)
            *mJournal << what + QLatin1Char(' ') + objectName();
    }

    QStringList mLog;
    QStringList* mJournal = nullptr;
    QFont mFont;
    bool mHasFocus = false;
    bool mSpans = false;
    bool mOffersButton = false;
    QList<QObject*> mObjects;
};
