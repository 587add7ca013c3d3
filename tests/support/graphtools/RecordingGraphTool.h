#pragma once
#include "_OrvikGUILib/CrossPlatform/graphtools/ZGraphTool.h"

#include <QStringList>

// A graph tool that lists the renderer notifications it gets ("shown <source id>", "hidden ...") and
// can be marked as one that ignores data-set visibility.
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
    void SetSkipped(bool skipped) { mSkipped = skipped; }

    QStringList mLog;
};
