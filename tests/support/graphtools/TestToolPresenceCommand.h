#pragma once
#include "_OrvikGUILib/CrossPlatform/graphtools/ISmartToolOwner.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZGraphTool.h"

#include <QPointer>
#include <QUndoCommand>

// Puts a tool into its owner (adding) or takes it out (removing) as one undo step. A tool taken out
// is detached from the graph and kept by the command, which deletes it when it goes while holding it.
class TestToolPresenceCommand : public QUndoCommand
{
public:
    TestToolPresenceCommand(ISmartToolOwner* owner, ZGraphTool* tool, bool adding)
        : QUndoCommand(adding ? QStringLiteral("Create tool") : QStringLiteral("Remove tool"))
        , mOwner(owner)
        , mTool(tool)
        , mAdding(adding)
    {
    }
    ~TestToolPresenceCommand() override
    {
        if (mHeld)
            delete mTool.data();
    }
    void redo() override { Apply(mAdding); }
    void undo() override { Apply(!mAdding); }

private:
    void Apply(bool in)
    {
        if (!mTool)
            return;
        if (in) {
            mOwner->AddTool(mTool);
            // A new tool was never detached.
            if (mDetached)
                mTool->ReattachToGraph();
        } else {
            mTool->DetachFromGraph();
            mOwner->RemoveTool(mTool);
        }
        mHeld = !in;
        mDetached = !in;
    }

    ISmartToolOwner* mOwner;
    QPointer<ZGraphTool> mTool;
    bool mAdding;
    bool mHeld = true;
    bool mDetached = false;
};
