#pragma once
#include "tests/CrossPlatform/graphtools/GraphToolsFixture.h"

#include "CrossPlatform/graphtools/VNCoordinateToolManager.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZAttachableAnnotation.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolBox.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextElement.h"
#include "framework/core/language/ZResourceManager.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QStringList>

// The templates the tool fills, with separators that show each argument.
inline void LoadDeltaTexts()
{
    QByteArray table;
    const QList<QPair<int, const char*>> texts = {
        { 9102, "%1 ± %2" },
        { 9103, "%1 (+%2 −%3)" },
        { 11274, "%1 %" },
        { 11275, "%1|%2|%3" },
        { 11276, "%1%2, %3%4" },
        { 11277, "%1 %2" },
        { 11278, "%1|%2|%3|%4" },
        { 11279, "%1|%2|%3|%4|%5" },
        { 11280, "%1|%2|%3" },
        { 11281, "%1|%2" },
        { 11349, "Delete Coordinates Tool" },
        { 11358, "Coordinates tool" },
    };
    for (const auto& text : texts)
        table += QByteArray("STR_TEST\t") + QByteArray::number(text.first) + '\t' + text.second + '\n';
    QBuffer buffer(&table);
    buffer.open(QIODevice::ReadOnly);
    ZResourceManager::LoadStrings(buffer);
}

// The graph tools' plot area with the delta texts; coordinates tools made on it as a person makes them.
class CoordinateToolManagerTest : public GraphToolsTest
{
protected:
    void SetUp() override
    {
        GraphToolsTest::SetUp();
        LoadDeltaTexts();
    }
    VNCoordinateToolManager* LastTool() const
    {
        return mToolOwner->GetTools().isEmpty()
            ? nullptr
            : qobject_cast<VNCoordinateToolManager*>(mToolOwner->GetTools().last());
    }
    VNCoordinateToolManager* MakeTool()
    {
        mToolOwner->CreateToolWithUndo(2, mPlotArea, QVariant());
        return LastTool();
    }
    // A tool made at a search result near (x, y), placed once the plot area answered.
    VNCoordinateToolManager* MakeToolAt(double x, double y)
    {
        ZData::ZFindNearestPointEventArgs point;
        point.mPointX = x;
        point.mPointY = y;
        mToolOwner->CreateToolFromNearestPoint(2, mPlotArea, point);
        VNCoordinateToolManager* tool = LastTool();
        if (tool && !WaitPlaced(tool))
            return nullptr;
        return tool;
    }
    // The first showing places the delta point and searches the data there; the tool shows when the
    // search answers.
    bool ShowDelta(VNCoordinateToolManager* tool)
    {
        tool->SlotShowHideDeltaTool(true);
        const QDeadlineTimer deadline(2000);
        while (!tool->GetDeltaToolVisible() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return tool->GetDeltaToolVisible();
    }
    bool WaitPlaced(VNCoordinateToolManager* tool)
    {
        const QDeadlineTimer deadline(2000);
        while (!tool->mPrimaryAssociatedWithData && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return tool->mPrimaryAssociatedWithData;
    }
    static QString TextOf(ZAttachableAnnotation* annotation)
    {
        QStringList lines;
        for (const ZTextElement* element : annotation->GetBox()->GetTextElements())
            lines << element->GetText();
        return lines.join(QLatin1Char('\n'));
    }
};
