#pragma once
#include "_OrvikGUILib/CrossPlatform/graphtools/ZGraphTool.h"

#include <QStringList>

// A graph tool that lists the renderer notifications ("shown <source id>", "hidden ..."), the owner's
// broadcasts ("broadcast <value> <first> <second>") and walks ("refresh", "available <source id> <flag>",
// "plot areas", "data set <id> <shown>") it gets, offers chosen panel objects, and can be marked as one that
// ignores data-set visibility.
class RecordingGraphTool : public ZGraphTool
{
public:
    void RendererShownForToken(const ZDataToken& token) override
    {
        mLog << QStringLiteral("shown ") + token.GetEUID().toString();
    }
    void RendererHiddenForToken(const ZDataToken& token) override
    {
        mLog << QStringLiteral("hidden ") + token.GetEUID().toString();
    }
    void OwnerBroadcast(int value, bool first, bool second) override
    {
        mLog << QStringLiteral("broadcast %1 %2 %3").arg(value).arg(first).arg(second);
    }
    void Refresh() override { mLog << QStringLiteral("refresh"); }
    void SetDataAvailable(const ZDataToken& token, bool available) override
    {
        mLog << QStringLiteral("available %1 %2").arg(token.GetEUID().toString()).arg(available);
    }
    void OnPlotAreasChanged() override { mLog << QStringLiteral("plot areas"); }
    void DataSetVisibilityChanged(const QUuid& dataSet, bool shown) override
    {
        mLog << QStringLiteral("data set %1 %2").arg(dataSet.toString()).arg(shown);
    }
    // The panel objects it offers while focused: those set in mObjects.
    void CollectPropertyObjects(QList<QPair<QObject*, bool>>& objects) override
    {
        for (QObject* object : qAsConst(mObjects))
            objects.append({ object, true });
    }
    void SetSkipped(bool skipped) { mSkipped = skipped; }

    QStringList mLog;
    QList<QObject*> mObjects;
};
