#pragma once
#include "_OrvikGUILib/CrossPlatform/graphtools/ZGraphTool.h"

#include <QStringList>

// A graph tool that lists the renderer notifications ("shown <source id>", "hidden ...") and the owner's
// broadcasts ("broadcast <value> <first> <second>") it gets, and can be marked as one that ignores
// data-set visibility.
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
    void SetSkipped(bool skipped) { mSkipped = skipped; }

    QStringList mLog;
};
